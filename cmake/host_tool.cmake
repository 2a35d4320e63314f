# A small tool for the build machine, built with its own C++ compiler: the
# icon makers that the build runs whatever its target (for Windows and the
# browser the program itself is cross-built).
# galaxy_host_tool(OUTPUT_VAR NAME SOURCES ... [HEADERS ...] [LIBS -lfoo ...])
# sets OUTPUT_VAR to the tool's path; sources and headers are given from the
# project's top folder.
find_program(GALAXY_HOST_CXX NAMES c++ g++ REQUIRED)
function(galaxy_host_tool output name)
  cmake_parse_arguments(PARSE_ARGV 2 tool "" "" "SOURCES;HEADERS;LIBS")
  set(path ${CMAKE_CURRENT_BINARY_DIR}/${name})
  list(TRANSFORM tool_SOURCES PREPEND ${PROJECT_SOURCE_DIR}/)
  list(TRANSFORM tool_HEADERS PREPEND ${PROJECT_SOURCE_DIR}/)
  add_custom_command(OUTPUT ${path}
    COMMAND ${GALAXY_HOST_CXX} -std=c++20 -O1 -Wall -Wextra -Wpedantic -I${PROJECT_SOURCE_DIR} ${tool_SOURCES}
            ${tool_LIBS} -o ${path}
    DEPENDS ${tool_SOURCES} ${tool_HEADERS}
    COMMENT "Building ${name} for the build machine")
  set(${output} ${path} PARENT_SCOPE)
endfunction()
