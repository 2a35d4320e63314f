# In the browser the viewer is galaxy.js and galaxy.wasm, loaded by the page
# (web/).
target_link_options(galaxy PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536  # the loop's wait unwinds a few frames
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB  # the galaxy record alone is 24 MB
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  --pre-js ${CMAKE_CURRENT_SOURCE_DIR}/viewer_pre.js)
set_property(TARGET galaxy APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/viewer_pre.js)

# Splatting off the page's thread, where the browser gives a worker: a small
# program of its own beside the viewer, galaxy_splatter.js and .wasm, which
# also draws on the page's canvas where the page hands it over.
add_executable(galaxy_splatter splat_worker.cpp)
target_link_libraries(galaxy_splatter PRIVATE galaxy_splatting_simd galaxy_warnings)
set(splat_worker_pre ${CMAKE_CURRENT_SOURCE_DIR}/splat_worker_pre.js)
target_link_options(galaxy_splatter PRIVATE
  -sBUILD_AS_WORKER=1 -sENVIRONMENT=worker --no-entry --pre-js ${splat_worker_pre}
  -sEXPORTED_FUNCTIONS=_takeCanvas,_takePoints,_splatFrame,_malloc,_free
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=32MB)  # the largest galaxy's points: 4 MB; sums: 4 bytes a pixel
set_property(TARGET galaxy_splatter APPEND PROPERTY LINK_DEPENDS ${splat_worker_pre})
