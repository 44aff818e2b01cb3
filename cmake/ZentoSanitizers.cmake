# ZENTO_SANITIZE: sanitizers to build everything with, as given to -fsanitize= (for example
# "address" or "address,undefined"). Empty, the default, builds without any.
#
#     cmake -S . -B build-asan -G Ninja -DZENTO_SANITIZE=address
#     ninja -C build-asan && (cd build-asan && ctest --output-on-failure)
set(ZENTO_SANITIZE "" CACHE STRING "Sanitizers to build with (-fsanitize= list), empty for none")

if(ZENTO_SANITIZE)
    add_compile_options(-fsanitize=${ZENTO_SANITIZE} -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZENTO_SANITIZE})
    # Qt's plugins and QML engine keep some allocations until exit: leaks are not errors here.
    set(ZENTO_SANITIZER_TEST_ENV "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
