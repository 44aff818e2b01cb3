# zento_add_test(<name> SOURCES <files...> [LIBS <targets...>] [ENV <VAR=value...>] [QUICK])
#
# Builds a Qt Test executable and registers it with CTest. Tests run headless: the offscreen
# platform with the software Qt Quick backend (plain offscreen aborts once a window shows).
function(zento_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;ENV" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt5::Test ZentoTestSupport ${ARG_LIBS})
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

# zento_add_quick_test(<name> QML_DIR <folder> [LIBS <targets...>] [ENV <VAR=value...>])
#
# A Qt Quick Test program that runs every tst_*.qml file of the folder on an engine set up by
# ZentoApplication, registered with CTest like zento_add_test.
function(zento_add_quick_test name)
    cmake_parse_arguments(ARG "" "QML_DIR" "LIBS;ENV" ${ARGN})
    zento_add_test(${name}
        SOURCES ${PROJECT_SOURCE_DIR}/tests/common/quicktestmain.cpp
        LIBS ZentoSdkTestSupport ${ARG_LIBS}
        ENV ${ARG_ENV})
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${ARG_QML_DIR}")
endfunction()

# zento_add_x11_test(<name> [TIMEOUT <seconds>] [SCREEN <Xvfb screen options>]
#                    [PROGRAM <target>] [SHARED_SCREEN] [ENV <VAR=value...>])
#
# Registers a built test program with CTest to run on a real X screen (Xvfb) with Mesa's
# software OpenGL, for what needs real OpenGL; such tests run one at a time. SCREEN replaces
# the default screen "1280x1024x24" (e.g. "1920x1040x24 -dpi 96"). The Qt Quick back end is the
# default (OpenGL) one even when the software back end of the headless tests is exported.
# PROGRAM runs another test program than the one named <name> (several tests of one program
# with different ENV). SHARED_SCREEN lets the test run beside other X screen tests: for tests
# that check no pixels a neighbour's load could disturb.
function(zento_add_x11_test name)
    cmake_parse_arguments(ARG "SHARED_SCREEN" "TIMEOUT;SCREEN;PROGRAM" "ENV" ${ARGN})
    if(NOT ARG_PROGRAM)
        set(ARG_PROGRAM ${name})
    endif()
    if(NOT ARG_TIMEOUT)
        set(ARG_TIMEOUT 120)
    endif()
    if(NOT ARG_SCREEN)
        set(ARG_SCREEN "1280x1024x24")
    endif()
    add_test(NAME ${name}
        COMMAND xvfb-run -a -s "-screen 0 ${ARG_SCREEN}" $<TARGET_FILE:${ARG_PROGRAM}>)
    set(environment
        QT_QPA_PLATFORM=xcb
        QT_QUICK_BACKEND=
        XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/xdg-runtime
        HOME=${CMAKE_BINARY_DIR}/test-home/${name}
        LIBGL_ALWAYS_SOFTWARE=1
        ${ARG_ENV})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${ARG_TIMEOUT} ENVIRONMENT "${environment}")
    if(NOT ARG_SHARED_SCREEN)
        set_tests_properties(${name} PROPERTIES RESOURCE_LOCK xvfb)
    endif()
endfunction()

# zento_add_x11_quick_test(<name> QML_DIR <folder> [ENV <VAR=value...>])
#
# A Qt Quick Test program like zento_add_quick_test, run on a real X screen with OpenGL like
# zento_add_x11_test: for QML tests that check pixels.
function(zento_add_x11_quick_test name)
    cmake_parse_arguments(ARG "" "QML_DIR" "ENV" ${ARGN})
    add_executable(${name} ${PROJECT_SOURCE_DIR}/tests/common/quicktestmain.cpp)
    target_link_libraries(${name} PRIVATE Qt5::Test ZentoSdkTestSupport ZentoTestSupport)
    target_compile_definitions(${name} PRIVATE QUICK_TEST_SOURCE_DIR="${ARG_QML_DIR}")
    zento_add_x11_test(${name} ENV ${ARG_ENV})
endfunction()
