# The analytics clients that work on this platform: added to the SDK library.
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/resources_analytics.qrc
)
