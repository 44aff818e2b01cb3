# The game network's native part: the request cipher for QML, and the QML documents of the
# game network (module folder gamenetwork/).
target_sources(ZentoSdk PRIVATE
    game/network/gamenetworkcipher.h game/network/gamenetworkcipher.cpp
    qml/Orvix/gamenetwork/resources_gamenetwork.qrc
    qml/Orvix/gamenetwork/views/resources_gamenetworkviews.qrc
    qml/Orvix/gamenetwork/social/resources_social.qrc)
target_link_libraries(ZentoSdk PUBLIC ZentoAes)
# The multiplayer component's ready-made screens (module folder multiplayer/views/).
target_sources(ZentoSdk PRIVATE qml/Orvix/multiplayer/views/resources_multiplayerviews.qrc)
