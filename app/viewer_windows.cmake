# On Windows the viewer carries its icon, version, manifest and screen saver
# name as resources (packaging/), and installs into one folder, with its
# screen saver beside it. The icon file is made at build
# time from the window's own picture by a maker built for the build machine.
galaxy_host_tool(ico_icon galaxy-ico-icon SOURCES tools/ico_icon_main.cpp tools/ico_writer.cpp app/main_icon.cpp
  HEADERS tools/ico_writer.h app/main_icon.h)
set(GALAXY_ICO ${CMAKE_CURRENT_BINARY_DIR}/galaxy.ico)
add_custom_command(OUTPUT ${GALAXY_ICO} COMMAND ${ico_icon} ${GALAXY_ICO} DEPENDS ${ico_icon}
  COMMENT "Writing the program's icon")

set(GALAXY_MANIFEST ${PROJECT_SOURCE_DIR}/packaging/galaxy.manifest)
configure_file(${PROJECT_SOURCE_DIR}/packaging/galaxy.rc.in ${CMAKE_CURRENT_BINARY_DIR}/galaxy.rc @ONLY)
set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/galaxy.rc PROPERTIES
  OBJECT_DEPENDS "${GALAXY_ICO};${GALAXY_MANIFEST}")
target_sources(galaxy PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/galaxy.rc)
set_target_properties(galaxy PROPERTIES WIN32_EXECUTABLE ON)  # a window, no console
install(TARGETS galaxy RUNTIME DESTINATION .)

# The screen saver is the same program under the name Windows looks for; its
# switches (/s, /p, /c) choose how it is placed.
add_custom_command(TARGET galaxy POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:galaxy> $<TARGET_FILE_DIR:galaxy>/galaxy.scr
  COMMENT "Writing the screen saver, galaxy.scr")
install(FILES $<TARGET_FILE_DIR:galaxy>/galaxy.scr DESTINATION .)
