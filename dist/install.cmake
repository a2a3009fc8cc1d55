# Installing and packaging: the window program and the replay tool, a desktop
# entry and AppStream metainfo, icons drawn by the project's own icon tool, the
# manual pages zorvatika(6) and zorvatika-replay(6), the copyright and the
# changelog. `cmake --install BUILD --prefix PREFIX` installs them;
# `cpack -G DEB` in the build folder makes a Debian package of them.
if(NOT TARGET zorvatika)
  return()
endif()
include(GNUInstallDirs)
# Filled into the manual pages, the changelog and the metainfo.
set(ZORVATIKA_VERSION ${PROJECT_VERSION})

set(ZORVATIKA_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_dir ${CMAKE_BINARY_DIR}/icons)
set(icon_files "")
foreach(size IN LISTS ZORVATIKA_ICON_SIZES)
  list(APPEND icon_files ${icon_dir}/zorvatika-${size}.png)
endforeach()
add_custom_command(OUTPUT ${icon_files}
                   COMMAND zorvatika-icons ${icon_dir} ${ZORVATIKA_ICON_SIZES}
                   DEPENDS zorvatika-icons
                   COMMENT "Drawing the icons" VERBATIM)

# The manual pages with the version filled in, compressed the way Debian keeps them.
set(man_pages "")
foreach(page zorvatika zorvatika-replay)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page}.6 ${CMAKE_BINARY_DIR}/man/${page}.6 @ONLY)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/man/${page}.6.gz
                     COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/man/${page}.6
                     DEPENDS ${CMAKE_BINARY_DIR}/man/${page}.6 VERBATIM)
  list(APPEND man_pages ${CMAKE_BINARY_DIR}/man/${page}.6.gz)
endforeach()

# The package's papers: the changelog as Debian keeps it (gzip -9 -n), the
# AppStream metainfo with the version filled in.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/doc/changelog.gz
                   COMMAND gzip -9 -n -f -k ${CMAKE_BINARY_DIR}/doc/changelog
                   DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog VERBATIM)
set(ZORVATIKA_APP_ID org.example.zorvatika)
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorvatika.metainfo.xml
               ${CMAKE_BINARY_DIR}/metainfo/${ZORVATIKA_APP_ID}.metainfo.xml @ONLY)
add_custom_target(zorvatika_install_files ALL DEPENDS ${icon_files} ${man_pages} ${CMAKE_BINARY_DIR}/doc/changelog.gz)

# The folders first, made 0755 explicitly (install_folders.cmake).
set(install_folders ${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_DATADIR}/applications ${CMAKE_INSTALL_MANDIR}/man6
    ${CMAKE_INSTALL_DOCDIR} ${CMAKE_INSTALL_DATADIR}/metainfo
    ${CMAKE_INSTALL_DATADIR}/zorvatika/examples)
foreach(size IN LISTS ZORVATIKA_ICON_SIZES)
  list(APPEND install_folders ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(CODE "set(ZORVATIKA_FOLDERS \"${install_folders}\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/install_folders.cmake)

install(TARGETS zorvatika zorvatika-replay RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/zorvatika.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS ZORVATIKA_ICON_SIZES)
  install(FILES ${icon_dir}/zorvatika-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME zorvatika.png)
endforeach()
install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${CMAKE_BINARY_DIR}/doc/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/metainfo/${ZORVATIKA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The examples, drawings with their recipes, for --open NAME.
file(GLOB example_drawings CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/examples/*.svg)
install(FILES ${example_drawings} ${CMAKE_SOURCE_DIR}/docs/examples/examples.tsv
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zorvatika/examples)

set(CPACK_PACKAGE_NAME zorvatika)
set(CPACK_PACKAGE_VENDOR "Zorvatika")
set(CPACK_PACKAGE_CONTACT "Zorvatika developers <zorvatika@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven fractal generator on a 640 x 480, 16-colour screen")
set(CPACK_PACKAGE_DESCRIPTION "Draw a fractal element, a polyline of up to 50 vectors, on a snapping grid,
and an initial contour if you like; Zorvatika replaces every contour vector by
a scaled, turned copy of the element, pass after pass, draws the result in
index colours and lets its palette shimmer. With a headless replay tool that
turns scripts (and recorded sessions) into screenshots.")
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/package_folders.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries' packages as the binaries need them, from dpkg-shlibdeps when
# it is there (dpkg-dev), else named here.
find_program(ZORVATIKA_SHLIBDEPS dpkg-shlibdeps)
if(ZORVATIKA_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libsdl2-2.0-0, libpng16-16")
endif()
include(CPack)

# Installs into a temporary prefix and packs, and checks what came out.
if(ZORVATIKA_SANITIZE)
  set(install_check_mode unhardened)
endif()
add_test(NAME install_tree COMMAND bash ${CMAKE_SOURCE_DIR}/tests/install/install_tree.sh ${CMAKE_BINARY_DIR}
         ${install_check_mode})
set_tests_properties(install_tree PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
