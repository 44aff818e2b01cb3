// What one client of the matchmaking server may make it hold or do: lobby lists coalesced,
// output to a client that does not read capped, room quotas, time-outs for silent
// connections, the size of properties, and who may enter and change a room.
#include <matchmakingattack.h>
#include <matchmakingprobe.h>
#include <matchmakingserver.h>

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// Gives -1 for an empty message, because a missing "code" would read as 0, which is the code of
// success. A request that never got its answer therefore cannot pass a comparison with 0.
int codeOf(const QJsonObject &message)
{
    return message.isEmpty() ? -1 : message.value(QStringLiteral("code")).toInt();
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data supplies the rows
// for its namesake. Server and probes live in one thread, so a request is only worked on while the
// event loop runs, as it does inside waits such as QTRY_COMPARE or QTest::qWait. Limits are set on
// the server before the step that should run into them.
class tst_MatchmakingLimits : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void lobbyListsAreCoalesced();
    void clientThatDoesNotReadIsDropped();
    void roomQuotas_data();
    void roomQuotas();
    void silentConnectionsAreClosed();
    void propertySizes_data();
    void propertySizes();
    void privateRoomLetsInOnlyTheInvited();
    void onlyTheLeaderChangesTheRoom_data();
    void onlyTheLeaderChangesTheRoom();
    void leadershipPassesToTheLowestActiveId();
    void userIdIsFixedInARoom();

private:
    // Connects a client and names it after its user id, so 3 becomes "P3". The result is null when
    // the greeting fails; callers check it before they use it.
    std::unique_ptr<MatchmakingProbe> greeted(int userId, const QString &app = "test-app");
    // A room of the first player that the second joined.
    QString pair(MatchmakingProbe &first, MatchmakingProbe &second, const QJsonObject &props = {});

    // Replaced by init(), so limits set in one test or data row do not carry over to the next.
    // Probes and spies are locals of the tests and are gone before the server is replaced.
    std::unique_ptr<MatchmakingServer> m_server;
};

// Runs before each test function and also before each row of a data-driven one. If listening fails
// here, Qt Test does not go on to the test itself.
void tst_MatchmakingLimits::init()
{
    m_server.reset(new MatchmakingServer);
    QVERIFY(m_server->listen());
}

std::unique_ptr<MatchmakingProbe> tst_MatchmakingLimits::greeted(int userId, const QString &app)
{
    auto probe = std::make_unique<MatchmakingProbe>();
    // QVERIFY leaves a function with a bare return, which does not compile in one that returns a
    // value. The failure is passed on as a null pointer for the caller to verify.
    if (!probe->greet(m_server->url(), QStringLiteral("P%1").arg(userId), userId, app))
        return nullptr;
    return probe;
}

// Returns the room's name, or an empty string if the second player did not get in. The first
// player becomes actor number 1 and the second number 2, which later checks of "by" and "nr" rely
// on.
QString tst_MatchmakingLimits::pair(MatchmakingProbe &first, MatchmakingProbe &second,
                                    const QJsonObject &props)
{
    // Four places for two players leave room for a third client. Tests that send one in can then
    // tell a refusal for their own reason from one for a full room.
    first.send(createRequest(4, props));
    const QString name = first.take(QStringLiteral("joined"))
                                 .value(QStringLiteral("room"))
                                 .toObject()
                                 .value(QStringLiteral("name"))
                                 .toString();
    second.send(op("join", {{QStringLiteral("name"), name}}));
    if (second.take(QStringLiteral("joined")).isEmpty())
        return QString();
    // Takes the news of the second player off the first one's queue. Otherwise a test that later
    // waits for a third player's "actorJoined" would be satisfied by this old message.
    first.take(QStringLiteral("actorJoined"));
    return name;
}

// Twenty changes in quick succession reach a lobby member as a list or two, the last one right.
void tst_MatchmakingLimits::lobbyListsAreCoalesced()
{
    // The interval has to be longer than the burst of changes below takes, or more lists would be
    // due and the bound of three would not hold.
    m_server->setLobbyIntervalMs(300);
    // One connection makes all ten rooms, and rooms left suspended still count against it, so its
    // quota must allow ten.
    m_server->setMaxRoomsPerConnection(10);
    auto watcher = greeted(1);
    auto maker = greeted(2);
    QVERIFY(watcher && maker);
    int lists = 0;
    QJsonObject last;
    // Connected before the lobby is joined, so that the very first list is counted too.
    connect(watcher.get(), &MatchmakingProbe::received, this, [&](const QJsonObject &message) {
        if (message.value(QStringLiteral("op")) == QLatin1String("roomList")) {
            ++lists;
            last = message;
        }
    });
    watcher->send(op("joinLobby", {{QStringLiteral("lobby"), QStringLiteral("LOBBY")}}));
    QCOMPARE(codeOf(watcher->take(QStringLiteral("result"))), 0);
    // The list sent on joining is awaited before the burst starts. It makes up one of the three
    // lists allowed at the end.
    QTRY_COMPARE(lists, 1);
    // Ten rooms made and ten departures are the twenty changes. The answers are not awaited, which
    // keeps the changes close together.
    for (int i = 0; i < 10; ++i) {
        maker->send(createRequest(2, {{QStringLiteral("C0"), i}}));
        // A suspended departure keeps the player's place and with it the room. After a plain leave
        // the room would be empty and gone, and the list could not reach ten.
        maker->send(op("leave", {{QStringLiteral("suspend"), true}}));
    }
    QTRY_COMPARE(last.value(QStringLiteral("rooms")).toArray().size(), 10);
    // Waits longer than the interval of 300 ms, so that a list still held back arrives before the
    // lists are counted.
    QTest::qWait(400);
    // One list from joining plus at most two for the burst. Without coalescing, twenty changes
    // could bring some twenty lists.
    QVERIFY2(lists <= 3, qPrintable(QString::number(lists)));
    QCOMPARE(last.value(QStringLiteral("games")).toInt(), 10);
}

// Floods a room in which one player never reads, until the server drops him for the output it has
// to hold, and then checks that the two players who do read were not harmed.
void tst_MatchmakingLimits::clientThatDoesNotReadIsDropped()
{
    // At 1000 characters of data an event, the cap of 262144 bytes is reached after about 260
    // events. The system's socket buffers take some output first, so the flood below has to be
    // allowed to run much longer.
    m_server->setMaxOutputBytes(256 * 1024);
    auto sender = greeted(1);
    auto reader = greeted(2);
    QVERIFY(sender && reader);
    const QString room = pair(*sender, *reader);
    QVERIFY(!room.isEmpty());
    RawWebSocket stalled(RawWebSocket::NeverReads);
    QVERIFY(stalled.connectTo(m_server->port()));
    QVERIFY(stalled.handshake());
    stalled.greet(QStringLiteral("test-app"), 3);
    stalled.send(op("join", {{QStringLiteral("name"), room}}));
    // The flood may only begin once the stalled client is in the room, since events are relayed to
    // the players of a room. He is the third to come in and so has number 3.
    QVERIFY(!sender->take(QStringLiteral("actorJoined")).isEmpty());
    QSignalSpy dropped(m_server.get(), &MatchmakingServer::clientDropped);
    int received = 0;
    connect(reader.get(), &MatchmakingProbe::received, this, [&](const QJsonObject &message) {
        received += message.value(QStringLiteral("op")) == QLatin1String("event") ? 1 : 0;
        // Empties the probe on each message, as the flood can bring it thousands of events that
        // nobody takes.
        reader->clear();
    });
    const QJsonObject event = op("event",
                                 {{QStringLiteral("code"), 1},
                                  {QStringLiteral("data"), QString(1000, QLatin1Char('d'))}});
    // Server and players share this thread: the sender lets the others work between events.
    for (int i = 0; i < 20000 && dropped.isEmpty(); ++i) {
        sender->send(event);
        QCoreApplication::processEvents();
    }
    QTRY_VERIFY(!dropped.isEmpty());
    // Leaves time for a second drop to show itself. Exactly one is expected, so neither the sender
    // nor the reading player may be cut off by the same flood.
    QTest::qWait(100);
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.at(0).at(0).toString(), QStringLiteral("output over the cap"));
    // The lost player's place is kept as for a lost network; the others go on.
    const QJsonObject left = sender->take(QStringLiteral("actorLeft"));
    // Number 3 is the stalled client, and "suspended" true means that his place is held for a
    // return. A sender of garbage, in contrast, loses his place at once.
    QCOMPARE(left.value(QStringLiteral("nr")).toInt(), 3);
    QCOMPARE(left.value(QStringLiteral("suspended")).toBool(), true);
    QVERIFY(sender->isOpen() && reader->isOpen());
    sender->send(op("event", {{QStringLiteral("code"), 2}}));
    QTRY_VERIFY(received > 0);
}

void tst_MatchmakingLimits::roomQuotas_data()
{
    QTest::addColumn<int>("perConnection");
    QTest::addColumn<int>("perAddress");
    QTest::addColumn<int>("perApp");
    QTest::addColumn<int>("connections");
    QTest::addColumn<QString>("refusal");
    // In each row only the quota under test is within reach, the others being 100 or not yet used
    // up. All three refusals carry the same code, so the text is what tells which quota was hit.
    QTest::newRow("per connection")
            << 2 << 100 << 100 << 1 << "Too many rooms from this connection";
    QTest::newRow("per address") << 2 << 3 << 100 << 2 << "Too many rooms from this address";
    QTest::newRow("per application") << 2 << 100 << 3 << 2 << "Too many rooms of this application";
}

// Rooms made and left suspended count until they are gone; the quota refuses the next one,
// and another application (and, for the first row, another connection) is still served.
void tst_MatchmakingLimits::roomQuotas()
{
    QFETCH(int, perConnection);
    QFETCH(int, perAddress);
    QFETCH(int, perApp);
    QFETCH(int, connections);
    QFETCH(QString, refusal);
    // The three quotas are set together for each row, so the outcome does not depend on the
    // server's defaults.
    m_server->setMaxRoomsPerConnection(perConnection);
    m_server->setMaxRoomsPerAddress(perAddress);
    m_server->setMaxRoomsPerApp(perApp);
    // Holds the probes until the end of the test. A probe local to the loop would be destroyed,
    // and its connection lost, before the next maker starts.
    std::vector<std::unique_ptr<MatchmakingProbe>> makers;
    int made = 0;
    QJsonObject refused;
    for (int c = 0; c < connections && refused.isEmpty(); ++c) {
        makers.push_back(greeted(10 + c));
        QVERIFY(makers.back());
        // Each connection makes as many as it may; the last one tries one more.
        const int attempts = perConnection + (c == connections - 1 ? 1 : 0);
        for (int i = 0; i < attempts; ++i) {
            makers.back()->send(createRequest(2));
            // A room that was made is announced with "joined", and only a refusal comes as
            // "result". An empty answer after this short wait therefore counts as success.
            const QJsonObject result = makers.back()->take(QStringLiteral("result"), 300);
            if (!result.isEmpty()) {
                refused = result;
                break;
            }
            ++made;
            makers.back()->send(op("leave", {{QStringLiteral("suspend"), true}}));
            // Takes the answer to the leave off the queue. Left there, it would be read in the
            // next round as the answer to the create request, and a made room would look refused.
            QCOMPARE(codeOf(makers.back()->take(QStringLiteral("result"))), 0);
        }
    }
    QCOMPARE(codeOf(refused), int(MatchmakingServer::TooManyRooms));
    QCOMPARE(refused.value(QStringLiteral("message")).toString(), refusal);
    // The smallest limit decides: 2 * 1 = 2 rooms in the first row; in the other two, 2 * 2 = 4
    // would be allowed by connection but the quota of 3 stops the second connection after one
    // room.
    QCOMPARE(made, qMin(perConnection * connections, qMin(perAddress, perApp)));
    auto other = greeted(99, QStringLiteral("other-app"));
    QVERIFY(other);
    other->send(createRequest(2));
    // In the address row 3 rooms were made under a quota of 3, so the client of another
    // application is refused as well: it comes from the same address. In the other rows the
    // address quota is 100 and the room is granted.
    if (perAddress > made)
        QVERIFY(!other->take(QStringLiteral("joined")).isEmpty());
    else
        QCOMPARE(codeOf(other->take(QStringLiteral("result"))),
                 int(MatchmakingServer::TooManyRooms));
}

// A bare TCP connection, a handshake that never ends and a socket that never says hello are
// closed after the greeting time-out; a greeted client stays.
void tst_MatchmakingLimits::silentConnectionsAreClosed()
{
    // Short enough for a test, and set before the three silent connections are opened.
    m_server->setGreetingTimeoutMs(300);
    auto honest = greeted(1);
    QVERIFY(honest);
    QTcpSocket bare;
    bare.connectToHost(QHostAddress::LocalHost, m_server->port());
    QVERIFY(bare.waitForConnected(5000));
    RawWebSocket halfway(RawWebSocket::Discards);
    QVERIFY(halfway.connectTo(m_server->port()));
    // The blank line that ends an HTTP request header is left out, so the server goes on waiting
    // for the rest of the handshake.
    halfway.writeRaw("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    RawWebSocket mute(RawWebSocket::Discards);
    QVERIFY(mute.connectTo(m_server->port()));
    QVERIFY(mute.handshake());
    // The spy has to be in place before the first time-out is handled, or fewer than three drops
    // would be counted.
    QSignalSpy dropped(m_server.get(), &MatchmakingServer::clientDropped);
    // The wait is far longer than the 300 ms time-out, so that a busy machine does not fail the
    // test. All three sockets must be closed, each having stopped at a different stage of
    // connecting.
    QTRY_VERIFY_WITH_TIMEOUT(bare.state() == QAbstractSocket::UnconnectedState && !halfway.isOpen()
                                     && !mute.isOpen(),
                             20000);
    QCOMPARE(dropped.count(), 3);
    QCOMPARE(m_server->clientCount(), 1);
    // Another wait longer than the greeting time-out. The greeted client has been silent all this
    // while and must still be able to make a room.
    QTest::qWait(400);
    QVERIFY(honest->isOpen());
    honest->send(createRequest(2));
    QVERIFY(!honest->take(QStringLiteral("joined")).isEmpty());
}

// "what" picks the branch of the test, and "refusedFor" is the request name the server puts into
// the refusal. The last two rows share "createRoom" but run into different caps: the whole of the
// room's properties, and the part listed in the lobby.
void tst_MatchmakingLimits::propertySizes_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("refusedFor");
    QTest::newRow("room properties") << "room"
                                     << "setRoomProps";
    QTest::newRow("player properties") << "player"
                                       << "setActor";
    QTest::newRow("new room") << "create"
                              << "createRoom";
    QTest::newRow("lobby entry") << "listed"
                                 << "createRoom";
}

// An update that would make a room or a player larger than its cap is refused whole, with an
// error that names the request; what was there stays, and the others hear of nothing.
void tst_MatchmakingLimits::propertySizes()
{
    QFETCH(QString, what);
    QFETCH(QString, refusedFor);
    // Three separate caps, chosen so that each branch can exceed one and stay within the others
    // that apply to it.
    m_server->setMaxRoomPropsBytes(2048);
    m_server->setMaxPlayerPropsBytes(512);
    m_server->setMaxListedBytes(256);
    auto a = greeted(1);
    auto b = greeted(2);
    QVERIFY(a && b);
    const QString room = pair(*a, *b, {{QStringLiteral("kept"), 1}});
    QVERIFY(!room.isEmpty());
    // Fits into the room's 2048 bytes, but leaves only about 500 for anything else.
    const QString big(1500, QLatin1Char('x'));
    // Builds properties whose size grows with the count. As compact JSON, 30 keys take 311 bytes,
    // 60 take 641, 100 take 1081 and 300 take 3681.
    const auto manyKeys = [](int count) {
        QJsonObject props;
        for (int i = 0; i < count; ++i)
            props.insert(QStringLiteral("key%1").arg(i), i);
        return props;
    };
    auto c = greeted(3);
    QVERIFY(c);
    QJsonObject refusal;
    if (what == QLatin1String("room")) {
        a->send(op("setRoomProps", {{QStringLiteral("props"), QJsonObject {{"s1", big}}}}));
        QCOMPARE(b->take(QStringLiteral("roomProps")).value(QStringLiteral("by")).toInt(), 1);
        // 100 keys alone would fit into 2048 bytes, but not on top of the 1500 characters already
        // stored. The refusal shows that the cap holds for the merged properties and not just for
        // one update.
        a->send(op("setRoomProps", {{QStringLiteral("props"), manyKeys(100)}}));
        refusal = a->take(QStringLiteral("error"));
        // The error carries the room as the server has it. An exact comparison shows that none of
        // the hundred keys was taken over.
        QCOMPARE(refusal.value(QStringLiteral("room")).toObject().value("props").toObject(),
                 (QJsonObject {{"kept", 1}, {"s1", big}}));
    } else if (what == QLatin1String("player")) {
        b->send(op("setActor", {{QStringLiteral("props"), manyKeys(30)}}));
        // The first 30 keys stay under the cap of 512 bytes and are passed on. Taking the message
        // here also clears the way for the later check that no further "actorProps" came.
        QVERIFY(!a->take(QStringLiteral("actorProps")).isEmpty());
        b->send(op("setActor", {{QStringLiteral("props"), manyKeys(60)}}));
        refusal = b->take(QStringLiteral("error"));
    } else if (what == QLatin1String("create")) {
        c->send(createRequest(2, manyKeys(300)));
        refusal = c->take(QStringLiteral("result"));
    } else {
        // 300 characters are well within the 2048 bytes of a room, but "C0" is listed in the
        // lobby, where the cap is 256.
        c->send(createRequest(2, {{QStringLiteral("C0"), big.left(300)}}));
        refusal = c->take(QStringLiteral("result"));
    }
    QCOMPARE(codeOf(refusal), int(MatchmakingServer::PropertiesTooLarge));
    QCOMPARE(refusal.value(QStringLiteral("for")).toString(), refusedFor);
    // Gives a wrongly relayed change time to arrive, as a message that is merely late would also
    // seem absent.
    QTest::qWait(100);
    QVERIFY(!a->has(QStringLiteral("actorProps")) && !b->has(QStringLiteral("roomProps")));
    // Whoever comes in gets the room whole, and small.
    c->send(op("join", {{QStringLiteral("name"), room}}));
    const QJsonObject joined = c->take(QStringLiteral("joined"));
    QVERIFY(!joined.isEmpty());
    // The bound is 4608 bytes: the room's cap, the caps of three players, and 1024 for the rest of
    // the message.
    QVERIFY(QJsonDocument(joined).toJson(QJsonDocument::Compact).size() < 2048 + 3 * 512 + 1024);
    QVERIFY(a->isOpen() && b->isOpen());
}

// A room for invited friends only ("anonymousPlayers" false) is not entered by name or at
// random by anybody else, though the lobby lists it.
void tst_MatchmakingLimits::privateRoomLetsInOnlyTheInvited()
{
    auto leader = greeted(1);
    auto friendOf = greeted(2);
    auto stranger = greeted(3);
    QVERIFY(leader && friendOf && stranger);
    // "C1" is set so that the stranger's random search below would match this room. Finding
    // nothing is then due to the room being private and not to the filter.
    leader->send(createRequest(
            4, {{QStringLiteral("anonymousPlayers"), false}, {QStringLiteral("C1"), 0}}, 10000,
            QStringLiteral("friends")));
    QVERIFY(!leader->take(QStringLiteral("joined")).isEmpty());
    leader->send(op("setRoomProps",
                    {{QStringLiteral("props"),
                      QJsonObject {{QStringLiteral("invited"),
                                    QJsonArray {QJsonObject {{QStringLiteral("name"), "F"},
                                                             {QStringLiteral("userId"), 2}}}}}}}));
    // The leader gets no answer he could wait for here, and the stranger uses another connection.
    // The pause lets the invitation take effect before anybody tries the door.
    QTest::qWait(50);
    stranger->send(op("join", {{QStringLiteral("name"), QStringLiteral("friends")}}));
    // By name the stranger is told that he is not invited; the random search only reports that
    // nothing matched.
    QCOMPARE(codeOf(stranger->take(QStringLiteral("result"))), int(MatchmakingServer::NotInvited));
    stranger->send(op("joinRandom",
                      {{QStringLiteral("filter"), QStringLiteral("C1 = 0")},
                       {QStringLiteral("lobby"), QStringLiteral("LOBBY")}}));
    QCOMPARE(codeOf(stranger->take(QStringLiteral("result"))),
             int(MatchmakingServer::NoMatchFound));
    friendOf->send(op("join", {{QStringLiteral("name"), QStringLiteral("friends")}}));
    QVERIFY(!friendOf->take(QStringLiteral("joined")).isEmpty());
    // Leader and friend only: the refused attempts left no place behind.
    QCOMPARE(m_server->actors(QStringLiteral("friends")).size(), 2);
}

// Each row is a complete request, sent first by the second player and then unchanged by the
// leader. The values differ from the room's state at that time, so a change wrongly let through
// would show in the comparison.
void tst_MatchmakingLimits::onlyTheLeaderChangesTheRoom_data()
{
    QTest::addColumn<QJsonObject>("request");
    const auto props = [](const char *name, const QJsonValue &value) {
        return op("setRoomProps", {{QStringLiteral("props"), QJsonObject {{name, value}}}});
    };
    QTest::newRow("leader") << props("leader", 2);
    QTest::newRow("invited emptied") << props("invited", QJsonArray());
    QTest::newRow("game started") << props("gameStarted", true);
    QTest::newRow("slot ids") << props("allPlayerIdsIncludingAutoOnServer", QJsonArray {2, -2});
    QTest::newRow("listed in the lobby") << props("C1", 0);
    QTest::newRow("room closed") << op("setOpen", {{QStringLiteral("open"), false}});
}

// The second player tries what only the leader may do: refused, the room unchanged, and the
// leader then does it himself.
void tst_MatchmakingLimits::onlyTheLeaderChangesTheRoom()
{
    QFETCH(QJsonObject, request);
    auto leader = greeted(1);
    auto other = greeted(2);
    QVERIFY(leader && other);
    // The second player is not on this list and still gets in, because "anonymousPlayers" is not
    // set to false. The list is not empty, so that the row which empties it has something to
    // change.
    const QJsonObject initial {
            {QStringLiteral("C1"), 1},
            {QStringLiteral("invited"), QJsonArray {QJsonObject {{QStringLiteral("userId"), 5}}}}};
    const QString room = pair(*leader, *other, initial);
    QVERIFY(!room.isEmpty());
    leader->send(op("setRoomProps",
                    {{QStringLiteral("props"), QJsonObject {{QStringLiteral("leader"), 1}}}}));
    // Waiting until the other player has heard of it makes sure that the leader is set before his
    // own requests are sent.
    QVERIFY(!other->take(QStringLiteral("roomProps")).isEmpty());
    // Game properties of the project are anybody's.
    other->send(op("setRoomProps",
                   {{QStringLiteral("props"), QJsonObject {{QStringLiteral("board"), 7}}}}));
    QVERIFY(!leader->take(QStringLiteral("roomProps")).isEmpty());

    other->send(request);
    const QJsonObject error = other->take(QStringLiteral("error"));
    QCOMPARE(codeOf(error), int(MatchmakingServer::NotAllowed));
    const QJsonObject kept = error.value(QStringLiteral("room")).toObject();
    QCOMPARE(kept.value(QStringLiteral("open")).toBool(), true);
    // Compared as a whole, so a property added by the refused request would be noticed just like
    // one that was altered.
    QCOMPARE(kept.value(QStringLiteral("props")).toObject(),
             (QJsonObject {{QStringLiteral("C1"), 1},
                           {QStringLiteral("invited"), initial.value(QStringLiteral("invited"))},
                           {QStringLiteral("leader"), 1},
                           {QStringLiteral("board"), 7}}));
    QTest::qWait(50);
    QVERIFY(!leader->has(QStringLiteral("roomProps")) && !leader->has(QStringLiteral("roomOpen")));

    leader->send(request);
    // Opening or closing a room is announced with a message of its own; the other requests here
    // change properties.
    const QString change = request.value(QStringLiteral("op")) == QLatin1String("setOpen")
            ? QStringLiteral("roomOpen")
            : QStringLiteral("roomProps");
    QVERIFY(!other->take(change).isEmpty());
    QVERIFY(!leader->has(QStringLiteral("error")));
}

// When the leader is gone the active player with the lowest user id takes over, and only he.
void tst_MatchmakingLimits::leadershipPassesToTheLowestActiveId()
{
    // The ids are chosen so that another player's id, 2, is lower than the leader's 5. The test
    // can thus show that a low id gives no rights while the leader is present.
    auto leader = greeted(5);
    auto low = greeted(2);
    auto high = greeted(7);
    QVERIFY(leader && low && high);
    leader->send(createRequest(4, {}, 10000, QStringLiteral("lead")));
    QVERIFY(!leader->take(QStringLiteral("joined")).isEmpty());
    leader->send(op("setRoomProps",
                    {{QStringLiteral("props"), QJsonObject {{QStringLiteral("leader"), 5}}}}));
    for (MatchmakingProbe *player : {low.get(), high.get()}) {
        player->send(op("join", {{QStringLiteral("name"), QStringLiteral("lead")}}));
        QVERIFY(!player->take(QStringLiteral("joined")).isEmpty());
    }
    // While the leader is there, the lowest id is nobody special.
    low->send(op("setRoomProps",
                 {{QStringLiteral("props"), QJsonObject {{QStringLiteral("leader"), 2}}}}));
    QCOMPARE(codeOf(low->take(QStringLiteral("error"))), int(MatchmakingServer::NotAllowed));
    leader->send(op("leave"));
    // The answer is awaited so that the leader is surely gone before the others try to take over.
    QCOMPARE(codeOf(leader->take(QStringLiteral("result"))), 0);
    // The player with the higher id has to try first, while the room still names the departed
    // leader. Once the other had taken over, a refusal would prove nothing about who may succeed.
    high->send(op("setRoomProps",
                  {{QStringLiteral("props"), QJsonObject {{QStringLiteral("leader"), 7}}}}));
    QCOMPARE(codeOf(high->take(QStringLiteral("error"))), int(MatchmakingServer::NotAllowed));
    low->send(op("setRoomProps",
                 {{QStringLiteral("props"), QJsonObject {{QStringLiteral("leader"), 2}}}}));
    // "by" is the actor number. The new leader joined second, so here it happens to equal his user
    // id.
    QCOMPARE(high->take(QStringLiteral("roomProps")).value(QStringLiteral("by")).toInt(), 2);
    QVERIFY(!low->has(QStringLiteral("error")));
}

// A player cannot take another's user id in a room, neither by changing his own there nor by
// coming in with it.
void tst_MatchmakingLimits::userIdIsFixedInARoom()
{
    auto a = greeted(1);
    auto b = greeted(2);
    QVERIFY(a && b);
    const QString room = pair(*a, *b);
    QVERIFY(!room.isEmpty());
    // "oxgn" holds the user id the player greeted with, here 2. He tries to turn it into that of
    // player 1.
    b->send(op("setActor", {{QStringLiteral("props"), QJsonObject {{QStringLiteral("oxgn"), 1}}}}));
    QCOMPARE(codeOf(b->take(QStringLiteral("error"))), int(MatchmakingServer::NotAllowed));
    QCOMPARE(
            m_server->actors(room).at(1).toObject().value("props").toObject().value("oxgn").toInt(),
            2);
    // His other properties are his to change.
    b->send(op("setActor",
               {{QStringLiteral("props"), QJsonObject {{QStringLiteral("ranking"), 1200}}}}));
    QVERIFY(!a->take(QStringLiteral("actorProps")).isEmpty());
    // Greeting with an id that is already in use is accepted; the refusal comes only on entering
    // the room where that id is present. The room has free places, so it is not refused for being
    // full.
    auto twin = greeted(1);
    QVERIFY(twin);
    twin->send(op("join", {{QStringLiteral("name"), room}}));
    QCOMPARE(codeOf(twin->take(QStringLiteral("result"))), int(MatchmakingServer::NotAllowed));
}

// Makes a main() with a QCoreApplication, which supplies the event loop without needing a display.
// The moc file has to be included here because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_MatchmakingLimits)
#include "tst_matchmakinglimits.moc"
