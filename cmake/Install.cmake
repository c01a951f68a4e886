# The installed tree (cmake --install build --prefix DIR) and its Debian package (cpack -G DEB):
# the binary, assets/ where the binary looks for them (cmake/InstallLayout.cmake), and what a
# desktop needs to list the game: the .desktop entry, the hicolor icons and the AppStream
# metainfo.
install(TARGETS nonogram RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${NONOGRAM_SOURCE_ASSETS}/ DESTINATION ${NONOGRAM_ASSETS_INSTALL_DIR})

set(desktop ${CMAKE_SOURCE_DIR}/desktop)
install(FILES ${desktop}/${NONOGRAM_DESKTOP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${desktop}/${NONOGRAM_DESKTOP_ID}.metainfo.xml
               ${CMAKE_BINARY_DIR}/${NONOGRAM_DESKTOP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${NONOGRAM_DESKTOP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${desktop}/icons/nonogram-${size}.png DESTINATION ${icons}/${size}x${size}/apps
          RENAME ${NONOGRAM_DESKTOP_ID}.png)
endforeach()
install(FILES ${desktop}/icons/nonogram.svg DESTINATION ${icons}/scalable/apps
        RENAME ${NONOGRAM_DESKTOP_ID}.svg)

set(CPACK_PACKAGE_NAME nonogram)
set(CPACK_PACKAGE_VENDOR "The Nonogram developers")
set(CPACK_PACKAGE_CONTACT "The Nonogram developers <nonogram@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Paint-by-numbers logic puzzles")
set(CPACK_PACKAGE_DESCRIPTION
    "Fill the cells of a grid from the numbers beside its rows and columns to reveal a\npicture: five tiers of boards, practice games, numbered levels, a daily challenge and\na tutorial.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)  # the debugging symbols stay in the build
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # nonogram_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The libraries the binary links, read from it by dpkg-shlibdeps, and those it opens at run time:
# sound and the network are part of the game; the desktop's Secret Service is used when there.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libsdl2-mixer-2.0-0, libcurl4")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsecret-1-0")
include(CPack)
