# The game window under a virtual X display for 60 frames must open, draw and exit cleanly.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN AND TARGET game_app)
    add_test(NAME backend_window_smoke COMMAND ${XVFB_RUN} -a $<TARGET_FILE:game_app> --frames 60)
    # The session bus and the GL driver that SDL's X11 video loads keep memory until exit. SDL's
    # software renderer draws the window: the GL driver's shader compiler, once the first scene draws
    # pictures, deadlocks with the sanitizer's stack unwinder. What the game saves stays in the build.
    set_tests_properties(backend_window_smoke PROPERTIES TIMEOUT 120 ENVIRONMENT
        "GAME_PERSISTENT_DIR=${CMAKE_BINARY_DIR}/window-smoke-data;SDL_AUDIODRIVER=dummy;SDL_RENDER_DRIVER=software;SDL_FRAMEBUFFER_ACCELERATION=0;ASAN_OPTIONS=fast_unwind_on_malloc=0;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan-window.supp")
endif()
