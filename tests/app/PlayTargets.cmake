# Fails when a command the "play" target runs builds a test, a benchmark, a fuzz target or the test
# libraries: ./scripts/play builds only what it runs.
execute_process(COMMAND ${NINJA} -C ${BUILD_DIR} -t commands play
    OUTPUT_VARIABLE commands RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "ninja cannot list the commands of the play target")
endif()
string(REGEX MATCHALL "[^\n]*(/test_|/bench_|/fuzz_|test_support|gtest|gmock|benchmark)[^\n]*" extra "${commands}")
if(extra)
    list(GET extra 0 first)
    message(FATAL_ERROR "the play target builds more than the game needs, e.g.:\n${first}")
endif()
string(REGEX MATCHALL "\n" lines "${commands}")
list(LENGTH lines count)
foreach(needed game gameserver bundle_builder)
    if(NOT commands MATCHES "${needed}")
        message(FATAL_ERROR "the play target does not build ${needed}")
    endif()
endforeach()
# The voice patch: the bundle builder run over the patch sources (a source's own name, such as
# DeployData, may be hidden in a batch of sources compiled together).
if(NOT commands MATCHES "bundle_builder --source [^\n]*/data/Patch --output")
    message(FATAL_ERROR "the play target does not build the voice patch")
endif()
message(STATUS "the play target runs ${count} commands, none for a test or a benchmark")
