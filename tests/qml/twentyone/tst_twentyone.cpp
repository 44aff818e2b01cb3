// The catalogue's Twenty-One game, two clients in one process as two players on one machine:
// each with its own storage folder, both against the game network service double and the
// matchmaking server on 127.0.0.1. The players press "Join Game" on the matchmaking screen,
// meet in one room and take turns through the buttons of their windows until one wins.

#include <qmlwarninglog.h>

#include <gamenetworkservicedouble.h>
#include <gameproject.h>
#include <matchmakingserver.h>

#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <memory>

class tst_TwentyOne : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void unconfiguredGameSaysSo();
    void twoClientsPlayToTheEnd();

private:
    struct Client
    {
        GameProject project;
        QTemporaryDir storage;
        QObject *root() const { return project.window(); }
    };
    std::unique_ptr<Client> startClient();
    void configure(Client &client, const QString &player);
    static QQuickItem *named(const Client &client, const char *name);
    static QObject *multiplayer(const Client &client);
    static void click(const Client &client, QQuickItem *item);
    static int total(const Client &client);
    static QObject *network(const Client &client);
    QString matchmakingAddress() const;

    GameNetworkServiceDouble m_service;
    MatchmakingServer m_server;
};

void tst_TwentyOne::initTestCase()
{
    QVERIFY(m_server.listen());
}

QString tst_TwentyOne::matchmakingAddress() const
{
    return m_server.url();
}

std::unique_ptr<tst_TwentyOne::Client> tst_TwentyOne::startClient()
{
    auto client = std::make_unique<Client>();
    const QString failure
            = client->project.load(QStringLiteral(TWENTYONE_MAIN), client->storage.path());
    if (!failure.isEmpty()) {
        qWarning("%s", qPrintable(failure));
        return nullptr;
    }
    return client;
}

// The settings a player fills in; the game goes online with the last one. The clients of this
// test share the databases of one process, so each is given a player of its own.
void tst_TwentyOne::configure(Client &client, const QString &player)
{
    QObject *root = client.root();
    root->setProperty("playerDeviceId", player);
    root->setProperty("gameNetworkGameId", m_service.gameId());
    root->setProperty("gameNetworkSecret", m_service.secret());
    root->setProperty("matchmakingAddress", matchmakingAddress());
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
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QVERIFY(centre.x() >= 0 && centre.y() >= 0 && centre.x() < client.project.window()->width()
            && centre.y() < client.project.window()->height());
    QTest::mouseClick(client.project.window(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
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
    // Both go online before either has logged in.
    configure(*first, QStringLiteral("twentyone-first"));
    configure(*second, QStringLiteral("twentyone-second"));
    QTRY_VERIFY(multiplayer(*first) && multiplayer(*second));
    QObject *firstPlayer = multiplayer(*first);
    QObject *secondPlayer = multiplayer(*second);
    QVERIFY(firstPlayer && secondPlayer);
    QTRY_VERIFY_WITH_TIMEOUT(network(*first)->property("authenticated").toBool(), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(network(*second)->property("authenticated").toBool(), 5000);
    // Two storage folders, two players.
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
    QCOMPARE(QmlWarningLog::instance()->messages(), QStringList());
}

QTEST_MAIN(tst_TwentyOne)

#include "tst_twentyone.moc"
