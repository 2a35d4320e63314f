# The Windows and web tests compare with the Linux release build: without
# it they could only fail, so the configuration stops here and says why.
foreach(program app/galaxy tools/galaxy-snapshot)
  if(NOT EXISTS ${GALAXY_LINUX_BUILD}/${program})
    message(FATAL_ERROR "The ${GALAXY_TARGET} tests compare with the Linux release build, and "
      "${GALAXY_LINUX_BUILD}/${program} is missing: build it first "
      "(cmake --preset release && cmake --build --preset release), "
      "or configure with -DGALAXY_BUILD_TESTS=OFF.")
  endif()
endforeach()
