# The unit tests (GoogleTest, with headless GL on Mesa's surfaceless EGL) and
# the end-to-end tests in private X servers and Wayland compositors.
find_package(GTest REQUIRED)
include(GoogleTest)

# The frame timer as the desktop programs deliver it, for the page's tests.
add_executable(tick_probe tick_probe.cpp)
target_link_libraries(tick_probe PRIVATE Galaxy::app galaxy_warnings)

add_executable(galaxy_tests
  camera_motion_test.cpp
  galaxy_cloud_test.cpp
  galaxy_link_test.cpp
  gesture_model_test.cpp
  input_times_test.cpp
  launch_options_test.cpp
  render_state_test.cpp
  splat_picture_test.cpp
  splat_kernel_cache_test.cpp
  viewport_setup_test.cpp
  form_library_test.cpp
  controls_test.cpp
  status_caption_test.cpp
  key_mapping_test.cpp
  generate_identity_test.cpp
  pending_points_test.cpp
  pointer_input_test.cpp
  random_events_test.cpp
  event_batch_test.cpp
  display_probe_test.cpp
  window_layer_test.cpp
  png_writer_test.cpp
  scale_test.cpp
  webgl_camera_test.cpp
  # The browser's camera, built into the viewer only there.
  ${PROJECT_SOURCE_DIR}/render/camera.cpp
)
target_link_libraries(galaxy_tests PRIVATE
  Galaxy::app galaxy_png galaxy_reference OpenGL::OpenGL OpenGL::GLU SDL2::SDL2 PNG::PNG GTest::gtest_main galaxy_warnings)
if(GALAXY_SANITIZE)
  # Leaks are checked at the end of every test program and every viewer that
  # ends normally. The libraries' own process-long allocations are not ours
  # to fix: lsan.supp names each library. GCC 12's __tls_get_addr
  # interceptor takes a block that happens to sit at a certain page offset
  # for an old glibc's TLS header and reads beside it, which now and then
  # crashes the leak check's tracer at exit ("Tracer caught signal 11");
  # without the interceptor the check is sound.
  set(GALAXY_TEST_ENV
      "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/sanitizers/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0")
  # An instrumented program also ends more slowly: giving back its shadow
  # memory can take seconds on a busy machine.
  set(GALAXY_E2E_ENV ${GALAXY_TEST_ENV} "GALAXY_EXIT_LIMIT_MS=10000")
endif()
# The programs under test keep what they cache in the build, not in the
# home folder of whoever runs the tests.
list(APPEND GALAXY_TEST_ENV "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/user-cache")
list(APPEND GALAXY_E2E_ENV "XDG_CACHE_HOME=${CMAKE_CURRENT_BINARY_DIR}/user-cache")
gtest_discover_tests(galaxy_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${GALAXY_TEST_ENV}")

# Tests that run a script of e2e/ with ARGN, with the suite's tag.
function(galaxy_script_test name script timeout)
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${script} ${ARGN})
  set(environment ${GALAXY_E2E_ENV} ${GALAXY_SUITE_TAG})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout} ENVIRONMENT "${environment}"
    FIXTURES_REQUIRED galaxy_processes)
endfunction()
# End to end, in a private X server (or a compositor nested in one): each
# script gets the viewer and a folder for its screenshots and logs.
function(galaxy_e2e_test name script timeout)
  galaxy_script_test(e2e.${name} ${script} ${timeout}
    $<TARGET_FILE:galaxy> ${CMAKE_CURRENT_BINARY_DIR}/e2e-${name} ${ARGN})
  set_tests_properties(e2e.${name} PROPERTIES LABELS e2e)
endfunction()
galaxy_e2e_test(window window_test.sh 120)
galaxy_e2e_test(controls controls_test.sh 120)
galaxy_e2e_test(display_loss display_loss_test.sh 300)
galaxy_e2e_test(hostile_desktop hostile_desktop_test.sh 300)
galaxy_e2e_test(layouts layouts_test.sh 180)
galaxy_e2e_test(scale_x11 scale_x11_test.sh 300)
galaxy_e2e_test(scale_wayland scale_wayland_test.sh 300 $<TARGET_FILE:galaxy-snapshot>)
galaxy_e2e_test(wayland wayland_test.sh 300)
galaxy_e2e_test(sway sway_test.sh 300 $<TARGET_FILE:galaxy-snapshot>)
galaxy_e2e_test(mutter mutter_test.sh 180)
galaxy_e2e_test(pointer_x11 pointer_test.sh 180 x11)
galaxy_e2e_test(pointer_wayland pointer_test.sh 180 wayland)
galaxy_e2e_test(input_flood_x11 input_flood_test.sh 300 x11)
galaxy_e2e_test(input_flood_wayland input_flood_test.sh 300 wayland)
galaxy_e2e_test(frozen_display_x11 frozen_display_test.sh 300 x11)
galaxy_e2e_test(frozen_display_wayland frozen_display_test.sh 300 wayland)
galaxy_e2e_test(long_session long_session_test.sh 300 30)
galaxy_e2e_test(startup_loss_x11 startup_loss_test.sh 300 x11)
galaxy_e2e_test(startup_loss_wayland startup_loss_test.sh 300 wayland)
galaxy_e2e_test(full_screen_x11 full_screen_test.sh 180 x11)
galaxy_e2e_test(full_screen_wayland full_screen_test.sh 180 wayland)
galaxy_e2e_test(screen_saver screen_saver_test.sh 240)

galaxy_script_test(install install_test.sh 120
  ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/install-test ${GALAXY_APP_ID})
if(NOT GALAXY_SANITIZE)  # Valgrind, and a package, need the uninstrumented program
  galaxy_script_test(package package_test.sh 300
    ${CMAKE_BINARY_DIR} ${CMAKE_CURRENT_BINARY_DIR}/package-test ${GALAXY_APP_ID})
  galaxy_e2e_test(valgrind valgrind_test.sh 600 ${CMAKE_CURRENT_SOURCE_DIR}/valgrind/drivers.supp)
endif()
