# The headers nearly every source of the engine and the layers above it includes: the standard
# containers and the engine's objects, components and log. nlohmann/json stays out: a score of
# sources include it, and a larger header would slow all the others.
set(GAME_CORE_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    [["engine/core/Component.h"]] [["engine/core/Debug.h"]] [["engine/core/GameObject.h"]])

# The sanitized builds (the debug and fuzz presets) compile each layer in batches of sources, one
# compiler run a batch (CMake's unity build): the headers, the inline code and the templates a batch
# shares are parsed, instrumented and optimised once instead of once a source. Sources of a batch share
# one file scope, so two file-local names alike in one batch clash; a source whose file-local names
# clash with another's compiles on its own: GAME_UNITY_ALONE, relative to the source folder.
option(GAME_UNITY "Compile each layer's sources in batches (unity build)" OFF)
set(GAME_UNITY_BATCH 8 CACHE STRING "Sources a unity batch holds")
set(GAME_UNITY_ALONE
    scenes/CharacterInfoPopup.cpp scenes/CollectionManager.cpp scenes/DailyPopup.cpp scenes/HeroPopup.cpp
    scenes/InGame/InGameResults.cpp scenes/InGame/InGameSquad.cpp scenes/PartyPopup.cpp scenes/RewardPopup.cpp
    scenes/SeasonItemSlot.cpp scenes/ShopPopup.cpp scenes/StagePopup.cpp scenes/TutorialScene.cpp
    src/battle/attack/AttackTypeTable.cpp src/battle/hud/ResurrectionPopup.cpp src/battle/loot/ItemManager.cpp
    src/battle/result/StageRewardPopup.cpp src/battle/result/TipPopup.cpp src/gameserver/GameServer.cpp
    src/login/LoginManager.cpp src/login/TutorialCompletion.cpp src/popups/hero/HeroSlot.cpp
    src/popups/inventory/HeroWearPopup.cpp src/popups/inventory/InventoryPopup.cpp src/popups/mail/LetterPopup.cpp
    src/popups/merge/MergePopup.cpp src/popups/merge/MergeResultPopup.cpp src/popups/offline/OfflinePopupMgr.cpp
    src/popups/package/FirstRewardPopup.cpp src/popups/package/PackagePopup.cpp src/popups/pass/BattlePassPopupMgr.cpp
    src/popups/pass/PassTracks.cpp src/popups/shop/RewardSlot.cpp src/popups/shop/ShopPopup.cpp
    src/tutorial/EventManager.cpp src/ui/EndlessPopup.cpp src/ui/EndlessScore.cpp src/ui/IconExplainPopup.cpp
    src/ui/SideStagePopup.cpp src/ui/SideStageSlot.cpp src/ui/StageSlot.cpp src/ui/UserManager.cpp)

# game_layer(NAME FOLDERS dir... LINKS lib... [INCLUDES dir...] [DEFINES def...]): one library over every .cpp
# below the folders; its headers are included from src/ (and the extra INCLUDES).
# A layer with no sources yet is an interface library, so the layers above can link it already.
function(game_layer name)
    cmake_parse_arguments(L "" "" "FOLDERS;LINKS;INCLUDES;DEFINES" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS L_FOLDERS)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${name} STATIC ${sources})
        target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src ${L_INCLUDES})
        target_link_libraries(${name} PUBLIC ${L_LINKS})
        target_compile_definitions(${name} PUBLIC ${L_DEFINES})
        # A layer of many sources compiles the engine's core headers once for all of them.
        list(LENGTH sources count)
        if(count GREATER_EQUAL 20)
            target_precompile_headers(${name} PRIVATE ${GAME_CORE_HEADERS})
        endif()
        if(GAME_UNITY)
            set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${GAME_UNITY_BATCH})
            list(TRANSFORM GAME_UNITY_ALONE PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE alone)
            set_source_files_properties(${alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
            # GCC flags a type of one source that holds a file-local type of another as if it came from
            # a header; in a batch every source is included, so the report is never true.
            if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
            endif()
        endif()
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR}/src ${L_INCLUDES})
        target_link_libraries(${name} INTERFACE ${L_LINKS})
        target_compile_definitions(${name} INTERFACE ${L_DEFINES})
    endif()
endfunction()

# game_programs(DIR LINKS lib...): one executable per folder below DIR (app/game -> "game_app").
function(game_programs root)
    cmake_parse_arguments(P "" "" "LINKS" ${ARGN})
    file(GLOB dirs LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/${root}/*)
    foreach(dir IN LISTS dirs)
        if(IS_DIRECTORY ${dir})
            file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp)
            if(sources)
                get_filename_component(leaf ${dir} NAME)
                add_executable(${leaf}_app ${sources})
                set_target_properties(${leaf}_app PROPERTIES OUTPUT_NAME ${leaf})
                target_link_libraries(${leaf}_app PRIVATE ${P_LINKS})
            endif()
        endif()
    endforeach()
endfunction()
