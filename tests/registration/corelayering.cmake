# Fails when a source of the SDK includes a header of a layer above its own: the core is the
# bottom layer, the game, models and plugins layers stand on it, and the registration of every
# layer's types lives above all of them. The SDK's folders are one library with one include
# path, so the compiler lets such an include pass.
#
# cmake -DSDK_DIR=<sdk folder> -P corelayering.cmake

cmake_minimum_required(VERSION 3.16)

# The headers of the given layers, by file name, less those a lower layer has of the same name.
function(layer_header_names out lower_names)
    set(names "")
    foreach(layer IN LISTS ARGN)
        file(GLOB_RECURSE headers "${SDK_DIR}/${layer}/*.h")
        foreach(header IN LISTS headers)
            get_filename_component(name "${header}" NAME)
            if(NOT name IN_LIST lower_names)
                list(APPEND names "${name}")
            endif()
        endforeach()
    endforeach()
    set(${out} "${names}" PARENT_SCOPE)
endfunction()

# Appends to `violations` each include of the sources of `layers` that names a header of
# `upper_layers`, by its folder or by its file name.
function(check_layers layers upper_layers)
    set(sources "")
    set(own_names "")
    foreach(layer IN LISTS layers)
        file(GLOB_RECURSE layer_sources "${SDK_DIR}/${layer}/*.h" "${SDK_DIR}/${layer}/*.cpp")
        list(APPEND sources ${layer_sources})
        foreach(source IN LISTS layer_sources)
            get_filename_component(name "${source}" NAME)
            list(APPEND own_names "${name}")
        endforeach()
    endforeach()
    layer_header_names(upper_names "${own_names}" ${upper_layers})
    list(JOIN upper_layers "|" upper_pattern)
    set(found "")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" path
                "${line}")
            get_filename_component(name "${path}" NAME)
            if(path MATCHES "(^|/)(${upper_pattern})/" OR name IN_LIST upper_names)
                file(RELATIVE_PATH shown "${SDK_DIR}" "${source}")
                list(APPEND found "${shown}: ${path}")
            endif()
        endforeach()
    endforeach()
    list(LENGTH sources count)
    set(violations ${violations} ${found} PARENT_SCOPE)
    set(checked_count ${count} PARENT_SCOPE)
endfunction()

set(violations "")
check_layers("core" "game;models;plugins;registration")
set(core_count ${checked_count})
check_layers("game;models;plugins" "registration")
set(middle_count ${checked_count})

if(violations)
    list(JOIN violations "\n  " text)
    message(FATAL_ERROR "Sources include headers of the layers above them:\n  ${text}")
endif()
message(STATUS "${core_count} core sources include nothing of the game, models, plugins or "
    "registration layers; ${middle_count} sources of the game, models and plugins layers "
    "include nothing of the registration layer")
