# Run at build time, once the site is assembled: writes its service worker
# with the list of every file the site has and a version that changes with
# any of them, so whatever is added to the site is kept offline too.
# Usage: cmake -DSITE=DIR -DTEMPLATE=service_worker.js.in -P site_files.cmake
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files service_worker.js)
list(SORT files)
set(digests "")
set(SITE_FILES "")
foreach(name IN LISTS files)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND SITE_FILES "\n  '${name}',")
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
string(APPEND SITE_FILES "\n")
configure_file(${TEMPLATE} ${SITE}/service_worker.js @ONLY)
