# The headers nearly every source of the engine and the layers above it includes: the standard
# containers and the engine's objects, components and log. nlohmann/json stays out: a score of
# sources include it, and a larger header would slow all the others.
set(GAME_CORE_HEADERS
    <algorithm> <array> <functional> <map> <memory> <optional> <string> <string_view> <vector>
    [["engine/core/Component.h"]] [["engine/core/Debug.h"]] [["engine/core/GameObject.h"]])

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
