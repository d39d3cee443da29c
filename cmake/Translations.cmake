# SPDX-License-Identifier: MIT
# Quillo's translations: one Qt Linguist file per language, translations/quillo_<language>.ts
# (quillo_de.ts, quillo_pt_BR.ts). Whatever .ts files are there are compiled at build time and
# built into both programs as :/i18n/quillo_<language>.qm, so the programs find them wherever
# they run from (build folder, /usr/bin) and nothing needs installing; see translations/README.md.
file(GLOB QUILLO_TS_FILES CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/translations/quillo_*.ts")
if(QUILLO_TS_FILES)
  find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
endif()

# quillo_embed_translations(target): compiles translations/*.ts and builds the .qm files into
# `target`'s resources under /i18n. Does nothing while there are no .ts files.
function(quillo_embed_translations target)
  if(NOT QUILLO_TS_FILES)
    return()
  endif()
  set(qm_folder "${CMAKE_CURRENT_BINARY_DIR}/${target}_i18n")
  set_source_files_properties(${QUILLO_TS_FILES} PROPERTIES OUTPUT_LOCATION "${qm_folder}")
  qt_add_lrelease(${target} TS_FILES ${QUILLO_TS_FILES} QM_FILES_OUTPUT_VARIABLE qm_files
    OPTIONS -silent)
  qt_add_resources(${target} "${target}_translations" PREFIX /i18n BASE "${qm_folder}"
    FILES ${qm_files})
endfunction()

# `cmake --build build --target quillo_lupdate` brings every .ts file up to date with the texts
# in src/, app/ and cli/ (new texts unfinished, vanished ones obsolete).
if(QUILLO_TS_FILES)
  add_custom_target(quillo_lupdate
    COMMAND Qt6::lupdate -locations relative
            "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/app" "${PROJECT_SOURCE_DIR}/cli"
            -ts ${QUILLO_TS_FILES}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Updating translations/*.ts from the sources"
    VERBATIM)
endif()
