# The service plugin items: added to the SDK library.
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/core/nativeviewtracker.h
    ${CMAKE_CURRENT_LIST_DIR}/core/nativeviewtracker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/pluginitem.h
    ${CMAKE_CURRENT_LIST_DIR}/core/pluginitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/core/pluginplatformlayer.h
    ${CMAKE_CURRENT_LIST_DIR}/core/pluginplatformlayer_p.h
    ${CMAKE_CURRENT_LIST_DIR}/core/pluginplatformlayer.cpp
)
target_include_directories(ZentoSdk PUBLIC ${CMAKE_CURRENT_LIST_DIR}/core)
