# The static site: our own page, its scripts, style, controls and manifest,
# the program (galaxy.js, galaxy.wasm, and the worker that splats for it,
# galaxy_splatter.js and .wasm) and its icons, in one folder that any static
# file server can serve as it is; last, its service worker, which lists
# whatever the folder then holds.
set(GALAXY_SITE ${CMAKE_BINARY_DIR}/site)
set(page_files index.html browser_support.js galaxy_page.js gpu_warmup.js page_panel.js page_app.js galaxy.css
  controls.html galaxy.webmanifest)
list(TRANSFORM page_files PREPEND ${PROJECT_SOURCE_DIR}/web/)
add_custom_target(site ALL
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GALAXY_SITE}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${page_files} ${GALAXY_PNG_ICONS}
          $<TARGET_FILE_DIR:galaxy>/galaxy.js $<TARGET_FILE_DIR:galaxy>/galaxy.wasm
          $<TARGET_FILE_DIR:galaxy_splatter>/galaxy_splatter.js $<TARGET_FILE_DIR:galaxy_splatter>/galaxy_splatter.wasm
          ${GALAXY_SITE}
  COMMAND ${CMAKE_COMMAND} -DSITE=${GALAXY_SITE} -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service_worker.js.in
          -P ${PROJECT_SOURCE_DIR}/web/site_files.cmake
  DEPENDS galaxy galaxy_splatter galaxy_png_icons ${page_files} ${PROJECT_SOURCE_DIR}/web/service_worker.js.in
          ${PROJECT_SOURCE_DIR}/web/site_files.cmake
  COMMENT "Assembling the site in ${GALAXY_SITE}")
