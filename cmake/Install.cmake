# cmake --install and the Debian package (cpack -G DEB): the game binary, the ICU culture module, its assets, two desktop
# entries (the menu entry, and the handler of sudoku-zorva: addresses, which hands the address over as
# --launch-url) and the icons drawn by tools/icongen (installed from tools/icongen/CMakeLists.txt).
install(TARGETS sudoku-zorva RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS zorva-icu-culture LIBRARY DESTINATION ${ZORVA_INSTALL_MODULE_DIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${ZORVA_INSTALL_ASSETS_DIR}
        PATTERN "*.md" EXCLUDE)

# The entries name the binary by its full path, which is known only at install time: a package
# installs under another prefix than the configured one.
install(CODE "
  set(ZORVA_BINARY \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/sudoku-zorva\")
  set(applications \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
  foreach(entry sudoku-zorva sudoku-zorva-url)
    message(STATUS \"Installing: \${applications}/\${entry}.desktop\")
    configure_file(\"${CMAKE_SOURCE_DIR}/desktop/\${entry}.desktop.in\" \"\${applications}/\${entry}.desktop\" @ONLY)
  endforeach()
  # A package leaves this to the desktop-file-utils trigger; a direct install registers the address
  # scheme itself when the tool is there.
  find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
  if(UPDATE_DESKTOP_DATABASE AND \"\$ENV{DESTDIR}\" STREQUAL \"\")
    execute_process(COMMAND \${UPDATE_DESKTOP_DATABASE} \${applications})
  endif()
")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sudoku-zorva)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Classic 9x9 sudoku with daily challenges and picture puzzles")
set(CPACK_PACKAGE_CONTACT "Sudoku Zorva team <team@sudoku-zorva.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time: the text font and the icon font by their paths, the zone files, and libcurl,
# opened with dlopen at the first request, which the shared-library scan cannot see (it does see the
# ICU culture module's libraries).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-font-awesome, libcurl4, tzdata")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, desktop-file-utils")
include(CPack)
