# The game window under a virtual X display for 60 frames must open, draw and exit cleanly.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET game_app)
    add_test(NAME backend_window_smoke COMMAND ${XVFB_RUN} -a $<TARGET_FILE:game_app> --frames 60)
    # The session bus and the GL driver that SDL's X11 video loads keep memory until exit.
    set_tests_properties(backend_window_smoke PROPERTIES TIMEOUT 120 ENVIRONMENT
        "SDL_AUDIODRIVER=dummy;ASAN_OPTIONS=fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-window.supp")
endif()
