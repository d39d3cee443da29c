# SPDX-License-Identifier: MIT
# Quillo's translations: one Qt Linguist file per language, translations/quillo_<language>.ts
# (quillo_de.ts, quillo_pt_BR.ts), and quillo_en.ts, which holds only the English plural forms
# ("%n labels": "1 label", "2 labels"). Whatever .ts files are there are compiled at build time
# and built into quillo_core as :/i18n/quillo_<language>.qm, so every program (the window,
# quillo-cli, the tests) finds them wherever it runs from and nothing needs installing;
# quillo_core installs them when the application object is made (src/core/Translations.h).
# See translations/README.md.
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
# in src/, app/ and cli/ (new texts unfinished, vanished ones obsolete). quillo_en.ts, the
# English plural forms, takes only the texts that count.
if(QUILLO_TS_FILES)
  set(quillo_english_ts "${PROJECT_SOURCE_DIR}/translations/quillo_en.ts")
  set(quillo_other_ts ${QUILLO_TS_FILES})
  list(REMOVE_ITEM quillo_other_ts "${quillo_english_ts}")
  set(quillo_sources "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/app" "${PROJECT_SOURCE_DIR}/cli")
  set(quillo_lupdate_commands "")
  if(quillo_other_ts)
    list(APPEND quillo_lupdate_commands
      COMMAND Qt6::lupdate -locations relative ${quillo_sources} -ts ${quillo_other_ts})
  endif()
  if(EXISTS "${quillo_english_ts}")
    list(APPEND quillo_lupdate_commands
      COMMAND Qt6::lupdate -pluralonly -locations none ${quillo_sources} -ts "${quillo_english_ts}")
  endif()
  add_custom_target(quillo_lupdate ${quillo_lupdate_commands}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    COMMENT "Updating translations/*.ts from the sources"
    VERBATIM)
endif()
