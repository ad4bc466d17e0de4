find_package(GTest REQUIRED)
include(GoogleTest)

# Shared test support: the frame-stepping world, fakes and the loopback HTTP server. Engine only.
game_layer(test_support FOLDERS tests/support LINKS engine GTest::gtest GTest::gmock INCLUDES ${CMAKE_SOURCE_DIR}/tests)

# One test program per folder of tests/ that holds .cpp files (tests/engine/core -> test_engine_core).
# Engine tests link the engine alone and framework tests the framework, so each layer builds and
# tests without the layers above it.
file(GLOB_RECURSE _test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
set(_test_dirs "")
foreach(src IN LISTS _test_sources)
    get_filename_component(dir ${src} DIRECTORY)
    file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${dir})
    if(NOT rel MATCHES "^(support|fuzz)(/|$)")
        list(APPEND _test_dirs ${rel})
    endif()
endforeach()
list(REMOVE_DUPLICATES _test_dirs)

# The test programs' own sources compile without optimisation (the layers they test keep the preset's
# level): most of their code is what the test macros expand to, built once and run once. They share
# one precompiled header of GoogleTest, the test world and the engine's core headers, made by
# test_pch with the same options.
set(_test_options $<$<CONFIG:Debug>:-O0>)
set(_test_pch_source ${CMAKE_BINARY_DIR}/test_pch.cpp)
if(NOT EXISTS ${_test_pch_source})
    file(WRITE ${_test_pch_source} "// The source of the test programs' shared precompiled header: nothing of its own.\n")
endif()
add_library(test_pch OBJECT ${_test_pch_source})
target_link_libraries(test_pch PRIVATE test_support)
target_compile_options(test_pch PRIVATE ${_test_options})
target_precompile_headers(test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h> ${GAME_CORE_HEADERS}
    [["support/TestWorld.h"]])

foreach(rel IN LISTS _test_dirs)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${rel}/*.cpp)
    string(REPLACE "/" "_" name "test_${rel}")
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${_test_options})
    target_precompile_headers(${name} REUSE_FROM test_pch)
    if(rel MATCHES "^engine(/|$)")
        set(layer engine)
    elseif(rel MATCHES "^Runtime(/|$)")
        set(layer framework)
    elseif(rel MATCHES "^VestaPatch(/|$)")
        set(layer vestapatch)
    elseif(rel MATCHES "^gameserver(/|$)")
        set(layer gameserver)
    else()
        set(layer game)
    endif()
    target_link_libraries(${name} PRIVATE test_support ${layer} GTest::gmock_main)
    target_compile_definitions(${name} PRIVATE GAME_TEST_DIR="${CMAKE_SOURCE_DIR}/tests/${rel}"
                                                GAME_BUILD_DIR="${CMAKE_BINARY_DIR}")
    # The longest cases (about a minute each) start first, so that a parallel run does not end on them
    # alone; ctest orders by COST until it has timings of its own.
    set(long_cases "")
    if(name STREQUAL "test_battle")
        set(long_cases "Stages/CampaignBalanceTest.*")
    endif()
    if(long_cases)
        gtest_discover_tests(${name} TEST_FILTER "-${long_cases}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
        gtest_discover_tests(${name} TEST_FILTER "${long_cases}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 COST 1000)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    endif()
endforeach()
# tests/app runs the programs themselves.
add_dependencies(test_app game_app gameserver_app)

# The Debian package, built from the release build, unpacked into a scratch root and run headless
# through the login to the first battle (scripts/package-test). It builds the release preset, so it
# runs only when asked for: -DGAME_PACKAGE_TEST=ON, then ctest -L package.
option(GAME_PACKAGE_TEST "Register the test of the Debian package" OFF)
if(GAME_PACKAGE_TEST)
    add_test(NAME package_installs_and_reaches_the_first_battle COMMAND ${CMAKE_SOURCE_DIR}/scripts/package-test)
    set_tests_properties(package_installs_and_reaches_the_first_battle PROPERTIES LABELS package RUN_SERIAL ON
                                                                                  TIMEOUT 3600)
endif()

# What ./scripts/play builds (the "play" target) holds no test, no benchmark and no fuzz target.
add_test(NAME play_builds_no_test_or_benchmark
    COMMAND ${CMAKE_COMMAND} -DNINJA=${CMAKE_MAKE_PROGRAM} -DBUILD_DIR=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/tests/app/PlayTargets.cmake)

# Fuzz targets: tests/fuzz/<layer>/<Name>Fuzz.cpp defines LLVMFuzzerTestOneInput and links that
# layer (engine, Runtime, VestaPatch, gameserver, or the game for any other folder); its seeds live in
# tests/fuzz/corpus/<Name>/. With GAME_FUZZ (clang 16, the fuzz preset) each is a libFuzzer program,
# which scripts/test runs over its seeds and then for a while beyond them; otherwise a small driver
# replays the seeds, so the ordinary test run exercises every target under the sanitizers.
file(GLOB _fuzz_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*/*Fuzz.cpp)
set(_fuzz_layers engine engine Runtime framework VestaPatch vestapatch gameserver gameserver)
# Without libFuzzer, one driver, compiled once, replays the seeds of every target.
if(NOT GAME_FUZZ)
    add_library(fuzz_driver OBJECT ${CMAKE_SOURCE_DIR}/tests/fuzz/driver/FuzzDriver.cpp)
endif()
foreach(src IN LISTS _fuzz_sources)
    get_filename_component(stem ${src} NAME_WE)
    get_filename_component(folder ${src} DIRECTORY)
    get_filename_component(folder ${folder} NAME)
    string(REGEX REPLACE "Fuzz$" "" fname ${stem})
    set(layer game)
    list(FIND _fuzz_layers ${folder} at)
    if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET _fuzz_layers ${at} layer)
    endif()
    set(target fuzz_${fname})
    if(GAME_FUZZ)
        add_executable(${target} ${src})
        target_link_options(${target} PRIVATE -fsanitize=fuzzer)
    else()
        add_executable(${target} ${src} $<TARGET_OBJECTS:fuzz_driver>)
    endif()
    target_link_libraries(${target} PRIVATE ${layer})
    add_test(NAME fuzz_corpus_${fname} COMMAND ${target} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${fname})
    list(APPEND _fuzz_targets ${target})
endforeach()
add_custom_target(fuzz_all DEPENDS ${_fuzz_targets})

# The desktop backend's windowed smoke test (runs the game program under Xvfb).
include(${CMAKE_SOURCE_DIR}/tests/engine/backend/WindowSmoke.cmake)
