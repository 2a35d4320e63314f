# Building for the browser with Emscripten: C++ exceptions caught as on the
# desktop (the viewer's link options, WebGL and Asyncify among them, are in
# app/viewer_web.cmake). A page's code runs in the browser's sandbox: no
# hardening flags of its own.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# WebAssembly's bulk memory, which every current engine has: a memset or
# memcpy of our own is one instruction that the engine carries out natively,
# not a loop in WebAssembly.
add_compile_options(-mbulk-memory)
add_link_options(-mbulk-memory)
set(GALAXY_PLATFORM_LIBRARIES)
if(GALAXY_BUILD_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/linux_build_check.cmake)
endif()
