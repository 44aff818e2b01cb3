# Fails when a source of the SDK core includes a header of a layer above it (game, models,
# plugins): the core is the bottom layer, and the registration of the upper layers' types lives
# above all of them.
#
# cmake -DSDK_DIR=<sdk folder> -P corelayering.cmake

cmake_minimum_required(VERSION 3.16)

file(GLOB_RECURSE core_files "${SDK_DIR}/core/*.h" "${SDK_DIR}/core/*.cpp")
file(GLOB_RECURSE core_headers RELATIVE "${SDK_DIR}/core" "${SDK_DIR}/core/*.h")
set(core_names "")
foreach(header IN LISTS core_headers)
    get_filename_component(name "${header}" NAME)
    list(APPEND core_names "${name}")
endforeach()

set(upper_names "")
foreach(layer game models plugins)
    file(GLOB_RECURSE headers "${SDK_DIR}/${layer}/*.h")
    foreach(header IN LISTS headers)
        get_filename_component(name "${header}" NAME)
        if(NOT name IN_LIST core_names)
            list(APPEND upper_names "${name}")
        endif()
    endforeach()
endforeach()

set(violations "")
foreach(source IN LISTS core_files)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" path "${line}")
        get_filename_component(name "${path}" NAME)
        if(path MATCHES "(^|/)(game|models|plugins)/" OR name IN_LIST upper_names)
            file(RELATIVE_PATH shown "${SDK_DIR}" "${source}")
            list(APPEND violations "${shown}: ${path}")
        endif()
    endforeach()
endforeach()

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "The core includes headers of the layers above it:\n  ${text}")
endif()
list(LENGTH core_files count)
message(STATUS "${count} core sources include nothing of the game, models or plugins layers")
