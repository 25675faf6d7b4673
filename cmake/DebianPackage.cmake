# The Debian package, made by CPack's DEB generator (./build.sh package, or
# cpack in the build folder): what `cmake --install` puts under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolt)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Zolt developers <dev@zolt.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor of small animated vector movies for web banners")
# The long description, below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zolt draws Bezier shapes, texts, pictures and gradient fills, animates them
on a four-layer, 499-frame timeline with keyframes and motion tweens, and
exports the movie as SWF (version 6) or as a self-contained HTML5 banner
page, alone or in a ZIP package for an ad network with its backup image.
Drawings are kept in .fat files.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# The libraries come from dpkg-shlibdeps, run on the installed binary. It
# cannot see what the program only asks for by name at run time: the faces
# its texts are drawn in (the stand-in for Arial and the default face).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
include(CPack)
