# The Debian package: `cpack -G DEB` in the build folder writes tolvex_<version>_<arch>.deb. Its
# dependencies on libraries are found by dpkg-shlibdeps from what the program links; the few it
# cannot see (Qt loads its platform plugins at run time) are named here.
set(TOLVEX_PACKAGE_MAINTAINER "Tolvex developers <packages@tolvex.com>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvex)
set(CPACK_PACKAGE_VENDOR Tolvex)
set(CPACK_PACKAGE_CONTACT "${TOLVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "See where the space on your disk goes and get it back safely")
# The long description: lines of at most 80 characters, as Debian's tools show them.
set(CPACK_PACKAGE_DESCRIPTION
  "Tolvex measures where the space on a disk goes and helps you get it back
safely: an overview with recommendations, an explorer with a sunburst map,
lists of large, old and typed files, and trends with a fill-up forecast. Its
cleaning tools find junk, developer artefacts, duplicate files, applications
with their data, leftovers of removed applications and login items. Nothing
is deleted unless you confirm it or turn on the scheduled clean, and what goes
to the Trash is recorded in a history from which it can be restored.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The build type keeps debugging information; the package carries the program without it.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://tolvex.com")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins (X11 and the others) come in a package no library links to: without it the
# program cannot open a window. Wayland's own plugin and the desktop's file dialogs are better to have;
# pkexec is what administrator steps (shared login items, services, snapshots) ask a password through.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-gtk-platformtheme")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "pkexec")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
