# The Windows program end to end under Wine, each script in its own Xvfb with
# openbox and a Wine prefix that it makes and removes. Small Windows programs
# help: one reports the window as Windows sees it, one measures the frame
# timer, one plays the screen saver settings' preview. The Linux build beside this one gives the captions and the
# first frame to compare with.

# The frame timer as the Windows program delivers it, and the caption under
# another C locale.
add_executable(tick_probe tick_probe.cpp)
target_link_libraries(tick_probe PRIVATE Galaxy::app galaxy_warnings)
add_executable(caption_probe caption_probe.cpp)
target_link_libraries(caption_probe PRIVATE Galaxy::app galaxy_warnings)

add_executable(window_report wine/window_report.cpp)
target_link_libraries(window_report PRIVATE galaxy_warnings)
# The Screen Saver settings' preview window, for the saver's /p.
add_executable(preview_host wine/preview_host.cpp)
target_link_libraries(preview_host PRIVATE galaxy_warnings)

function(galaxy_wine_test name script timeout)
  add_test(NAME wine.${name}
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/wine/${script} $<TARGET_FILE:galaxy> ${CMAKE_CURRENT_BINARY_DIR}/wine-${name}
            $<TARGET_FILE_DIR:window_report> ${GALAXY_LINUX_BUILD} ${ARGN})
  set_tests_properties(wine.${name} PROPERTIES LABELS wine TIMEOUT ${timeout} ENVIRONMENT "${GALAXY_SUITE_TAG}"
    FIXTURES_REQUIRED galaxy_processes)
endfunction()
galaxy_wine_test(viewer viewer_test.sh 600)
galaxy_wine_test(user_settings user_settings_test.sh 180)
galaxy_wine_test(setup_failure setup_failure_test.sh 180)
galaxy_wine_test(frame_rate frame_rate_test.sh 600)
galaxy_wine_test(installer installer_test.sh 300 ${PROJECT_BINARY_DIR})
galaxy_wine_test(screen_saver screen_saver_test.sh 300)

# A program for the build machine that counts the X server's bells: under
# Wine, a Windows program's beep is one.
set(bell_watch ${CMAKE_CURRENT_BINARY_DIR}/bell_watch)
add_custom_command(OUTPUT ${bell_watch}
  COMMAND ${GALAXY_HOST_CXX} -std=c++20 -O1 -Wall -Wextra -Wpedantic ${CMAKE_CURRENT_SOURCE_DIR}/wine/bell_watch.cpp
          -lX11 -o ${bell_watch}
  DEPENDS wine/bell_watch.cpp
  COMMENT "Building the bell counter for the build machine")
add_custom_target(bell_watch_tool ALL DEPENDS ${bell_watch})
galaxy_wine_test(desktop desktop_test.sh 420 ${bell_watch})
galaxy_wine_test(installer_pages installer_pages_test.sh 420 ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
