# Skeleton animation: our skeleton runtime, the skeleton item with its renderer, converted
# bones with inverse kinematics, and the mesh items. Added to the SDK library.
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineanimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineanimation.h
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineanimationstate.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineanimationstate.h
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineatlas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineatlas.h
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineextension.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineextension.h
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineskeleton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineskeleton.h
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineskeletondata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineskeletondata.h
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineskeletonjson.cpp
    ${CMAKE_CURRENT_LIST_DIR}/runtime/spineskeletonjson.h
    ${CMAKE_CURRENT_LIST_DIR}/cachedglfunctioncall.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cachedglfunctioncall_p.h
    ${CMAKE_CURRENT_LIST_DIR}/rendercmdscache.cpp
    ${CMAKE_CURRENT_LIST_DIR}/rendercmdscache.h
    ${CMAKE_CURRENT_LIST_DIR}/skeletonanimationfbo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skeletonanimationfbo.h
    ${CMAKE_CURRENT_LIST_DIR}/skeletonrenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skeletonrenderer.h
    ${CMAKE_CURRENT_LIST_DIR}/spineevent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spineevent.h
    ${CMAKE_CURRENT_LIST_DIR}/spineeventdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spineeventdata.h
    ${CMAKE_CURRENT_LIST_DIR}/texture.cpp
    ${CMAKE_CURRENT_LIST_DIR}/texture.h)
target_include_directories(ZentoSdk PUBLIC
    ${CMAKE_CURRENT_LIST_DIR}
    ${CMAKE_CURRENT_LIST_DIR}/runtime)
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/bonetransform.cpp
    ${CMAKE_CURRENT_LIST_DIR}/bonetransform.h
    ${CMAKE_CURRENT_LIST_DIR}/ikjoint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ikjoint.h)
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/spinemeshitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spinemeshitem.h
    ${CMAKE_CURRENT_LIST_DIR}/spinemeshrenderer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spinemeshrenderer.h
    ${CMAKE_CURRENT_LIST_DIR}/spineskinnedmeshitem.cpp
    ${CMAKE_CURRENT_LIST_DIR}/spineskinnedmeshitem.h)
target_sources(ZentoSdk PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/skeletalanimationtypes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/skeletalanimationtypes.h)
