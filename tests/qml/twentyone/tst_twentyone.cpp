// The catalogue's Twenty-One game, two clients in one process as two players on one machine,
// both against the game network service double and the matchmaking server on 127.0.0.1. The
// players press "Join Game" on the matchmaking screen, meet in one room and take turns through
// the buttons of their windows until one wins; they log in late, lose the server and lose each
// other.

#include <qmlwarninglog.h>

#include <gamenetworkservicedouble.h>
#include <gameproject.h>
#include <matchmakingserver.h>

#include <QtCore/qtemporarydir.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuickTest/quicktest.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// Every message logged while the tests run (the Qt Quick warnings log sees only the QML ones).
QStringList s_log;
QtMessageHandler s_previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    s_log.append(message);
    if (s_previousHandler)
        s_previousHandler(type, context, message);
}

QStringList loggedWith(const QString &part)
{
    return s_log.filter(part);
}

} // namespace

class tst_TwentyOne : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unconfiguredGameSaysSo();
    void twoClientsPlayToTheEnd();
    void joinBeforeTheLogin_data();
    void joinBeforeTheLogin();
    void serverLostMidGame();
    void opponentLeavesOnHisTurn();

private:
    struct Client
    {
        GameProject project;
        QObject *root() const { return project.window(); }
    };
    std::unique_ptr<Client> startClient();
    void configure(Client &client, const QString &player, const QString &matchmaking = QString());
    // Both clients go online before either has logged in, each as a player of its own.
    void goOnline(Client &first, Client &second, const QString &firstPlayer,
                  const QString &secondPlayer, const QString &matchmaking = QString());
    // Two players in one room, the game started: the first opened the room.
    void meet(Client &first, Client &second);
    // The clients share the game network's database: a player stored by an earlier test would
    // be taken over. Forgets them before a test's clients log in.
    static void forgetStoredPlayers(const Client &client);
    static QString text(const Client &client, const char *name);
    static bool shown(const Client &client, const char *name);
    static QQuickItem *named(const Client &client, const char *name);
    static QObject *multiplayer(const Client &client);
    static void click(const Client &client, QQuickItem *item);
    static int total(const Client &client);
    static QObject *network(const Client &client);
    QString matchmakingAddress() const;

    // The engines of one process share a database once one has opened it: the clients keep
    // it in one folder that lives as long as the test.
    QTemporaryDir m_storage;
    GameNetworkServiceDouble m_service;
    MatchmakingServer m_server;
};

void tst_TwentyOne::initTestCase()
{
    s_previousHandler = qInstallMessageHandler(keepMessage);
    QVERIFY(m_server.listen());
}

QString tst_TwentyOne::matchmakingAddress() const
{
    return m_server.url();
}

std::unique_ptr<tst_TwentyOne::Client> tst_TwentyOne::startClient()
{
    auto client = std::make_unique<Client>();
    const QString failure = client->project.load(QStringLiteral(TWENTYONE_MAIN), m_storage.path());
    if (!failure.isEmpty()) {
        qWarning("%s", qPrintable(failure));
        return nullptr;
    }
    return client;
}

// The settings a player fills in; the game goes online with the last one. The clients of this
// test share the databases of one process, so each is given a player of its own.
void tst_TwentyOne::configure(Client &client, const QString &player, const QString &matchmaking)
{
    QObject *root = client.root();
    root->setProperty("playerDeviceId", player);
    root->setProperty("gameNetworkGameId", m_service.gameId());
    root->setProperty("gameNetworkSecret", m_service.secret());
    root->setProperty("matchmakingAddress",
                      matchmaking.isEmpty() ? matchmakingAddress() : matchmaking);
    root->setProperty("gameNetworkAddress", m_service.hostingUrl());
}

// The first item with the object name in the window's visual tree (delegates of repeaters
// included), or null.
QQuickItem *tst_TwentyOne::named(const Client &client, const char *name)
{
    QList<QQuickItem *> queue {client.project.window()->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem *item = queue.takeFirst();
        if (item->objectName() == QLatin1String(name))
            return item;
        queue.append(item->childItems());
    }
    return nullptr;
}

QObject *tst_TwentyOne::multiplayer(const Client &client)
{
    return client.root()->property("multiplayer").value<QObject *>();
}

void tst_TwentyOne::click(const Client &client, QQuickItem *item)
{
    QVERIFY(item);
    QVERIFY(item->isVisible());
    // A button just shown in a row has its place once the row is laid out.
    for (QQuickItem *ancestor = item; ancestor; ancestor = ancestor->parentItem())
        QVERIFY(QQuickTest::qWaitForItemPolished(ancestor));
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QVERIFY(centre.x() >= 0 && centre.y() >= 0 && centre.x() < client.project.window()->width()
            && centre.y() < client.project.window()->height());
    QTest::mouseClick(client.project.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

void tst_TwentyOne::forgetStoredPlayers(const Client &client)
{
    QQmlComponent component(client.project.engine());
    component.setData("import Orvix 2.0\nStorage { databaseName: \"oxgn\" }", QUrl());
    std::unique_ptr<QObject> storage(component.create());
    QVERIFY2(storage, qPrintable(component.errorString()));
    QVERIFY(QMetaObject::invokeMethod(storage.get(), "clearAll"));
}

QString tst_TwentyOne::text(const Client &client, const char *name)
{
    QQuickItem *item = named(client, name);
    return item ? item->property("text").toString() : QStringLiteral("<no %1>").arg(name);
}

bool tst_TwentyOne::shown(const Client &client, const char *name)
{
    QQuickItem *item = named(client, name);
    return item && item->isVisible();
}

int tst_TwentyOne::total(const Client &client)
{
    return client.root()->property("total").toInt();
}

void tst_TwentyOne::unconfiguredGameSaysSo()
{
    QmlWarningLog::instance()->clear();
    auto client = startClient();
    QVERIFY(client);
    QQuickItem *status = named(*client, "statusText");
    QVERIFY(status);
    QCOMPARE(status->property("text").toString(),
             QStringLiteral("Set the game network and matchmaking addresses in the game's "
                            "settings to play."));
    // Nothing is sent and the matchmaking screen stays hidden.
    QCOMPARE(m_service.requestCount(), 0);
    QVERIFY(!named(*client, "matchmakingScreen"));
    QVERIFY(!multiplayer(*client));
    QCOMPARE(QmlWarningLog::instance()->messages(), QStringList());
}

QObject *tst_TwentyOne::network(const Client &client)
{
    return client.root()->property("gameNetwork").value<QObject *>();
}

void tst_TwentyOne::twoClientsPlayToTheEnd()
{
    QmlWarningLog::instance()->clear();
    auto first = startClient();
    auto second = startClient();
    QVERIFY(first && second);
    goOnline(*first, *second, QStringLiteral("twentyone-first"),
             QStringLiteral("twentyone-second"));
    QObject *firstPlayer = multiplayer(*first);
    QObject *secondPlayer = multiplayer(*second);
    QVERIFY(firstPlayer && secondPlayer);
    QTRY_VERIFY_WITH_TIMEOUT(network(*first)->property("authenticated").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(network(*second)->property("authenticated").toBool(), 5000);
    // Two device ids, two players.
    const int firstId = QQmlProperty::read(network(*first), "user.userId").toInt();
    const int secondId = QQmlProperty::read(network(*second), "user.userId").toInt();
    QVERIFY(firstId > 0 && secondId > 0);
    QVERIFY(firstId != secondId);

    // The first opens a room, the second finds it; the game starts with both.
    click(*first, named(*first, "joinGameButton"));
    QTRY_COMPARE_WITH_TIMEOUT(firstPlayer->property("state").toString(), QStringLiteral("5"), 5000);
    click(*second, named(*second, "joinGameButton"));
    QTRY_COMPARE_WITH_TIMEOUT(firstPlayer->property("state").toString(), QStringLiteral("2"), 5000);
    QTRY_COMPARE_WITH_TIMEOUT(secondPlayer->property("state").toString(), QStringLiteral("2"),
                              5000);
    QVERIFY(!named(*first, "matchmakingScreen")->isVisible());

    // Seven turns of +3, each seen by the other player, alternating between the windows.
    const Client *mover = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(firstPlayer->property("myTurn").toBool()
                                     != secondPlayer->property("myTurn").toBool(),
                             5000);
    for (int turn = 1; turn <= 7; ++turn) {
        // Exactly one player may move.
        QTRY_VERIFY_WITH_TIMEOUT(named(*first, "add3")->property("enabled").toBool()
                                         != named(*second, "add3")->property("enabled").toBool(),
                                 5000);
        const Client *now
                = named(*first, "add3")->property("enabled").toBool() ? first.get() : second.get();
        const Client *other = now == first.get() ? second.get() : first.get();
        if (mover)
            QVERIFY2(now != mover, "the turn passes to the other player");
        mover = now;
        QVERIFY(!named(*other, "add3")->property("enabled").toBool());
        click(*now, named(*now, "add3"));
        QCOMPARE(total(*now), 3 * turn);
        // A move ends the player's turn at once: no second move while the turn passes.
        QVERIFY(!named(*now, "add3")->property("enabled").toBool());
        QTRY_COMPARE_WITH_TIMEOUT(total(*other), 3 * turn, 5000);
    }
    const Client *loser = mover == first.get() ? second.get() : first.get();
    QCOMPARE(named(*mover, "statusText")->property("text").toString(), QStringLiteral("You win!"));
    QCOMPARE(named(*loser, "statusText")->property("text").toString(), QStringLiteral("You lose."));
    QVERIFY(!named(*mover, "add1")->property("enabled").toBool());

    // After a win the players may play again, the loser first, or leave.
    QVERIFY(shown(*mover, "playAgainButton"));
    QVERIFY(shown(*loser, "playAgainButton"));
    QVERIFY(shown(*mover, "leaveButton"));
    click(*loser, named(*loser, "playAgainButton"));
    QTRY_COMPARE_WITH_TIMEOUT(total(*mover), 0, 5000);
    QCOMPARE(total(*loser), 0);
    QTRY_VERIFY_WITH_TIMEOUT(named(*loser, "add1")->property("enabled").toBool(), 5000);
    QVERIFY(!named(*mover, "add1")->property("enabled").toBool());
    QCOMPARE(text(*loser, "statusText"), QStringLiteral("Your turn: add 1, 2 or 3."));
    QVERIFY(text(*mover, "statusText").endsWith(QLatin1String(" is thinking...")));
    QVERIFY(!shown(*mover, "playAgainButton"));
    QVERIFY(!shown(*loser, "playAgainButton"));
    click(*loser, named(*loser, "add2"));
    QTRY_COMPARE_WITH_TIMEOUT(total(*mover), 2, 5000);
    QCOMPARE(QmlWarningLog::instance()->messages(), QStringList());
}

void tst_TwentyOne::goOnline(Client &first, Client &second, const QString &firstPlayer,
                             const QString &secondPlayer, const QString &matchmaking)
{
    forgetStoredPlayers(first);
    configure(first, firstPlayer, matchmaking);
    configure(second, secondPlayer, matchmaking);
    QTRY_VERIFY(multiplayer(first) && multiplayer(second));
}

void tst_TwentyOne::meet(Client &first, Client &second)
{
    QVERIFY(multiplayer(first) && multiplayer(second));
    QTRY_VERIFY_WITH_TIMEOUT(network(first)->property("authenticated").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(network(second)->property("authenticated").toBool(), 5000);
    click(first, named(first, "joinGameButton"));
    QTRY_COMPARE_WITH_TIMEOUT(multiplayer(first)->property("state").toString(), QStringLiteral("5"),
                              5000);
    click(second, named(second, "joinGameButton"));
    QTRY_COMPARE_WITH_TIMEOUT(multiplayer(first)->property("state").toString(), QStringLiteral("2"),
                              5000);
    QTRY_COMPARE_WITH_TIMEOUT(multiplayer(second)->property("state").toString(),
                              QStringLiteral("2"), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(named(first, "add3")->property("enabled").toBool()
                                     != named(second, "add3")->property("enabled").toBool(),
                             5000);
}

// "Join Game" pressed before the login has finished waits for it (or, with no service, says so
// and offers to try again): the player enters the room with his own id and hosts it.
void tst_TwentyOne::joinBeforeTheLogin_data()
{
    QTest::addColumn<bool>("offline");
    QTest::newRow("slow service") << false;
    QTest::newRow("no service") << true;
}

void tst_TwentyOne::joinBeforeTheLogin()
{
    QFETCH(bool, offline);
    QmlWarningLog::instance()->clear();
    s_log.clear();
    const QString tag = QString::fromLatin1(QTest::currentDataTag())
                                .replace(QLatin1Char(' '), QLatin1Char('-'));
    auto first = startClient();
    auto second = startClient();
    QVERIFY(first && second);
    forgetStoredPlayers(*first);
    // The first player's login is slow (its answer comes late) or finds no service.
    const int requestsBefore = m_service.requestCount();
    if (offline)
        m_service.setReachable(false);
    else
        m_service.injectFault(QStringLiteral("delay"), {{QStringLiteral("ms"), 1500}});
    configure(*first, QStringLiteral("twentyone-early-") + tag);
    QTRY_VERIFY(multiplayer(*first));
    if (!offline)
        QTRY_VERIFY(m_service.requestCount() > requestsBefore);
    configure(*second, QStringLiteral("twentyone-late-") + tag);
    QTRY_VERIFY(multiplayer(*second));
    QObject *firstPlayer = multiplayer(*first);
    QVERIFY(!network(*first)->property("authenticated").toBool());
    QTRY_VERIFY(shown(*first, "joinGameButton"));
    click(*first, named(*first, "joinGameButton"));
    if (offline) {
        QTRY_COMPARE_WITH_TIMEOUT(firstPlayer->property("state").toString(), QStringLiteral("4"),
                                  5000);
        QCOMPARE(text(*first, "infoText"),
                 QStringLiteral("The game network is offline, please try again"));
        QVERIFY(!shown(*first, "joinGameButton"));
        m_service.setReachable(true);
        click(*first, named(*first, "retryButton"));
    } else {
        QCOMPARE(firstPlayer->property("state").toString(), QStringLiteral("1"));
        QCOMPARE(text(*first, "infoText"), QStringLiteral("Connecting..."));
    }
    QTRY_COMPARE_WITH_TIMEOUT(firstPlayer->property("state").toString(), QStringLiteral("5"), 8000);
    const int firstId = QQmlProperty::read(network(*first), "user.userId").toInt();
    QVERIFY(firstId > 0);
    QVERIFY(firstPlayer->property("amLeader").toBool());
    QCOMPARE(text(*first, "infoText"),
             QStringLiteral("You are the host of the new game.\nWait for other players or press "
                            "\"Start Game\" to begin."));
    QCOMPARE(named(*first, "slotBadge0")->property("name").toString(),
             QStringLiteral("Me (Player %1)").arg(firstId));

    // The second player (offline too in the second case) joins: his login comes first.
    click(*second, named(*second, "joinGameButton"));
    QTRY_COMPARE_WITH_TIMEOUT(firstPlayer->property("state").toString(), QStringLiteral("2"), 8000);
    QTRY_COMPARE_WITH_TIMEOUT(multiplayer(*second)->property("state").toString(),
                              QStringLiteral("2"), 5000);
    const int secondId = QQmlProperty::read(network(*second), "user.userId").toInt();
    QVERIFY(secondId > 0 && secondId != firstId);
    const QVariant leader = multiplayer(*second)->property("leaderPlayer");
    QObject *secondsLeader = leader.value<QObject *>() ? leader.value<QObject *>()
                                                       : leader.value<QJSValue>().toQObject();
    QVERIFY(secondsLeader);
    QCOMPARE(secondsLeader->property("userId").toInt(), firstId);
    QCOMPARE(loggedWith(QStringLiteral("with ID 0")), QStringList());
    QCOMPARE(QmlWarningLog::instance()->messages(), QStringList());
}

// The matchmaking server ends mid-game: both players are back on the matchmaking screen,
// which says that the game was lost, and play again once the server is back.
void tst_TwentyOne::serverLostMidGame()
{
    QmlWarningLog::instance()->clear();
    s_log.clear();
    auto server = std::make_unique<MatchmakingServer>();
    QVERIFY(server->listen());
    const quint16 port = server->port();
    auto first = startClient();
    auto second = startClient();
    QVERIFY(first && second);
    goOnline(*first, *second, QStringLiteral("twentyone-lost-first"),
             QStringLiteral("twentyone-lost-second"), server->url());
    meet(*first, *second);
    if (QTest::currentTestFailed())
        return;
    Client *now = named(*first, "add3")->property("enabled").toBool() ? first.get() : second.get();
    click(*now, named(*now, "add3"));
    QTRY_COMPARE_WITH_TIMEOUT(total(*first), 3, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(total(*second), 3, 5000);

    server.reset();
    for (Client *client : {first.get(), second.get()}) {
        QTRY_VERIFY_WITH_TIMEOUT(shown(*client, "matchmakingScreen"), 5000);
        QCOMPARE(multiplayer(*client)->property("state").toString(), QStringLiteral("0"));
        QVERIFY(shown(*client, "noticeText"));
        QCOMPARE(text(*client, "noticeText"),
                 QStringLiteral("The connection to the game was lost."));
        QVERIFY(shown(*client, "joinGameButton"));
    }
    QCOMPARE(loggedWith(QStringLiteral("QSocketNotifier")), QStringList());

    // The server is back: the players meet again.
    server = std::make_unique<MatchmakingServer>();
    QVERIFY(server->listen(QHostAddress::LocalHost, port));
    meet(*first, *second);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!shown(*first, "matchmakingScreen"));
    QCOMPARE(total(*first), 0);
    QCOMPARE(QmlWarningLog::instance()->messages(), QStringList());
}

// A player leaves while it is his turn: the other is told, cannot move and goes back to
// matchmaking. The turn buttons look faded while they cannot be pressed.
void tst_TwentyOne::opponentLeavesOnHisTurn()
{
    QmlWarningLog::instance()->clear();
    auto first = startClient();
    auto second = startClient();
    QVERIFY(first && second);
    goOnline(*first, *second, QStringLiteral("twentyone-stay"), QStringLiteral("twentyone-go"));
    meet(*first, *second);
    if (QTest::currentTestFailed())
        return;
    Client *stayer
            = named(*first, "add3")->property("enabled").toBool() ? first.get() : second.get();
    Client *leaver = stayer == first.get() ? second.get() : first.get();
    // The game style draws a button alike in both states: the one that cannot be pressed is
    // faded.
    QCOMPARE(named(*stayer, "add3")->opacity(), 1.0);
    QVERIFY(named(*leaver, "add3")->opacity() < 0.5);

    click(*stayer, named(*stayer, "add1"));
    QTRY_VERIFY_WITH_TIMEOUT(named(*leaver, "add1")->property("enabled").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(text(*stayer, "statusText").endsWith(QLatin1String(" is thinking...")),
                             5000);
    click(*leaver, named(*leaver, "leaveButton"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(*leaver, "matchmakingScreen"), 5000);

    QTRY_COMPARE_WITH_TIMEOUT(text(*stayer, "statusText"),
                              QStringLiteral("Your opponent left the game."), 5000);
    for (const char *name : {"add1", "add2", "add3"})
        QVERIFY(!named(*stayer, name)->property("enabled").toBool());
    QVERIFY(!shown(*stayer, "playAgainButton"));
    click(*stayer, named(*stayer, "leaveButton"));
    QTRY_VERIFY_WITH_TIMEOUT(shown(*stayer, "matchmakingScreen"), 5000);
    QVERIFY(shown(*stayer, "joinGameButton"));
    QVERIFY(!shown(*stayer, "noticeText"));
    QCOMPARE(QmlWarningLog::instance()->messages(), QStringList());
}

QTEST_MAIN(tst_TwentyOne)

#include "tst_twentyone.moc"
