/*
 * Checks how the client chooses its own address, words its search request and treats the answers.
 * The address and request tests compare plain values; the others exchange real UDP datagrams on
 * the loopback addresses, with a socket of the test playing the server. A reply is taken when it
 * comes from an address that a running search was sent to, so the tests send a request before they
 * reply. An accepted reply shows in three places that are checked together: the signal,
 * serverUrl() and the stored lastServerIp.
 */
#include <broadcast.h>
#include <networkinfo.h>

#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qsettings.h>
#include <QtNetwork/qnetworkdatagram.h>
#include <QtNetwork/qudpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

// Needed for a column of this type in addColumn() and QFETCH. It has to stand at global scope,
// before the first use.
Q_DECLARE_METATYPE(QVector<NetworkInfo::Interface>)

class tst_Broadcast : public QObject
{
    Q_OBJECT
private slots:
    void ownAddress_data();
    void ownAddress();
    void request_data();
    void request();
    void unicastReachesTheServerPort();
    void replies_data();
    void replies();
    void unrequestedReplies_data();
    void unrequestedReplies();
};

// An interface is given as its name, whether it is running, and its IPv4 addresses. An empty
// expected string means that no address was chosen.
void tst_Broadcast::ownAddress_data()
{
    using Interfaces = QVector<NetworkInfo::Interface>;
    QTest::addColumn<Interfaces>("interfaces");
    QTest::addColumn<QString>("expected");

    QTest::newRow("eth0 before wlan0")
            << Interfaces {{"eth0", true, {"10.0.0.2"}}, {"wlan0", true, {"192.168.1.4"}}}
            << "10.0.0.2";
    QTest::newRow("loopback and docker never")
            << Interfaces {{"lo", true, {"127.0.0.1"}}, {"docker0", true, {"172.17.0.1"}}} << "";
    QTest::newRow("not running is skipped")
            << Interfaces {{"enp3s0", false, {"10.0.0.3"}}, {"wlp2s0", true, {"10.0.0.4"}}}
            << "10.0.0.4";
    // A running interface without an IPv4 address does not end the search; the next one is tried.
    QTest::newRow("no ipv4 on the first")
            << Interfaces {{"eno1", true, {}}, {"bridge0", true, {"10.1.0.1"}}} << "10.1.0.1";
    QTest::newRow("first address of an interface")
            << Interfaces {{"ax0", true, {"10.9.0.1", "10.9.0.2"}}} << "10.9.0.1";
    // Running and with an address, yet refused for its name alone.
    QTest::newRow("prefix is case-sensitive") << Interfaces {{"ETH0", true, {"10.0.0.9"}}} << "";
    QTest::newRow("nothing") << Interfaces {} << "";
}

void tst_Broadcast::ownAddress()
{
    QFETCH(QVector<NetworkInfo::Interface>, interfaces);
    QFETCH(QString, expected);
    QCOMPARE(NetworkInfo::chooseAddress(interfaces), expected);
}

void tst_Broadcast::request_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("versionCode");
    QTest::addColumn<QByteArray>("expected");
    // The request is compared byte for byte: keys in sorted order, no spaces, protocolVersion as a
    // number but versionCode as a string. A new key in the message means changing both rows. An
    // empty name is sent as "Live Client".
    QTest::newRow("empty name") << ""
                                << "4114"
                                << QByteArray(R"({"ip":"10.0.0.7","name":"Live Client",)"
                                              R"("protocolVersion":10,"role":"LiveClient",)"
                                              R"("udid":"u-1","versionCode":"4114"})");
    // The NUL is added as a QChar because a plain literal would already end there and "junk" would
    // never reach the code under test.
    QTest::newRow("name cut at NUL")
            << QString("Pad") + QChar(0) + "junk"
            << "-1"
            << QByteArray(R"({"ip":"10.0.0.7","name":"Pad","protocolVersion":10,)"
                          R"("role":"LiveClient","udid":"u-1","versionCode":"-1"})");
}

void tst_Broadcast::request()
{
    QFETCH(QString, name);
    QFETCH(QString, versionCode);
    QFETCH(QByteArray, expected);
    Broadcast broadcast(0, 0);
    broadcast.setOwnAddressForTesting("10.0.0.7");
    broadcast.setUdid("u-1");
    QCOMPARE(broadcast.getMessage(name, versionCode), expected);
}

void tst_Broadcast::unicastReachesTheServerPort()
{
    // Port 0 lets the system pick a free port. The socket has to be bound before the Broadcast is
    // made, because the constructor takes the server's port.
    QUdpSocket server;
    QVERIFY(server.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Broadcast broadcast(0, server.localPort());
    broadcast.setOwnAddressForTesting("127.0.0.1");
    broadcast.setUdid("u-2");

    broadcast.unicastDatagram("127.0.0.1", "Phone", "12");
    QTRY_VERIFY(server.hasPendingDatagrams());
    // Receiving the datagram also empties the queue, so the second wait below cannot be satisfied
    // by the first request.
    QJsonObject request = QJsonDocument::fromJson(server.receiveDatagram().data()).object();
    QCOMPARE(request.value("name").toString(), QStringLiteral("Phone"));
    QCOMPARE(request.value("versionCode").toString(), QStringLiteral("12"));
    QCOMPARE(request.value("udid").toString(), QStringLiteral("u-2"));

    // The request to the own address is always named "Desktop".
    broadcast.unicastLocalDatagram("7");
    QTRY_VERIFY(server.hasPendingDatagrams());
    request = QJsonDocument::fromJson(server.receiveDatagram().data()).object();
    QCOMPARE(request.value("name").toString(), QStringLiteral("Desktop"));
    QCOMPARE(request.value("ip").toString(), QStringLiteral("127.0.0.1"));
}

void tst_Broadcast::replies_data()
{
    QTest::addColumn<QList<QByteArray>>("datagrams");
    QTest::addColumn<QStringList>("urls"); // emitted, in order
    QTest::addColumn<QString>("lastServerIp"); // "" when it must stay unset

    const QByteArray a = R"({"protocolVersion":10,"role":"LiveServer","serverIp":"10.0.0.2",)"
                         R"("serverUrl":"ws://10.0.0.2:4711"})";
    // Has no protocolVersion and is still expected to be accepted.
    const QByteArray b = R"({"role":"LiveServer","serverIp":"10.0.0.3",)"
                         R"("serverUrl":"ws://10.0.0.3:4712"})";
    QTest::newRow("one reply") << QList<QByteArray> {a} << QStringList {"ws://10.0.0.2:4711"}
                               << "10.0.0.2";
    // Both replies count, so the first one does not end the search, and the address of the later
    // one is what stays stored.
    QTest::newRow("two servers") << QList<QByteArray> {a, b}
                                 << QStringList {"ws://10.0.0.2:4711", "ws://10.0.0.3:4712"}
                                 << "10.0.0.3";
    QTest::newRow("trailing NUL") << QList<QByteArray> {a + QByteArray(1, '\0') + "junk"}
                                  << QStringList {"ws://10.0.0.2:4711"} << "10.0.0.2";
    QTest::newRow("a client's request")
            << QList<QByteArray> {R"({"role":"LiveClient"})"} << QStringList {} << "";
    // An address alone is not enough: without the role the datagram is ignored.
    QTest::newRow("no role") << QList<QByteArray> {R"({"serverIp":"1.2.3.4"})"} << QStringList {}
                             << "";
    // Neither text that is no JSON nor a JSON array may keep the valid reply behind them from
    // being read.
    QTest::newRow("junk before a reply") << QList<QByteArray> {"not json", "[1,2]", a}
                                         << QStringList {"ws://10.0.0.2:4711"} << "10.0.0.2";
}

void tst_Broadcast::replies()
{
    QFETCH(QList<QByteArray>, datagrams);
    QFETCH(QStringList, urls);
    QFETCH(QString, lastServerIp);

    // The setting outlives the Broadcast object, so a value left by an earlier row would be
    // mistaken for one stored here.
    QSettings().remove("lastServerIp");
    QUdpSocket server;
    QVERIFY(server.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Broadcast broadcast(0, server.localPort());
    broadcast.setOwnAddressForTesting("127.0.0.1");
    QSignalSpy spy(&broadcast, &Broadcast::serverConnectionResponse);
    // The replies answer a search sent to the address they come from.
    broadcast.unicastDatagram("127.0.0.1", "Phone");
    QUdpSocket sender;
    for (const QByteArray &datagram : datagrams)
        sender.writeDatagram(datagram, QHostAddress::LocalHost, broadcast.localPort());

    // With replies expected, the wait ends as soon as the count is reached. That nothing arrives
    // can be shown only by waiting a fixed time, after which the count below is the real check.
    if (!urls.isEmpty())
        QTRY_COMPARE(spy.count(), urls.size());
    else
        QTest::qWait(200); // nothing must arrive; give the datagrams time to be read
    QCOMPARE(spy.count(), urls.size());
    for (int i = 0; i < urls.size(); ++i)
        QCOMPARE(spy.at(i).first().toUrl().toString(), urls.at(i));
    // The last accepted reply wins.
    if (!urls.isEmpty())
        QCOMPARE(broadcast.serverUrl().toString(), urls.last());
    QCOMPARE(QSettings().value("lastServerIp").toString(), lastServerIp);
}

void tst_Broadcast::unrequestedReplies_data()
{
    QTest::addColumn<QString>("search"); // "none", "unicast" (to 127.0.0.1) or "ended"
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("no search") << "none"
                               << "127.0.0.1" << false;
    QTest::newRow("search to another address") << "unicast"
                                               << "127.0.0.2" << false;
    QTest::newRow("search that has ended") << "ended"
                                           << "127.0.0.1" << false;
    QTest::newRow("search to the sender") << "unicast"
                                          << "127.0.0.1" << true;
}

// Only a server that was asked switches the client to itself.
void tst_Broadcast::unrequestedReplies()
{
    QFETCH(QString, search);
    QFETCH(QString, sender);
    QFETCH(bool, accepted);

    // A value that no reply contains, so a refused reply is shown to leave the stored address
    // alone.
    QSettings().setValue("lastServerIp", "10.9.9.9");
    QUdpSocket server;
    QVERIFY(server.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Broadcast broadcast(0, server.localPort());
    broadcast.setOwnAddressForTesting("127.0.0.1");
    QSignalSpy spy(&broadcast, &Broadcast::serverConnectionResponse);
    if (search == "ended") {
        // The limit is set before the search starts; waiting 150 ms then runs the event loop well
        // past the 50 ms.
        broadcast.setSearchTimeoutForTesting(50);
        broadcast.unicastDatagram("127.0.0.1", "Phone");
        QTest::qWait(150);
    } else if (search == "unicast") {
        broadcast.unicastDatagram("127.0.0.1", "Phone");
    }
    // Makes sure the request has gone out before the reply is sent, so a refusal cannot come from
    // the reply being too early.
    if (search != "none")
        QTRY_VERIFY(server.hasPendingDatagrams());

    QUdpSocket other;
    QVERIFY2(other.bind(QHostAddress(sender), 0), qPrintable(other.errorString()));
    other.writeDatagram(
            R"({"role":"LiveServer","serverIp":"127.0.0.9","serverUrl":"ws://127.0.0.9:4713"})",
            QHostAddress::LocalHost, broadcast.localPort());
    if (accepted)
        QTRY_COMPARE(spy.count(), 1);
    else
        QTest::qWait(200); // nothing must arrive; give the datagram time to be read
    QCOMPARE(spy.count(), accepted ? 1 : 0);
    QCOMPARE(QSettings().value("lastServerIp").toString(),
             QString(accepted ? "127.0.0.9" : "10.9.9.9"));
    QCOMPARE(broadcast.serverUrl().toString(), QString(accepted ? "ws://127.0.0.9:4713" : ""));
}

QTEST_GUILESS_MAIN(tst_Broadcast)
#include "tst_broadcast.moc"
