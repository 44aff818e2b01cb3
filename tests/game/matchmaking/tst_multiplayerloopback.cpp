// Two players, each with a game network of his own (own storage, own device, own account on
// the game network double), meet through the real matchmaking server on 127.0.0.1, take
// turns, survive a lost connection within the kept time, and one leaves so that the other
// leads.
#include <gamenetworkservicedouble.h>
#include <memorynativeutils.h>
#include <matchmakingserver.h>
#include <sdkengine.h>

#include <zentoapplication.h>

#include <QtCore/qjsonobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtNetwork/qtcpserver.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// Drives the QML multiplayer component from C++ through its meta-object: properties are read by
// name and QML functions are called by name. makePlayer builds a Player around one QML root,
// points its network at the shared service double and its multiplayer object at the shared server,
// and starts the login; the tests wait for that login before they join. Both players run in one
// process on one event loop, so whatever has to cross a socket is awaited with the QTRY macros,
// which keep that loop running. Plain checks follow only where an earlier wait already implies the
// result.
struct Player
{
    // Declared before the engine and so destroyed after it: the folder that holds the engine's
    // offline storage is deleted only once the engine is gone.
    QTemporaryDir storage;
    QQmlEngine engine;
    std::unique_ptr<ZentoApplication> sdk;
    MemoryNativeUtils nativeUtils;
    std::unique_ptr<QObject> root;
    // Both pointers are read from properties of root by makePlayer and are not deleted here. They
    // must not be used once root is reset.
    QObject *network = nullptr;
    QObject *multiplayer = nullptr;

    // The QML tree goes first, while the engine and nativeUtils, which it reaches as a context
    // property, still exist. Resetting root here instead of leaving it to member destruction lets
    // the garbage collection run after it and still find a living engine.
    ~Player()
    {
        root.reset();
        engine.collectGarbage();
    }

    QVariant get(const char *name) const { return multiplayer->property(name); }
    int userId() const
    {
        // Gives 0 as long as the user has no numeric id, so a value above 0 tells that the login
        // has filled it in.
        return network->property("user").value<QObject *>()->property("userId").toInt();
    }
    QObject *slot(int index) const
    {
        // QVariantList::value() returns an invalid variant for an index outside the list, so a
        // slot that does not exist gives nullptr instead of an assertion.
        return get("players").value<QVariantList>().value(index).value<QObject *>();
    }
    // 0 stands for a slot without a player object. It differs from the negative id that the slot
    // of a player who has left is expected to show.
    int slotUserId(int index) const
    {
        QObject *object = slot(index);
        return object ? object->property("userId").toInt() : 0;
    }
    // invokeMethod matches name and arguments exactly, and a QML function's parameters are
    // QVariants. The number of declared parameters is therefore looked up first: a function with
    // one gets the argument, even an invalid one, and a function without any is called bare.
    // Functions with two parameters do not match either form and are invoked directly in the
    // tests.
    QVariant call(const char *method, const QVariant &argument = QVariant())
    {
        QVariant result;
        const QMetaObject *meta = multiplayer->metaObject();
        bool takesArgument = false;
        // Starting at 0 includes the inherited methods. The loop does not stop at a match, so of
        // several methods with the same name the last, most derived one decides.
        for (int i = 0; i < meta->methodCount(); ++i) {
            if (meta->method(i).name() == method)
                takesArgument = meta->method(i).parameterCount() > 0;
        }
        if (takesArgument)
            QMetaObject::invokeMethod(multiplayer, method, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, argument));
        else
            QMetaObject::invokeMethod(multiplayer, method, Q_RETURN_ARG(QVariant, result));
        return result;
    }
    QVariantList messages() const { return root->property("messages").value<QVariantList>(); }
};

} // namespace

class tst_MultiplayerLoopback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void twoPlayersMeetPlayAndPart();
    void unreachableServerFailsTheLobby();
    void refusedRoomUpdateIsReported();

private:
    std::unique_ptr<Player> makePlayer(const QString &device);

    // The double and the server belong to the test object, while the players are locals of the
    // test functions. Each player is therefore gone before the services he talks to.
    GameNetworkServiceDouble m_service;
    MatchmakingServer m_server;
};

void tst_MultiplayerLoopback::initTestCase()
{
    // Must come before the first makePlayer, which hands the server's url() to the component.
    QVERIFY(m_server.listen());
    // The reconnection steps rely on this value: the QTRY macros give up after five seconds by
    // default, well before the ten seconds for which a place is kept have run out.
    QCOMPARE(m_server.keepTimeMs(), 10000);
}

// Returns null after logging the errors when the QML does not load, so callers check the pointer
// first. The login is only started here; callers wait for "authenticated" themselves.
std::unique_ptr<Player> tst_MultiplayerLoopback::makePlayer(const QString &device)
{
    auto player = std::make_unique<Player>();
    // Set before the component is created, so that storage opened while the QML loads already uses
    // this player's folder.
    player->engine.setOfflineStoragePath(player->storage.path());
    player->sdk.reset(initializeSdkEngine(&player->engine));
    // The context does not take ownership. The address stays valid because the Player lives on the
    // heap and only the unique_ptr to it is moved.
    player->engine.rootContext()->setContextProperty(QStringLiteral("nativeUtils"),
                                                     &player->nativeUtils);
    QQmlComponent component(&player->engine, QUrl::fromLocalFile(QStringLiteral(PLAYER_QML)));
    player->root.reset(component.create());
    if (!player->root) {
        qWarning() << component.errors();
        return nullptr;
    }
    player->network = player->root->property("network").value<QObject *>();
    player->multiplayer = player->root->property("multiplayer").value<QObject *>();
    // These values have to be in place before authenticateLocalPlayer is invoked below. The names
    // must match the QML declarations: setProperty with an unknown name merely adds a dynamic
    // property.
    player->network->setProperty("gameId", m_service.gameId());
    player->network->setProperty("secret", m_service.secret());
    player->network->setProperty("hostingUrl", m_service.hostingUrl());
    player->network->property("user").value<QObject *>()->setProperty("deviceId", device);
    player->multiplayer->setProperty("matchmakingServerAddress", m_server.url());
    // The empty QVariant is needed for the call to match the QML function's one parameter.
    QMetaObject::invokeMethod(player->network, "authenticateLocalPlayer",
                              Q_ARG(QVariant, QVariant()));
    return player;
}

void tst_MultiplayerLoopback::twoPlayersMeetPlayAndPart()
{
    auto anna = makePlayer(QStringLiteral("device-anna"));
    auto ben = makePlayer(QStringLiteral("device-ben"));
    QVERIFY(anna && ben);
    QTRY_VERIFY_WITH_TIMEOUT(anna->network->property("authenticated").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ben->network->property("authenticated").toBool(), 5000);
    QTRY_VERIFY(anna->userId() > 0 && ben->userId() > 0);
    QVERIFY(anna->userId() != ben->userId());
    // The roles go by user id, not by name. With ids 7 for anna and 4 for ben, annaLower is false
    // and ben becomes low. The steps below expect low to open the room, to lead it and to have the
    // first turn.
    const bool annaLower = anna->userId() < ben->userId();
    Player &low = annaLower ? *anna : *ben;
    Player &high = annaLower ? *ben : *anna;

    // The first finds no room and opens one; the second is matched into it.
    low.call("joinOrCreateGame");
    // The state is compared as text: here "5" follows a successful join, "2" the start of the game
    // and "0" leaving. This wait must end before high joins; if both asked at once, each could
    // find no room and open his own.
    QTRY_COMPARE_WITH_TIMEOUT(low.get("state").toString(), QStringLiteral("5"), 5000);
    QVERIFY(low.get("amLeader").toBool());
    high.call("joinOrCreateGame");
    QTRY_COMPARE_WITH_TIMEOUT(high.get("state").toString(), QStringLiteral("5"), 5000);
    const QString room = high.get("room").toString();
    QCOMPARE(low.get("room").toString(), room);
    // High being in the room does not mean that low has heard of it yet, hence another wait.
    QTRY_COMPARE(low.get("connectedPlayers").toList().size(), 2);
    // Each side finds the other player in slot 1 of its own list, so the same room looks mirrored.
    QCOMPARE(low.slotUserId(1), high.userId());
    QCOMPARE(high.slotUserId(1), low.userId());
    QVERIFY(!high.get("amLeader").toBool());
    QCOMPARE(high.get("leaderPlayer").value<QObject *>(), high.slot(1));
    QCOMPARE(low.get("availablePlayerSlots").toInt(), 0);
    QCOMPARE(low.slot(1)->property("name"), high.network->property("userName"));
    QCOMPARE(high.slot(1)->property("name"), low.network->property("userName"));

    // The leader starts; turns go back and forth with the moves.
    low.call("forceStartGame");
    QTRY_COMPARE(high.get("state").toString(), QStringLiteral("2"));
    QTRY_VERIFY(low.get("myTurn").toBool());
    QTRY_COMPARE(high.get("activePlayer").value<QObject *>(), high.slot(1));
    low.call("sendNextTurnMessage", QVariantMap {{QStringLiteral("move"), 1}});
    QTRY_VERIFY(high.get("myTurn").toBool());
    // No wait is needed: low has given up his turn by the time the message has reached high.
    QVERIFY(!low.get("myTurn").toBool());
    QVERIFY(high.messages().contains(
            QVariantMap {{QStringLiteral("code"), 128},
                         {QStringLiteral("message"), QVariantMap {{QStringLiteral("move"), 1}}}}));
    high.call("sendNextTurnMessage", QVariantMap {{QStringLiteral("move"), 2}});
    QTRY_VERIFY(low.get("myTurn").toBool());
    QTRY_VERIFY(!high.get("myTurn").toBool());

    // The second player's connection drops; within the kept time he is back in his slot.
    const int actorNr
            = high.get("matchmakingKit").value<QObject *>()->property("localActorNr").toInt();
    // Taken before the drop because the first join may have been counted as well. Only an increase
    // of exactly one shows that high's return was announced once.
    const int joinedBefore = low.root->property("joinedSignals").toInt();
    // The server cuts the connection, so high does not leave of his own accord and his place is
    // kept.
    QVERIFY(m_server.dropActorConnection(room, actorNr));
    QTRY_COMPARE(low.root->property("joinedSignals").toInt(), joinedBefore + 1);
    QCOMPARE(low.slotUserId(1), high.userId());
    QVERIFY(low.slot(1)->property("connected").toBool());
    QCOMPARE(high.get("matchmakingKit").value<QObject *>()->property("localActorNr").toInt(),
             actorNr);
    QCOMPARE(high.get("state").toString(), QStringLiteral("2"));
    QCOMPARE(high.slotUserId(1), low.userId());
    QCOMPARE(m_server.actors(room).size(), 2);
    // Shows that high's new connection carries messages to low; the turn is not looked at
    // afterwards.
    high.call("sendNextTurnMessage", QVariantMap {{QStringLiteral("move"), 3}});
    QTRY_VERIFY(low.messages().contains(
            QVariantMap {{QStringLiteral("code"), 128},
                         {QStringLiteral("message"), QVariantMap {{QStringLiteral("move"), 3}}}}));

    // The leader leaves: the other becomes leader and says so in the room.
    low.call("leaveGame");
    // The whole list is compared, so a second report of the same leave would fail here too.
    QTRY_COMPARE(low.root->property("leftRooms").toList(), QVariantList {room});
    QCOMPARE(low.get("state").toString(), QStringLiteral("0"));
    QTRY_VERIFY(high.get("amLeader").toBool());
    // The slot of a departed player is not emptied: its old id moves to oldUserId and userId turns
    // negative.
    QCOMPARE(high.slot(1)->property("oldUserId").toInt(), low.userId());
    QVERIFY(high.slotUserId(1) < 0);
    const QVariantMap props = high.get("matchmakingKit")
                                      .value<QObject *>()
                                      ->property("roomInfo")
                                      .toMap()
                                      .value(QStringLiteral("props"))
                                      .toMap();
    QCOMPARE(props.value(QStringLiteral("leader")).toInt(), high.userId());
    // Leaving on purpose removes the actor from the server's list, unlike the suspension below,
    // where the entry stays and only turns inactive.
    QTRY_COMPARE(m_server.actors(room).size(), 1);

    // The program goes to the background: the player's place is kept, and he takes it back.
    QObject *kit = high.get("matchmakingKit").value<QObject *>();
    const int highActor = kit->property("localActorNr").toInt();
    // The state change concerns the whole process and is queued; the flush delivers it at once.
    // Low has already left, so high is the only actor in the room and index 0 is his entry.
    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationSuspended);
    QWindowSystemInterface::flushWindowSystemEvents();
    QTRY_VERIFY(!m_server.actors(room).at(0).toObject().value(QStringLiteral("active")).toBool());
    QCOMPARE(m_server.actors(room).size(), 1);
    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationActive);
    QWindowSystemInterface::flushWindowSystemEvents();
    QTRY_VERIFY(m_server.actors(room).at(0).toObject().value(QStringLiteral("active")).toBool());
    // The server may mark the actor active before the client has finished reconnecting, so the
    // client's side is awaited as well. This 5 is a value of the kit's connectionState, not of the
    // component's state, which stays "2".
    QTRY_COMPARE(kit->property("connectionState").toInt(), 5);
    QCOMPARE(kit->property("localActorNr").toInt(), highActor);
    QCOMPARE(high.get("room").toString(), room);
    QCOMPARE(high.get("state").toString(), QStringLiteral("2"));
    QVERIFY(high.get("amLeader").toBool());
}

void tst_MultiplayerLoopback::unreachableServerFailsTheLobby()
{
    // A port on 127.0.0.1 that nothing listens on any more.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    // The system picked a free port; it must be read before close(), after which serverPort()
    // gives 0.
    const QString address = QStringLiteral("ws://127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    auto player = makePlayer(QStringLiteral("device-alone"));
    QVERIFY(player);
    QTRY_VERIFY_WITH_TIMEOUT(player->network->property("authenticated").toBool(), 5000);
    // Replaces the working address set by makePlayer, and has to happen before joinOrCreateGame.
    player->multiplayer->setProperty("matchmakingServerAddress", address);
    // Connected before the call so that a quick failure is not missed. The signal is declared in
    // QML, so only the string form can name it.
    QSignalSpy failed(player->multiplayer, SIGNAL(initFailed(QString)));
    player->call("joinOrCreateGame");
    QTRY_COMPARE_WITH_TIMEOUT(player->get("state").toString(), QStringLiteral("4"), 5000);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             QStringLiteral("Failed to join lobby, please try again later"));
}

// A room property larger than the server takes is refused: the component reports the server's
// error, the room stays as the server has it, and the other player hears of nothing.
void tst_MultiplayerLoopback::refusedRoomUpdateIsReported()
{
    auto first = makePlayer(QStringLiteral("device-first"));
    auto second = makePlayer(QStringLiteral("device-second"));
    QVERIFY(first && second);
    QTRY_VERIFY_WITH_TIMEOUT(first->network->property("authenticated").toBool()
                                     && second->network->property("authenticated").toBool(),
                             5000);
    first->call("joinOrCreateGame");
    QTRY_COMPARE_WITH_TIMEOUT(first->get("state").toString(), QStringLiteral("5"), 5000);
    second->call("joinOrCreateGame");
    QTRY_COMPARE_WITH_TIMEOUT(second->get("state").toString(), QStringLiteral("5"), 5000);
    Player &leader = first->get("amLeader").toBool() ? *first : *second;
    Player &other = first->get("amLeader").toBool() ? *second : *first;
    // The leader writes the newcomer into the room's properties when he sees him come in; the
    // other player hears of it some time after he is in the room. Only then is the room quiet.
    QTRY_COMPARE(leader.get("connectedPlayers").toList().size(), 2);
    QObject *otherKit = other.get("matchmakingKit").value<QObject *>();
    // Reads the property anew at each call, as the QTRY macros and the later check need; a
    // captured map would never change.
    const auto otherRoomProps = [otherKit] {
        return otherKit->property("roomInfo").toMap().value(QStringLiteral("props")).toMap();
    };
    QTRY_VERIFY(otherRoomProps()
                        .value(QStringLiteral("allPlayerIdsIncludingAutoOnServer"))
                        .toList()
                        .contains(other.userId()));
    QSignalSpy errors(leader.multiplayer, SIGNAL(error(QVariant, QVariant)));
    // Created only now, since the newcomer's own entry in the room's properties would otherwise be
    // counted as a change.
    QSignalSpy changes(other.multiplayer, SIGNAL(gamePropertiesChanged(QVariant, bool)));
    // The value alone is as long as the limit for all the properties together, so with its key it
    // is certain to exceed it.
    QMetaObject::invokeMethod(leader.multiplayer, "setCustomGameProperty",
                              Q_ARG(QVariant, QStringLiteral("board")),
                              Q_ARG(QVariant, QString(m_server.maxRoomPropsBytes(), 'b')));
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.at(0).at(0).toInt(), int(MatchmakingServer::PropertiesTooLarge));
    QVariant board;
    // Getting the fallback "none" shows that the leader's own copy does not keep the refused value
    // either.
    QMetaObject::invokeMethod(
            leader.multiplayer, "getCustomGamePropertyOrElse", Q_RETURN_ARG(QVariant, board),
            Q_ARG(QVariant, QStringLiteral("board")), Q_ARG(QVariant, QStringLiteral("none")));
    QCOMPARE(board.toString(), QStringLiteral("none"));
    // That nothing arrives cannot be awaited, so a stray change gets a short time to show up.
    QTest::qWait(100);
    QCOMPARE(changes.count(), 0);
    // A property that fits goes through.
    QMetaObject::invokeMethod(leader.multiplayer, "setCustomGameProperty",
                              Q_ARG(QVariant, QStringLiteral("board")),
                              Q_ARG(QVariant, QStringLiteral("small")));
    QTRY_COMPARE(changes.count(), 1);
    // The argument comes from QML as a wrapped JavaScript object. It holds only the changed key,
    // not all the room's properties.
    QCOMPARE(changes.at(0).at(0).value<QJSValue>().toVariant().toMap(),
             (QVariantMap {{QStringLiteral("board"), QStringLiteral("small")}}));
    QCOMPARE(otherRoomProps().value(QStringLiteral("board")).toString(), QStringLiteral("small"));
    QCOMPARE(errors.count(), 1);
}

// The window system events used above need a GUI application, which the guiless variant would not
// create.
QTEST_MAIN(tst_MultiplayerLoopback)
#include "tst_multiplayerloopback.moc"
