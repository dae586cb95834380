# cmake --install, and the Debian package made from the same build tree by
# CPack: the launcher, the system's and the control libraries, a command on
# the PATH and the documentation; data/ adds the files a desktop and the
# package tools read.
function(tessivo_shared_libraries dir out)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(kind ${target} TYPE)
    if(kind STREQUAL "SHARED_LIBRARY" AND NOT target MATCHES "test")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    tessivo_shared_libraries(${subdir} more)
    list(APPEND found ${more})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()
tessivo_shared_libraries(${PROJECT_SOURCE_DIR}/platform system_libraries)
tessivo_shared_libraries(${PROJECT_SOURCE_DIR}/controls control_libraries)
install(TARGETS tessivo_launcher ${system_libraries} ${control_libraries}
        RUNTIME DESTINATION ${TESSIVO_INSTALL_DIR} LIBRARY DESTINATION ${TESSIVO_INSTALL_DIR})
file(RELATIVE_PATH launcher_from_bin /${CMAKE_INSTALL_BINDIR} /${TESSIVO_INSTALL_DIR}/tessivo)
install(CODE "
  set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(MAKE_DIRECTORY \"\${bin}\")
  file(CREATE_LINK ${launcher_from_bin} \"\${bin}/tessivo\" SYMBOLIC)
  message(STATUS \"Installing: \${bin}/tessivo -> ${launcher_from_bin}\")")

# The README's links stay true: its pages keep their places beside it.
install(FILES README.md DESTINATION ${TESSIVO_DOC_DIR})
install(FILES docs/scripts.md docs/differences.md docs/architecture.md docs/help-format.md docs/screenshot.png
              docs/screenshot.txt docs/help-window.png docs/help-window.txt
              docs/seamless.png docs/seamless.txt docs/modes.png docs/modes.txt docs/monitors.png
              docs/monitors.sh
        DESTINATION ${TESSIVO_DOC_DIR}/docs)

set(CPACK_GENERATOR DEB)
# One package of everything cmake --install installs, and the package's own files.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified debian)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_PACKAGE_NAME tessivo)
set(CPACK_PACKAGE_VERSION ${TESSIVO_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop-wallpaper manager with a Japanese user interface")
# The summary goes first; CPack indents the lines and marks the empty one.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Tessivo keeps group lists of bitmaps, each entry centred or tiled, pastes
the selected, next or previous one, changes the wallpaper by itself every
few minutes, and takes pictures dropped from the file manager.

It was made for a 16-bit Japanese desktop and runs on a desktop system of
its own, in a window or headless; scripts can drive it as a person would.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TESSIVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries it links, found by dpkg-shlibdeps, and the fonts it draws with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation")
# Draws the background on Wayland compositors with layer-shell.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "swaybg")
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
