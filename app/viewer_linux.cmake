# On Linux the viewer installs into the system's folder for programs; the
# sanitizer build's leak reports name the library of every block.
if(GALAXY_SANITIZE)
  target_sources(galaxy PRIVATE ${PROJECT_SOURCE_DIR}/tests/sanitizers/keep_libraries_loaded.cpp)
  target_link_options(galaxy PRIVATE -Wl,--export-dynamic-symbol=dlclose)
endif()
install(TARGETS galaxy RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
