// The matchmaking server on 127.0.0.1 with bare protocol clients: rooms, random matching,
// relayed events and properties, places kept for suspended players, and its limits against
// clients that send too much or nonsense.
#include <matchmakingattack.h>
#include <matchmakingprobe.h>
#include <matchmakingserver.h>

#include <QtCore/qjsonarray.h>
#include <QtCore/qprocess.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// Most tests talk to a server object in their own thread, while the last three start the server
// program as a process. A probe queues what it receives: take() waits for a message of the given
// kind and removes it, has() only looks at what is there already. Requests that bring a player
// into a room are answered with "joined", and their refusals with "result" and a code.
class tst_MatchmakingServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void defaults();
    void createJoinAndRelay();
    void randomJoinUsesTheFilter();
    void lobbyListsRooms();
    void suspendedPlayerKeepsHisPlace();
    void suspendedPlaceExpires();
    void rejoinNeedsTheToken();
    void roomCountIsBounded();
    void roomSizeIsBounded_data();
    void roomSizeIsBounded();
    void garbageDropsOnlyItsSender_data();
    void garbageDropsOnlyItsSender();
    void oversizedMessageIsRefused();
    void program();
    void programRefusesBadOptions_data();
    void programRefusesBadOptions();
    void helpListsEveryLimit();

private:
    // A new server for each test and each data row, so rooms, players and limits start from the
    // defaults.
    std::unique_ptr<MatchmakingServer> m_server;
    // Null when the greeting fails, so the caller has to verify the pointer first.
    std::unique_ptr<MatchmakingProbe> greeted(const QString &name, int userId);
    // Two players in one room: the creator first.
    QString pairInRoom(MatchmakingProbe &first, MatchmakingProbe &second, int playerTtl = 10000);
};

void tst_MatchmakingServer::init()
{
    m_server.reset(new MatchmakingServer);
    QVERIFY(m_server->listen());
    // The tests are meant to stay on the loopback interface, and the probes connect to just this
    // address.
    QVERIFY(m_server->url().startsWith(QLatin1String("ws://127.0.0.1:")));
}

std::unique_ptr<MatchmakingProbe> tst_MatchmakingServer::greeted(const QString &name, int userId)
{
    auto probe = std::make_unique<MatchmakingProbe>();
    if (!probe->greet(m_server->url(), name, userId))
        return nullptr;
    return probe;
}

// Makes a room of exactly two places and fills it, so a third client finds it full unless a place
// is given up. Returns the room's name, or an empty string if the second player did not get in.
// The creator is actor number 1, the other number 2.
QString tst_MatchmakingServer::pairInRoom(MatchmakingProbe &first, MatchmakingProbe &second,
                                          int playerTtl)
{
    first.send(createRequest(2, {{QStringLiteral("C1"), 1}}, playerTtl));
    const QJsonObject created = first.take(QStringLiteral("joined"));
    const QString name = created.value(QStringLiteral("room"))
                                 .toObject()
                                 .value(QStringLiteral("name"))
                                 .toString();
    second.send(op("join", {{QStringLiteral("name"), name}}));
    const QJsonObject joined = second.take(QStringLiteral("joined"));
    // Also covers a refusal or a missing answer, as an empty object yields an empty list of
    // actors.
    if (joined.value(QStringLiteral("actors")).toArray().size() != 2)
        return QString();
    // Removed so that a test waiting for a later "actorJoined" does not get this one.
    first.take(QStringLiteral("actorJoined"));
    return name;
}

void tst_MatchmakingServer::defaults()
{
    // Checked both on the running server and as the constant, so the two cannot drift apart.
    QCOMPARE(m_server->keepTimeMs(), 10000);
    QCOMPARE(int(MatchmakingServer::DefaultKeepTimeMs), 10000);
    // A room asks for its keep time, at most the server's.
    auto player = greeted(QStringLiteral("A"), 1);
    QVERIFY(player);
    // Asks for 60000 ms, six times the server's keep time, and is given 10000. The request is cut
    // down to the limit and not refused.
    player->send(createRequest(2, {}, 60000));
    QCOMPARE(player->take(QStringLiteral("joined"))
                     .value(QStringLiteral("room"))
                     .toObject()
                     .value(QStringLiteral("playerTtl"))
                     .toInt(),
             10000);
}

// Follows two players through a whole game: an event, a change of player properties, a change of
// room properties, and both departures. User ids 11 and 22 differ from the actor numbers 1 and 2,
// so a message that mixed the two up would fail the checks.
void tst_MatchmakingServer::createJoinAndRelay()
{
    auto a = greeted(QStringLiteral("Anna"), 11);
    auto b = greeted(QStringLiteral("Ben"), 22);
    QVERIFY(a && b);
    const QString room = pairInRoom(*a, *b);
    QVERIFY(!room.isEmpty());
    QCOMPARE(m_server->roomCount(), 1);

    b->send(op("event",
               {{QStringLiteral("code"), 42},
                {QStringLiteral("data"), QJsonObject {{QStringLiteral("x"), 1}}}}));
    const QJsonObject event = a->take(QStringLiteral("event"));
    QCOMPARE(event.value(QStringLiteral("code")).toInt(), 42);
    // "from" is the sender's actor number, not his user id 22.
    QCOMPARE(event.value(QStringLiteral("from")).toInt(), 2);
    QCOMPARE(event.value(QStringLiteral("data")).toObject().value(QStringLiteral("x")).toInt(), 1);
    // Events go to the other players and are not echoed to their sender.
    QVERIFY(!b->has(QStringLiteral("event")));

    b->send(op("setActor",
               {{QStringLiteral("props"), QJsonObject {{QStringLiteral("ranking"), 1200}}}}));
    // Others are told only what changed, together with the number of the player it belongs to.
    const QJsonObject actorProps = a->take(QStringLiteral("actorProps"));
    QCOMPARE(actorProps.value(QStringLiteral("nr")).toInt(), 2);
    QCOMPARE(actorProps.value(QStringLiteral("changed"))
                     .toObject()
                     .value(QStringLiteral("ranking"))
                     .toInt(),
             1200);
    // The update named only "ranking", yet "oxgn", which holds the user id, is still there: new
    // properties are merged into the old ones and do not replace them.
    QCOMPARE(m_server->actors(room)
                     .at(1)
                     .toObject()
                     .value(QStringLiteral("props"))
                     .toObject()
                     .value(QStringLiteral("oxgn"))
                     .toInt(),
             22);

    // The player names himself leader, by user id and not by actor number. "by" in the relayed
    // message is his actor number, 1.
    a->send(op("setRoomProps",
               {{QStringLiteral("props"), QJsonObject {{QStringLiteral("leader"), 11}}}}));
    const QJsonObject props = b->take(QStringLiteral("roomProps"));
    QCOMPARE(props.value(QStringLiteral("by")).toInt(), 1);
    QCOMPARE(props.value(QStringLiteral("changed"))
                     .toObject()
                     .value(QStringLiteral("leader"))
                     .toInt(),
             11);

    // Without suspension the place is given up at once, and the other player is told so by
    // "suspended" false.
    b->send(op("leave", {{QStringLiteral("suspend"), false}}));
    QCOMPARE(b->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(), 0);
    const QJsonObject left = a->take(QStringLiteral("actorLeft"));
    QCOMPARE(left.value(QStringLiteral("nr")).toInt(), 2);
    QCOMPARE(left.value(QStringLiteral("suspended")).toBool(), false);
    // With "suspend" left out, this is a final departure too. It was the last player, so the room
    // goes with him.
    a->send(op("leave"));
    QCOMPARE(a->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(), 0);
    QCOMPARE(m_server->roomCount(), 0);
}

void tst_MatchmakingServer::randomJoinUsesTheFilter()
{
    auto a = greeted(QStringLiteral("A"), 1);
    auto b = greeted(QStringLiteral("B"), 2);
    QVERIFY(a && b);
    // Two of these properties are listed in the lobby; "secret" is not, though it is stored with
    // the room.
    a->send(createRequest(2,
                          {{QStringLiteral("C0"), 800},
                           {QStringLiteral("C1"), 1},
                           {QStringLiteral("secret"), 5}}));
    QVERIFY(!a->take(QStringLiteral("joined")).isEmpty());
    // Returns the refusal's code, 0 if the player got into a room, or -1 if no answer came at all.
    // The short wait for a "result" runs out on success, since that is announced with "joined".
    const auto joinRandom = [&](const QString &filter) {
        b->send(op("joinRandom",
                   {{QStringLiteral("filter"), filter},
                    {QStringLiteral("lobby"), QStringLiteral("LOBBY")}}));
        const QJsonObject result = b->take(QStringLiteral("result"), 300);
        if (!result.isEmpty())
            return result.value(QStringLiteral("code")).toInt();
        return b->take(QStringLiteral("joined")).isEmpty() ? -1 : 0;
    };
    // The room has C0 = 800, outside 900 to 1100, so the filter is valid but matches nothing.
    QCOMPARE(joinRandom(QStringLiteral("C1 = 1  AND C0 >= 900 AND C0 <= 1100")),
             int(MatchmakingServer::NoMatchFound));
    // An OR is not part of the accepted filter language. Such a filter, which would be true for
    // any room, is refused as invalid and not evaluated.
    QCOMPARE(joinRandom(QStringLiteral("C1 = 1 OR 1 = 1")), int(MatchmakingServer::InvalidFilter));
    // Only the properties listed in the lobby can be filtered on.
    QCOMPARE(joinRandom(QStringLiteral("secret = 5")), int(MatchmakingServer::NoMatchFound));
    // 800 lies between 700 and 900 and C1 fits as well. This case has to come last, because it
    // puts the player into the room and fills it.
    QCOMPARE(joinRandom(QStringLiteral("C1 = 1  AND C0 >= 700 AND C0 <= 900")), 0);
}

void tst_MatchmakingServer::lobbyListsRooms()
{
    auto watcher = greeted(QStringLiteral("W"), 9);
    auto a = greeted(QStringLiteral("A"), 1);
    QVERIFY(watcher && a);
    watcher->send(op("joinLobby",
                     {{QStringLiteral("lobby"), QStringLiteral("LOBBY")},
                      {QStringLiteral("type"), QStringLiteral("sql")}}));
    QCOMPARE(watcher->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(), 0);
    // Throws away what has been received up to now, so that the list taken below is about the room
    // made next.
    watcher->clear();
    // "hidden" is there to be left out: the lobby's entry for the room must show "C0" alone.
    a->send(createRequest(3, {{QStringLiteral("C0"), 800}, {QStringLiteral("hidden"), 1}}));
    const QJsonObject list = watcher->take(QStringLiteral("roomList"));
    const QJsonArray rooms = list.value(QStringLiteral("rooms")).toArray();
    QCOMPARE(rooms.size(), 1);
    const QJsonObject room = rooms.at(0).toObject();
    QCOMPARE(room.value(QStringLiteral("playerCount")).toInt(), 1);
    QCOMPARE(room.value(QStringLiteral("maxPlayers")).toInt(), 3);
    QCOMPARE(room.value(QStringLiteral("props")).toObject(),
             (QJsonObject {{QStringLiteral("C0"), 800}}));
    QCOMPARE(list.value(QStringLiteral("games")).toInt(), 1);
    // Watcher and creator are the two peers. The creator sits in his room, which leaves the
    // watcher as the only one counted in "masterPeers".
    QCOMPARE(list.value(QStringLiteral("peers")).toInt(), 2);
    QCOMPARE(list.value(QStringLiteral("masterPeers")).toInt(), 1);
}

void tst_MatchmakingServer::suspendedPlayerKeepsHisPlace()
{
    auto a = greeted(QStringLiteral("A"), 1);
    auto b = greeted(QStringLiteral("B"), 2);
    QVERIFY(a && b);
    const QString room = pairInRoom(*a, *b);
    QVERIFY(!room.isEmpty());
    b->clear();
    // The player leaves but asks for his place to be kept. The server goes on listing him as the
    // second actor, only no longer active.
    b->send(op("leave", {{QStringLiteral("suspend"), true}}));
    QCOMPARE(b->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(), 0);
    // The joined answer carried the rejoin token; ask again through a fresh connection.
    QVERIFY(m_server->actors(room).at(1).toObject().value(QStringLiteral("active")).toBool()
            == false);
    const QJsonObject left = a->take(QStringLiteral("actorLeft"));
    QCOMPARE(left.value(QStringLiteral("suspended")).toBool(), true);
    // Nobody else can take the kept place: the room of two is full.
    auto c = greeted(QStringLiteral("C"), 3);
    QVERIFY(c);
    c->send(op("join", {{QStringLiteral("name"), room}}));
    // One active and one suspended player already use up both places, so the newcomer is told that
    // the room is full.
    QCOMPARE(c->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(),
             int(MatchmakingServer::RoomFull));
}

void tst_MatchmakingServer::suspendedPlaceExpires()
{
    // Set before the room is made: the pair asks for 10000 ms, and the server's limit of 150 ms
    // cuts that down. Otherwise the place would outlast the wait for its expiry below.
    m_server->setKeepTimeMs(150);
    auto a = greeted(QStringLiteral("A"), 1);
    auto b = greeted(QStringLiteral("B"), 2);
    QVERIFY(a && b);
    const QString room = pairInRoom(*a, *b);
    // Ends the connection of actor number 2 from the server's side, without a leave request, as
    // when the network is lost.
    QVERIFY(m_server->dropActorConnection(room, 2));
    QCOMPARE(a->take(QStringLiteral("actorLeft")).value(QStringLiteral("suspended")).toBool(),
             true);
    // The same player leaves twice in the eyes of the others: first suspended, then for good once
    // the keep time is over. The wait of 3000 ms is generous compared with the 150 ms needed.
    const QJsonObject gone = a->take(QStringLiteral("actorLeft"), 3000);
    QCOMPARE(gone.value(QStringLiteral("nr")).toInt(), 2);
    QCOMPARE(gone.value(QStringLiteral("suspended")).toBool(), false);
    // The place is free again and only the creator is left.
    QCOMPARE(m_server->actors(room).size(), 1);
}

// A player who lost his connection may return to his place only with the token handed to him on
// joining. Knowing the room and the actor number is not enough.
void tst_MatchmakingServer::rejoinNeedsTheToken()
{
    auto a = greeted(QStringLiteral("A"), 1);
    auto b = std::make_unique<MatchmakingProbe>();
    QVERIFY(a && b->greet(m_server->url(), QStringLiteral("B"), 2));
    // The pair helper is not used here, since it takes the "joined" message from the queue, and
    // that is the message which carries the token.
    a->send(createRequest(2, {{QStringLiteral("C1"), 1}}));
    const QString room = a->take(QStringLiteral("joined"))
                                 .value(QStringLiteral("room"))
                                 .toObject()
                                 .value(QStringLiteral("name"))
                                 .toString();
    b->send(op("join", {{QStringLiteral("name"), room}}));
    const QString token
            = b->take(QStringLiteral("joined")).value(QStringLiteral("token")).toString();
    QVERIFY(!token.isEmpty());
    QVERIFY(m_server->dropActorConnection(room, 2));
    // The old connection must be seen to end first, so that what follows is a return to a place
    // that was left.
    QVERIFY(b->waitForClose());

    auto intruder = greeted(QStringLiteral("I"), 3);
    QVERIFY(intruder);
    // Room name and actor number are right and only the token is wrong, so the refusal can only be
    // about the token.
    intruder->send(op("rejoin",
                      {{QStringLiteral("name"), room},
                       {QStringLiteral("actorNr"), 2},
                       {QStringLiteral("token"), QStringLiteral("guess")}}));
    QCOMPARE(intruder->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(),
             int(MatchmakingServer::RejoinRefused));

    // A new connection of the same user, well within the default keep time of 10000 ms.
    auto back = greeted(QStringLiteral("B"), 2);
    QVERIFY(back);
    back->send(op("rejoin",
                  {{QStringLiteral("name"), room},
                   {QStringLiteral("actorNr"), 2},
                   {QStringLiteral("token"), token}}));
    const QJsonObject joined = back->take(QStringLiteral("joined"));
    // The player gets back his old number instead of the next free one. "for" tells the client
    // that this "joined" answers a rejoin.
    QCOMPARE(joined.value(QStringLiteral("actorNr")).toInt(), 2);
    QCOMPARE(joined.value(QStringLiteral("for")).toString(), QStringLiteral("rejoinRoom"));
    const QJsonObject again = a->take(QStringLiteral("actorJoined"));
    QCOMPARE(again.value(QStringLiteral("actor")).toObject().value(QStringLiteral("nr")).toInt(),
             2);
    QCOMPARE(again.value(QStringLiteral("actor"))
                     .toObject()
                     .value(QStringLiteral("active"))
                     .toBool(),
             true);
}

// Three clients ask for one room each where the whole server may hold two. As each has its own
// connection, the refusal cannot stem from several rooms made by one.
void tst_MatchmakingServer::roomCountIsBounded()
{
    m_server->setMaxRooms(2);
    // Keeps the clients connected until the checks are done, so their rooms still exist when the
    // third is refused and when the rooms are counted.
    std::vector<std::unique_ptr<MatchmakingProbe>> players;
    for (int i = 0; i < 3; ++i) {
        players.push_back(greeted(QStringLiteral("P"), i + 1));
        QVERIFY(players.back());
        players.back()->send(createRequest(2));
    }
    QVERIFY(!players[0]->take(QStringLiteral("joined")).isEmpty());
    QVERIFY(!players[1]->take(QStringLiteral("joined")).isEmpty());
    QCOMPARE(players[2]->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(),
             int(MatchmakingServer::TooManyRooms));
    QCOMPARE(m_server->roomCount(), 2);
}

// The test sets the limit to 4. The rows take the limit itself, one above it, and zero, which is
// refused with the same code as a size that is too large.
void tst_MatchmakingServer::roomSizeIsBounded_data()
{
    QTest::addColumn<int>("maxPlayers");
    QTest::addColumn<int>("code");
    QTest::newRow("largest allowed") << 4 << 0;
    QTest::newRow("too large") << 5 << int(MatchmakingServer::RoomSizeRefused);
    QTest::newRow("none") << 0 << int(MatchmakingServer::RoomSizeRefused);
}

void tst_MatchmakingServer::roomSizeIsBounded()
{
    QFETCH(int, maxPlayers);
    QFETCH(int, code);
    m_server->setMaxRoomSize(4);
    auto a = greeted(QStringLiteral("A"), 1);
    QVERIFY(a);
    a->send(createRequest(maxPlayers));
    // Code 0 is a marker in the table for success. No "result" is sent then, so the test waits for
    // "joined" instead.
    if (code == 0)
        QVERIFY(!a->take(QStringLiteral("joined")).isEmpty());
    else
        QCOMPARE(a->take(QStringLiteral("result")).value(QStringLiteral("code")).toInt(), code);
}

// The rows get further into the parsing one by one: text that is no JSON, JSON that is no object,
// an object with an unknown request, a known request with a field of the wrong type, and one that
// lacks a required field.
void tst_MatchmakingServer::garbageDropsOnlyItsSender_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("not json") << "\x01\x02 hello";
    QTest::newRow("json list") << "[1, 2]";
    QTest::newRow("unknown op") << "{\"op\": \"format\"}";
    QTest::newRow("wrong field type") << "{\"op\": \"event\", \"code\": \"x\"}";
    QTest::newRow("create without size") << "{\"op\": \"create\", \"name\": \"\"}";
}

void tst_MatchmakingServer::garbageDropsOnlyItsSender()
{
    QFETCH(QString, text);
    auto a = greeted(QStringLiteral("A"), 1);
    auto b = greeted(QStringLiteral("B"), 2);
    QVERIFY(a && b);
    const QString room = pairInRoom(*a, *b);
    QVERIFY(!room.isEmpty());
    QSignalSpy dropped(m_server.get(), &MatchmakingServer::clientDropped);
    // Sent as raw text, since op() would build a well-formed message.
    b->sendText(text);
    QVERIFY(b->waitForClose());
    // Exactly one client is dropped, the sender; the other player in the same room keeps his
    // connection.
    QCOMPARE(dropped.count(), 1);
    // The garbage sender loses his place at once; the other player goes on.
    QCOMPARE(a->take(QStringLiteral("actorLeft")).value(QStringLiteral("suspended")).toBool(),
             false);
    QVERIFY(a->isOpen());
    auto c = greeted(QStringLiteral("C"), 3);
    QVERIFY(c);
    // Joining a room of two works only because the dropped player's place was freed and not kept.
    c->send(op("join", {{QStringLiteral("name"), room}}));
    QVERIFY(!c->take(QStringLiteral("joined")).isEmpty());
    c->send(op("event", {{QStringLiteral("code"), 7}}));
    // The newcomer has number 3 although number 2 is free, so a number is not given to another
    // player within a room.
    QCOMPARE(a->take(QStringLiteral("event")).value(QStringLiteral("from")).toInt(), 3);
}

void tst_MatchmakingServer::oversizedMessageIsRefused()
{
    // Large enough for the greeting and the making of the room, while the event below carries four
    // times as much data.
    m_server->setMaxMessageBytes(1024);
    auto a = greeted(QStringLiteral("A"), 1);
    auto b = greeted(QStringLiteral("B"), 2);
    QVERIFY(a && b);
    const QString room = pairInRoom(*a, *b);
    b->send(op("event",
               {{QStringLiteral("code"), 1},
                {QStringLiteral("data"), QString(4096, QLatin1Char('x'))}}));
    // The sender loses his connection over the message; it is not merely skipped.
    QVERIFY(b->waitForClose());
    QVERIFY(!a->has(QStringLiteral("event")));
    a->send(op("event",
               {{QStringLiteral("code"), 1}, {QStringLiteral("data"), QStringLiteral("small")}}));
    QVERIFY(a->isOpen());
    // Both players are still listed: the place of the one who was cut off is kept for now, unlike
    // that of a sender of garbage.
    QCOMPARE(m_server->actors(room).size(), 2);
}

// Runs the real program to check that its options reach the server and that it reports its address
// in the form that other programs can read.
void tst_MatchmakingServer::program()
{
    QProcess server;
    // Port 0 lets the system choose a free port, so the test does not clash with anything else
    // running. The path is a string literal defined by the build.
    server.start(QStringLiteral(MATCHMAKING_SERVER_PROGRAM),
                 {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--keep-ms"),
                  QStringLiteral("500")});
    QVERIFY(server.waitForStarted(5000));
    QVERIFY(server.waitForReadyRead(5000));
    const QString line = QString::fromUtf8(server.readLine()).trimmed();
    QVERIFY2(
            line.startsWith(QLatin1String("zento-matchmaking-server listening on ws://127.0.0.1:")),
            qPrintable(line));
    MatchmakingProbe probe;
    // The last word of the line is the address, and with port 0 it is the only place where the
    // chosen port can be learned.
    QVERIFY(probe.greet(line.section(QLatin1Char(' '), -1), QStringLiteral("A"), 1));
    // Asks for 60000 ms and is given 500, which shows that --keep-ms took effect in place of the
    // default 10000.
    probe.send(createRequest(2, {}, 60000));
    QCOMPARE(probe.take(QStringLiteral("joined"))
                     .value(QStringLiteral("room"))
                     .toObject()
                     .value(QStringLiteral("playerTtl"))
                     .toInt(),
             500);
    server.terminate();
    // Waiting for the end keeps the process from outliving the test.
    QVERIFY(server.waitForFinished(5000));
}

// The rows hold values out of range, such as a port above 65535 or a size of zero, and values of
// the wrong kind: a host that is no address and a quota that is no number.
void tst_MatchmakingServer::programRefusesBadOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("port") << QStringList {QStringLiteral("--port"), QStringLiteral("70000")};
    QTest::newRow("host") << QStringList {QStringLiteral("--host"), QStringLiteral("nowhere")};
    QTest::newRow("room size") << QStringList {QStringLiteral("--max-room-size"),
                                               QStringLiteral("0")};
    QTest::newRow("output cap") << QStringList {QStringLiteral("--max-output-bytes"),
                                                QStringLiteral("100")};
    QTest::newRow("greeting time-out")
            << QStringList {QStringLiteral("--greeting-timeout-ms"), QStringLiteral("0")};
    QTest::newRow("room quota") << QStringList {QStringLiteral("--max-rooms-per-connection"),
                                                QStringLiteral("none")};
}

void tst_MatchmakingServer::programRefusesBadOptions()
{
    QFETCH(QStringList, arguments);
    QProcess server;
    server.start(QStringLiteral(MATCHMAKING_SERVER_PROGRAM), arguments);
    // A program that accepted the option would start serving and not end, so this wait would fail
    // before the exit code is looked at.
    QVERIFY(server.waitForFinished(5000));
    QCOMPARE(server.exitCode(), 2);
}

void tst_MatchmakingServer::helpListsEveryLimit()
{
    QProcess server;
    server.start(QStringLiteral(MATCHMAKING_SERVER_PROGRAM), {QStringLiteral("--help")});
    QVERIFY(server.waitForFinished(5000));
    const QString help = QString::fromUtf8(server.readAllStandardOutput());
    // The space after each name matters: without it "--max-rooms" would also be found inside
    // "--max-rooms-per-app", and a missing entry would go unnoticed.
    const char *const limits[] = {"--max-rooms ",
                                  "--max-rooms-per-app ",
                                  "--max-rooms-per-address ",
                                  "--max-rooms-per-connection ",
                                  "--max-room-size ",
                                  "--max-room-props-bytes ",
                                  "--max-listed-bytes ",
                                  "--max-player-props-bytes ",
                                  "--max-message-bytes ",
                                  "--max-output-bytes ",
                                  "--greeting-timeout-ms ",
                                  "--lobby-interval-ms ",
                                  "--keep-ms "};
    // The name of the option is passed as the message, so a failure says which one the help lacks.
    for (const char *limit : limits)
        QVERIFY2(help.contains(QLatin1String(limit)), limit);
    // 1048576 is 1024 * 1024. Finding it shows that the help states defaults as plain numbers next
    // to the options.
    QVERIFY(help.contains(QLatin1String("(default 1048576)")));
}

// No display is needed for this main(), but an event loop is: both the sockets and the server
// objects depend on it.
QTEST_GUILESS_MAIN(tst_MatchmakingServer)
#include "tst_matchmakingserver.moc"
