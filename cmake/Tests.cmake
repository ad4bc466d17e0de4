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
# GCC flags a type of one source that holds a file-local type as if it came from a header; in a unity
# batch every source is included, so the report is never true (as for the layers).
if(GAME_UNITY AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    list(APPEND _test_options -Wno-subobject-linkage)
endif()
set(_test_pch_source ${CMAKE_BINARY_DIR}/test_pch.cpp)
if(NOT EXISTS ${_test_pch_source})
    file(WRITE ${_test_pch_source} "// The source of the test programs' shared precompiled header: nothing of its own.\n")
endif()
add_library(test_pch OBJECT ${_test_pch_source})
target_link_libraries(test_pch PRIVATE test_support)
target_compile_options(test_pch PRIVATE ${_test_options})
target_precompile_headers(test_pch PRIVATE <gmock/gmock.h> <gtest/gtest.h> ${GAME_CORE_HEADERS}
    [["support/TestWorld.h"]])

# With GAME_UNITY the test programs compile in batches too (GAME_TEST_UNITY_BATCH sources of one folder
# a compiler run). Each test source keeps its body in a namespace named after its path
# (tests/battle/SquadTest.cpp: `namespace battle_SquadTest`, or `namespace battle::test::battle_SquadTest`
# when the body is one namespace of the game's), so the file-local names of a batch never meet;
# tools/test_namespaces.py adds it. A source without it compiles on its own, with a warning here, and the
# test test_sources_have_their_own_namespace fails until it has it. A source that still cannot share a
# batch goes on GAME_TEST_UNITY_ALONE (relative to tests/).
set(GAME_TEST_UNITY_BATCH 16 CACHE STRING "Test sources a unity batch holds (0: a whole folder)")
# The sources that define what a test header of their folder declares (scenes, fixtures, the test
# server) stay as they are, at the namespaces of their header, and compile on their own.
set(GAME_TEST_UNITY_ALONE
    Runtime/CheckInReward/CheckInScene.cpp Runtime/DataMigration/CommonPopupSceneBuild.cpp
    Runtime/GdprPopup/GdprPopupScene.cpp Runtime/LocalAds/LocalAdsPopupScene.cpp
    Runtime/ReviewPopup/ReviewPopupScene.cpp Runtime/Teacher/GuideOverlayScene.cpp Runtime/UI/CommonPopupScene.cpp
    Runtime/UI/ExitPopupScene.cpp Runtime/UIFlow/FlowTestScreens.cpp VestaPatch/PatchFixture.cpp
    gameserver/TestServer.cpp)
if(GAME_UNITY)
    list(TRANSFORM GAME_TEST_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/tests/ OUTPUT_VARIABLE _test_alone)
    foreach(src IN LISTS _test_sources)
        file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR}/tests ${src})
        if(rel MATCHES "^(support|fuzz)/" OR src IN_LIST _test_alone)
            continue()
        endif()
        string(REGEX REPLACE "\\.cpp$" "" ns ${rel})
        string(REPLACE "/" "_" ns ${ns})
        file(STRINGS ${src} opening REGEX "^namespace ([A-Za-z_][A-Za-z0-9_:]*::)?${ns} {$" LIMIT_COUNT 1)
        if(NOT opening)
            message(WARNING "tests/${rel} compiles outside the unity batches: its body belongs in "
                            "'namespace ${ns} { ... }' (tools/test_namespaces.py --fix tests/${rel})")
            list(APPEND _test_alone ${src})
        endif()
    endforeach()
    if(_test_alone)
        set_source_files_properties(${_test_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
endif()
find_package(Python3 COMPONENTS Interpreter)
if(Python3_FOUND)
    add_test(NAME test_sources_have_their_own_namespace
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/test_namespaces.py)
endif()

# The longest cases start first, so that a parallel run does not end on one of them alone: rows of a
# program (one row each), its longest cases (a gtest filter) and their ctest COST (the end-to-end runs,
# among them the programs run in a window for up to a minute, first, then those of 5 to 35 s). ctest
# orders by COST until it has timings of its own, so this is what a clean clone's first run goes by.
set(_long_cases
    test_gameserver "BattleEndToEndTest.*:StageKindEndToEndTest.*:LobbyEndToEndTest.*" 1000
    test_battle "Stages/CampaignBalanceTest.*:StageKindRunTest.*" 100
    test_popups_inventory "InventoryPicturesTest.*" 100
    test_popups_pass "PassPictureTest.*" 100
    test_popups_shop "DrawPictureTest.*" 100
    test_popups_merge "MergePicturesTest.*" 100
    test_popups_package "PackagePictureTest.*" 100
    test_popups_mail "LetterPictureTest.*" 100
    test_popups_hero "HeroPictureTest.*" 100
    test_popups_offline "OfflinePictureTest.*" 100
    test_ui "LobbyPictureTest.*:LobbyScrollTest.*" 100
    test_tutorial "LobbyTutorialPictureTest.*" 100
    test_VestaPatch "PatchSystemTest.ASilentPatchServer*" 100)

foreach(rel IN LISTS _test_dirs)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${rel}/*.cpp)
    string(REPLACE "/" "_" name "test_${rel}")
    add_executable(${name} ${sources})
    target_compile_options(${name} PRIVATE ${_test_options})
    target_precompile_headers(${name} REUSE_FROM test_pch)
    if(GAME_UNITY)
        set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_TEST_UNITY_BATCH})
    endif()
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
    set(long_cases "")
    list(FIND _long_cases ${name} at)
    if(at GREATER_EQUAL 0)
        math(EXPR at "${at} + 1")
        list(GET _long_cases ${at} long_cases)
        math(EXPR at "${at} + 1")
        list(GET _long_cases ${at} cost)
    endif()
    if(long_cases)
        gtest_discover_tests(${name} TEST_FILTER "-${long_cases}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
        # The long cases include the programs run in a window, whose own waits allow a loaded machine
        # several minutes for a battle: their time limit leaves room for those waits.
        gtest_discover_tests(${name} TEST_FILTER "${long_cases}" DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900 COST ${cost})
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
