# galaxy-snapshot, and the PNG writer it shares with the tests.
add_library(galaxy_png png_writer.cpp)
target_include_directories(galaxy_png PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries(galaxy_png PRIVATE PNG::PNG galaxy_warnings)

add_executable(galaxy-snapshot snapshot_main.cpp snapshot_options.cpp)
target_link_libraries(galaxy-snapshot PRIVATE Galaxy::app galaxy_png OpenGL::OpenGL galaxy_warnings)
install(TARGETS galaxy-snapshot RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
