# libFuzzer targets. The project compiler may be GCC, so a fuzzer is built by clang directly
# against the installed Qt, one object file per source; fuzzers are skipped when clang cannot
# build them. Each gets a bounded test run from its seed corpus (see runfuzzer.cmake).
find_program(ZENTO_FUZZ_CLANGXX NAMES clang++ clang++-14)
set(ZENTO_FUZZ_RUNNER "${CMAKE_CURRENT_LIST_DIR}/runfuzzer.cmake")

function(_zento_fuzz_supported result)
    if(DEFINED ZENTO_FUZZ_SUPPORTED)
        set(${result} ${ZENTO_FUZZ_SUPPORTED} PARENT_SCOPE)
        return()
    endif()
    set(_supported FALSE)
    if(ZENTO_FUZZ_CLANGXX)
        set(_probe_dir "${CMAKE_BINARY_DIR}/fuzzprobe")
        file(WRITE "${_probe_dir}/probe.cpp"
            "#include <cstddef>\n#include <cstdint>\n"
            "extern \"C\" int LLVMFuzzerTestOneInput(const uint8_t *, size_t) { return 0; }\n")
        execute_process(
            COMMAND ${ZENTO_FUZZ_CLANGXX} -fsanitize=fuzzer,address,undefined probe.cpp -o probe
            WORKING_DIRECTORY "${_probe_dir}"
            RESULT_VARIABLE _probe_result OUTPUT_QUIET ERROR_QUIET)
        if(_probe_result EQUAL 0)
            set(_supported TRUE)
        endif()
    endif()
    if(NOT _supported)
        message(STATUS "clang cannot build fuzzers (clang++ or libclang-rt-14-dev missing?): "
                       "the fuzzers are not built")
    endif()
    set(ZENTO_FUZZ_SUPPORTED ${_supported} CACHE INTERNAL "")
    set(${result} ${_supported} PARENT_SCOPE)
endfunction()

# zento_add_fuzzer(<name> SOURCES ... [QT ...] [INCLUDES ...] [DEPENDS ...] SEEDS <dir>
#                  RUNS <n> [MAX_LEN <bytes>] [TEST <test name>])
# Builds <name> and adds the test <test name> (<name>_run when not given). QT lists Qt targets (such as Qt5::Core or
# Qt5::QmlPrivate) whose include folders and libraries the fuzzer uses; DEPENDS lists targets
# that generate some of the sources.
function(zento_add_fuzzer name)
    cmake_parse_arguments(F "" "SEEDS;RUNS;MAX_LEN;TEST" "SOURCES;QT;INCLUDES;DEPENDS" ${ARGN})
    _zento_fuzz_supported(_supported)
    if(NOT _supported)
        return()
    endif()
    if(NOT F_MAX_LEN)
        set(F_MAX_LEN 8192)
    endif()
    if(NOT F_TEST)
        set(F_TEST ${name}_run)
    endif()

    set(_flags -std=c++17 -g -O1 -fPIC -fsanitize=fuzzer-no-link,address,undefined
               -fno-sanitize-recover=undefined
               # Qt private classes are not exported with their type information.
               -fno-sanitize=vptr)
    set(_includes)
    set(_libraries)
    foreach(_target IN LISTS F_QT)
        get_target_property(_dirs ${_target} INTERFACE_INCLUDE_DIRECTORIES)
        foreach(_dir IN LISTS _dirs)
            list(APPEND _includes "-I${_dir}")
        endforeach()
        get_target_property(_type ${_target} TYPE)
        if(NOT _type STREQUAL "INTERFACE_LIBRARY")
            list(APPEND _libraries $<TARGET_FILE:${_target}>)
            string(REGEX REPLACE "^Qt5::" "" _module ${_target})
            string(TOUPPER ${_module} _module)
            list(APPEND _flags -DQT_${_module}_LIB)
        endif()
    endforeach()
    foreach(_dir IN LISTS F_INCLUDES)
        list(APPEND _includes "-I${_dir}")
    endforeach()
    list(REMOVE_DUPLICATES _includes)

    set(_objects)
    set(_object_dir "${CMAKE_CURRENT_BINARY_DIR}/${name}.objects")
    foreach(_source IN LISTS F_SOURCES)
        get_filename_component(_stem ${_source} NAME_WE)
        string(MD5 _hash ${_source})
        string(SUBSTRING ${_hash} 0 8 _hash)
        set(_object "${_object_dir}/${_stem}-${_hash}.o")
        add_custom_command(
            OUTPUT "${_object}"
            COMMAND ${CMAKE_COMMAND} -E make_directory "${_object_dir}"
            COMMAND ${ZENTO_FUZZ_CLANGXX} ${_flags} ${_includes} -c ${_source} -o "${_object}"
            DEPENDS ${_source} ${F_DEPENDS}
            IMPLICIT_DEPENDS CXX ${_source}
            COMMENT "Compiling ${_stem} for the ${name} fuzzer with clang"
            VERBATIM)
        list(APPEND _objects "${_object}")
    endforeach()

    set(_fuzzer "${CMAKE_CURRENT_BINARY_DIR}/${name}")
    add_custom_command(
        OUTPUT "${_fuzzer}"
        COMMAND ${ZENTO_FUZZ_CLANGXX} -fsanitize=fuzzer,address,undefined -fno-sanitize=vptr ${_objects}
                ${_libraries} -o "${_fuzzer}"
        DEPENDS ${_objects}
        COMMENT "Linking the ${name} fuzzer"
        VERBATIM)
    add_custom_target(${name}_build ALL DEPENDS "${_fuzzer}")
    if(F_DEPENDS)
        add_dependencies(${name}_build ${F_DEPENDS})
    endif()

    # A bounded run from the seed corpus, in a fresh work corpus each time.
    add_test(NAME ${F_TEST}
        COMMAND ${CMAKE_COMMAND}
                -DFUZZER=${_fuzzer}
                -DSEEDS=${F_SEEDS}
                -DWORK=${CMAKE_CURRENT_BINARY_DIR}/${name}.work
                -DRUNS=${F_RUNS}
                -DMAX_LEN=${F_MAX_LEN}
                -P ${ZENTO_FUZZ_RUNNER})
    set_tests_properties(${F_TEST} PROPERTIES TIMEOUT 120)
endfunction()
