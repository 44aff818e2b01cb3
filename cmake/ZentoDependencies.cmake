# Finds every library the build needs and stops with one clear message when one is missing.
set(ZENTO_DEPS_HINT "Run scripts/install-deps.sh to install the missing Debian packages.")

set(ZENTO_QT_MODULES
    Core Gui Widgets Network WebSockets Qml QmlModels Quick QuickControls2 Multimedia Sql
    Bluetooth Svg Test QuickTest WebView Positioning)
find_package(Qt5 5.15 COMPONENTS ${ZENTO_QT_MODULES} QUIET)
foreach(module IN LISTS ZENTO_QT_MODULES)
    if(NOT Qt5${module}_FOUND)
        message(FATAL_ERROR "Qt 5.15 module ${module} not found. ${ZENTO_DEPS_HINT}")
    endif()
endforeach()

# Qt Charts is optional. Without it the hot reload cannot follow what a chart series draws (a
# save that touches it reloads in full) and the charts demo is not built.
find_package(Qt5Charts 5.15 QUIET)
if(NOT Qt5Charts_FOUND)
    message(STATUS "Qt 5.15 module Charts not found: building without chart support")
endif()

# Private headers (QtQml/QtQuick internals used by the hot reload engine, pinned to 5.15).
foreach(module Core Qml Quick)
    if(NOT TARGET Qt5::${module}Private)
        message(FATAL_ERROR "Qt5::${module}Private not available. ${ZENTO_DEPS_HINT}")
    endif()
    get_target_property(_dirs Qt5::${module}Private INTERFACE_INCLUDE_DIRECTORIES)
    foreach(_dir IN LISTS _dirs)
        if(NOT EXISTS "${_dir}")
            message(FATAL_ERROR "Qt private headers missing (${_dir}). ${ZENTO_DEPS_HINT}")
        endif()
    endforeach()
endforeach()

find_package(ZLIB QUIET)
if(NOT ZLIB_FOUND)
    message(FATAL_ERROR "zlib not found. ${ZENTO_DEPS_HINT}")
endif()

find_package(PkgConfig QUIET)
if(PkgConfig_FOUND)
    pkg_check_modules(MINIZIP QUIET IMPORTED_TARGET minizip)
endif()
if(NOT MINIZIP_FOUND)
    message(FATAL_ERROR "minizip not found. ${ZENTO_DEPS_HINT}")
endif()

# The desktop session's secret service, for the keychain of NativeUtils.
pkg_check_modules(LIBSECRET QUIET IMPORTED_TARGET libsecret-1)
if(NOT LIBSECRET_FOUND)
    message(FATAL_ERROR "libsecret not found. ${ZENTO_DEPS_HINT}")
endif()

# Compiles the SDK's translations and the tests' translation fixtures.
find_program(ZENTO_LRELEASE NAMES lrelease-qt5 lrelease HINTS /usr/lib/qt5/bin)
if(NOT ZENTO_LRELEASE)
    message(FATAL_ERROR "lrelease not found. ${ZENTO_DEPS_HINT}")
endif()

# zento_compile_translation(<source .ts> <output .qm> <description>)
#
# Compiles a translation with lrelease at build time; the output's folder is made first.
function(zento_compile_translation source output description)
    get_filename_component(output_dir "${output}" DIRECTORY)
    add_custom_command(OUTPUT "${output}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${output_dir}"
        COMMAND ${ZENTO_LRELEASE} -silent "${source}" -qm "${output}"
        DEPENDS "${source}"
        COMMENT "Compiling ${description}")
endfunction()

find_path(BOX2D_INCLUDE_DIR box2d/box2d.h)
find_library(BOX2D_LIBRARY box2d)
if(NOT BOX2D_INCLUDE_DIR OR NOT BOX2D_LIBRARY)
    message(FATAL_ERROR "Box2D not found. ${ZENTO_DEPS_HINT}")
endif()
add_library(Zento::Box2D UNKNOWN IMPORTED)
set_target_properties(Zento::Box2D PROPERTIES
    IMPORTED_LOCATION "${BOX2D_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${BOX2D_INCLUDE_DIR}")
