# Where the installed tree puts things (cmake/Install.cmake installs them); read before app/,
# whose binary finds its assets by the same path.
include(GNUInstallDirs)

set(NONOGRAM_DESKTOP_ID org.nonogram.Nonogram)
set(NONOGRAM_ASSETS_INSTALL_DIR ${CMAKE_INSTALL_DATADIR}/nonogram/assets)
# The binary finds the assets by this path from its own folder, so any prefix works.
file(RELATIVE_PATH NONOGRAM_INSTALLED_ASSETS /${CMAKE_INSTALL_BINDIR} /${NONOGRAM_ASSETS_INSTALL_DIR})

