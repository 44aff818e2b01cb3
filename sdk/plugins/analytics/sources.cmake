# The analytics clients that work on this platform: added to the SDK library.
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/analyticsrequest.h
    ${CMAKE_CURRENT_LIST_DIR}/analyticsrequest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/amplitudeitem.h
    ${CMAKE_CURRENT_LIST_DIR}/amplitudeitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/googleanalyticsitem.h
    ${CMAKE_CURRENT_LIST_DIR}/googleanalyticsitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/resources_analytics.qrc
)
target_include_directories(ZentoSdk PUBLIC ${CMAKE_CURRENT_LIST_DIR})
