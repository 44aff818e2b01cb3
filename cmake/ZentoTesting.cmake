# zento_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>] [QUICK])
#
# Builds a Qt Test executable and registers it with CTest. Tests run headless: the offscreen
# platform with the software Qt Quick backend (plain offscreen aborts once a window shows).
# QUICK: a Qt Quick Test whose main is QUICK_TEST_MAIN_WITH_SETUP(name, ZentoQuickTestSetup); it
# runs the tst_*.qml files of the calling folder on SDK engines.
function(zento_add_test name)
    cmake_parse_arguments(ARG "QUICK" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ZentoTestSupport ${ARG_LIBS})
    if(ARG_QUICK)
        target_link_libraries(${name} PRIVATE ZentoQuickTestSupport)
        target_compile_definitions(${name} PRIVATE
            QUICK_TEST_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    add_test(NAME ${name} COMMAND ${name})
    set(environment
        QT_QPA_PLATFORM=offscreen
        QT_QUICK_BACKEND=software
        XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime
        HOME=${CMAKE_BINARY_DIR}/test-home/${name}
        ${ZENTO_SANITIZER_TEST_ENV}
        ${ARG_ENV})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 ENVIRONMENT "${environment}")
endfunction()

file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/xdg-runtime")
file(CHMOD "${CMAKE_BINARY_DIR}/xdg-runtime" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
