# SPDX-License-Identifier: MIT
# The Debian package. `cpack -G DEB` in the build folder (scripts/package.sh runs it) makes
# quillo_<version>_<arch>.deb of everything `cmake --install` puts under /usr. Depends is worked
# out from the programs' libraries by dpkg-shlibdeps (dpkg-dev); the version is project()'s.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quillo)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "The Quillo developers")
set(QUILLO_PACKAGE_MAINTAINER "The Quillo developers <maintainers@quillo.app>"
  CACHE STRING "The Maintainer field of the Debian package")
set(CPACK_PACKAGE_CONTACT "${QUILLO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "address labels from contact files")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUILLO_SITE_URL}")
# Writer and Calc open the saved label sheets and spreadsheets ("Open in LibreOffice Writer");
# the CJK fonts let labels show Chinese, Japanese and Korean names; Qt's Wayland plugin lets
# the window run natively on a Wayland desktop instead of through XWayland; Qt's translations
# give its standard dialogs and buttons the user's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libreoffice-writer, libreoffice-calc, fonts-noto-cjk, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
# The first line of the Description is CPACK_PACKAGE_DESCRIPTION_SUMMARY; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quillo turns contact lists into sheets of address labels. It reads vCard
files, Excel workbooks and CSV, TSV and text files, several at once, into one
sorted list, lays every contact out on a label and shows a live preview of the
sheet.
.
It prints at exactly 100 %, saves label sheets as PDF or Word documents, saves
the contacts as an Excel workbook and keeps named label designs. The batch
command quillo-cli does the same jobs without a window.")

include(CPack)
