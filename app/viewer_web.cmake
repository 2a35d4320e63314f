# In the browser the viewer is galaxy.js and galaxy.wasm, loaded by the page
# (web/).
target_link_options(galaxy PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536  # the loop's wait unwinds a few frames
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB  # the galaxy record alone is 24 MB
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1)
