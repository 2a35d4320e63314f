# The page against the Linux build in GALAXY_LINUX_BUILD (the release
# preset's build/): the Linux captions first, then the page in each engine;
# the page's own choices of what a browser offers, unit-tested with Node.
set(captions ${CMAKE_CURRENT_BINARY_DIR}/web-linux-captions)
add_test(NAME web.linux_captions COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/linux_captions.sh
  ${captions} ${GALAXY_LINUX_BUILD})
set_tests_properties(web.linux_captions PROPERTIES LABELS web TIMEOUT 300 ENVIRONMENT "${GALAXY_SUITE_TAG}"
  FIXTURES_SETUP web_captions FIXTURES_REQUIRED galaxy_processes)
foreach(engine chromium firefox webkit)
  add_test(NAME web.page_${engine} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/web_test.sh ${engine}
    ${CMAKE_BINARY_DIR}/site ${CMAKE_CURRENT_BINARY_DIR}/web-page-${engine} ${captions} ${GALAXY_LINUX_BUILD})
  set_tests_properties(web.page_${engine} PROPERTIES LABELS web TIMEOUT 900 ENVIRONMENT "${GALAXY_SUITE_TAG}"
    FIXTURES_REQUIRED "web_captions;galaxy_processes")
endforeach()

add_test(NAME web.browser_support COMMAND node --test ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_support_test.mjs)
set_tests_properties(web.browser_support PROPERTIES LABELS web TIMEOUT 60
  ENVIRONMENT "BROWSER_SUPPORT=${PROJECT_SOURCE_DIR}/web/browser_support.js")

# The generator as wasm, run by Node, against the same tool on the Linux
# build's generator.
add_executable(points_digest web/points_digest.cpp)
target_link_libraries(points_digest PRIVATE Galaxy::model galaxy_warnings)
target_link_options(points_digest PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB)
add_test(NAME web.generator COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/generator_test.sh
  $<TARGET_FILE:points_digest> ${CMAKE_CURRENT_BINARY_DIR}/web-generator ${GALAXY_LINUX_BUILD})
set_tests_properties(web.generator PROPERTIES LABELS web TIMEOUT 900 ENVIRONMENT "${GALAXY_SUITE_TAG}"
  FIXTURES_REQUIRED galaxy_processes)

# The page's splatting against the dot shader's own picture, in the engines
# whose WebGL renders in software (Chromium's SwiftShader, Firefox's llvmpipe).
# Both builds of the splatter: the worker's, with SIMD, and the page's own.
set(splat_picture_dir ${CMAKE_CURRENT_BINARY_DIR}/splat-picture)
add_executable(splat_picture_test web/splat_picture_test.cpp)
add_executable(splat_picture_test_simd web/splat_picture_test.cpp)
target_link_libraries(splat_picture_test_simd PRIVATE galaxy_splatting_simd)
foreach(test splat_picture_test splat_picture_test_simd)
  target_link_libraries(${test} PRIVATE Galaxy::render galaxy_warnings)
  target_link_options(${test} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1 -sASYNCIFY)  # a program's link lets the page run
  set_target_properties(${test} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${splat_picture_dir})
endforeach()
configure_file(web/splat_picture.html ${splat_picture_dir}/index.html COPYONLY)
foreach(engine chromium firefox)
  add_test(NAME web.splat_picture_${engine} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/web/splat_picture_test.sh
    ${engine} ${splat_picture_dir} ${CMAKE_CURRENT_BINARY_DIR}/web-splat-picture-${engine})
  set_tests_properties(web.splat_picture_${engine} PROPERTIES LABELS web TIMEOUT 960 ENVIRONMENT "${GALAXY_SUITE_TAG}"
    FIXTURES_REQUIRED galaxy_processes)
endforeach()
