/*
 * Sends real datagrams over the loopback to a Broadcast object and feeds made-up network
 * interfaces to NetworkInfo, to pin down how clients find the server and which address it offers
 * them. The request tests send to the port Broadcast listens on and read its signal; the answer
 * test goes the other way and reads the raw bytes a client receives. The address tests first call
 * the static choice with a list and a stored name, then run it through a NetworkInfo object that
 * keeps the user's pick in QSettings. Ports are given as 0, so the system picks free ones and runs
 * do not collide.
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

using Interfaces = QVector<NetworkInfo::Interface>;
// Lets a whole interface list travel in a QVariant, which addColumn() and QFETCH need for the
// "interfaces" column.
Q_DECLARE_METATYPE(Interfaces)

class tst_ServerDiscovery : public QObject
{
    Q_OBJECT
private slots:
    void requests_data();
    void requests();
    void answerGoesToTheRequestedAddress();
    void chooseAddress_data();
    void chooseAddress();
    void adapterSetting();
};

void tst_ServerDiscovery::requests_data()
{
    QTest::addColumn<QByteArray>("datagram");
    // Empty: nothing is reported; else the request's values without the port it came from.
    QTest::addColumn<QVariantList>("expected");

    // The values stand in the signal's order: JSON or legacy form, address, name, version, udid.
    // The protocol version is sent but not reported.
    QTest::newRow("json") << QByteArray(R"({"ip":"10.0.0.5","name":"Pad","protocolVersion":10,)"
                                        R"("role":"LiveClient","udid":"u1","versionCode":"12"})")
                          << QVariantList {true, "10.0.0.5", "Pad", "12", "u1"};
    // A numeric 12 is reported as the text "12", and the absent name and udid come out as empty
    // strings.
    QTest::newRow("json, number version")
            << QByteArray(R"({"ip":"10.0.0.5","role":"LiveClient","versionCode":12})")
            << QVariantList {true, "10.0.0.5", "", "12", ""};
    // The legacy form parts marker, address, name and version with semicolons. The marker matches
    // in any case, and the udid stays empty because this form has no place for it.
    QTest::newRow("legacy, lower case") << QByteArray("orvixliveclient;10.0.0.5;Phone;12")
                                        << QVariantList {false, "10.0.0.5", "Phone", "12", ""};
    QTest::newRow("legacy, marker only")
            << QByteArray("OrvixLiveClient") << QVariantList {false, "", "", "", ""};
    QTest::newRow("not json") << QByteArray("hello") << QVariantList {};
    QTest::newRow("no role") << QByteArray(R"({"ip":"1.2.3.4"})") << QVariantList {};
    QTest::newRow("a server's answer") << QByteArray(R"({"role":"LiveServer"})") << QVariantList {};
}

void tst_ServerDiscovery::requests()
{
    QFETCH(QByteArray, datagram);
    QFETCH(QVariantList, expected);
    Broadcast broadcast(0, 0);
    QSignalSpy spy(&broadcast, &Broadcast::clientConnectionRequest);
    QUdpSocket client;
    client.writeDatagram(datagram, QHostAddress::LocalHost, broadcast.localPort());
    // A valid request behind it proves the first one was read.
    client.writeDatagram(R"({"role":"LiveClient","udid":"marker"})", QHostAddress::LocalHost,
                         broadcast.localPort());
    QTRY_VERIFY(!spy.isEmpty() && spy.last().at(4).toString() == "marker");
    // A refused datagram leaves just the marker request, so the count is 1; an accepted one comes
    // before the marker and makes it 2.
    QCOMPARE(spy.count(), expected.isEmpty() ? 1 : 2);
    // Each request names the port it came from, where the answer goes too.
    if (!expected.isEmpty())
        QCOMPARE(spy.first(), expected << QVariant::fromValue(client.localPort()));
}

void tst_ServerDiscovery::answerGoesToTheRequestedAddress()
{
    QUdpSocket client;
    // Bound first, because Broadcast takes the port it answers to in its constructor.
    QVERIFY(client.bind(QHostAddress(QHostAddress::LocalHost), 0));
    Broadcast broadcast(0, client.localPort());
    // The destination and the server address inside the message differ on purpose: the datagram
    // must follow the first argument, not the second.
    broadcast.unicastDatagram("127.0.0.1", "10.0.0.9", "ws://10.0.0.9:4711");
    QTRY_VERIFY(client.hasPendingDatagrams());
    // Compared byte for byte, so the compact form and the alphabetical order of the keys count
    // too.
    const QByteArray expected = R"({"protocolVersion":10,"role":"LiveServer",)"
                                R"("serverIp":"10.0.0.9","serverUrl":"ws://10.0.0.9:4711"})";
    QCOMPARE(client.receiveDatagram().data(), expected);
}

void tst_ServerDiscovery::chooseAddress_data()
{
    QTest::addColumn<Interfaces>("interfaces");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("adapter");

    const NetworkInfo::Interface lo {"lo", "lo", true, {"127.0.0.1"}, {"127.0.0.1"}};
    const NetworkInfo::Interface eth {"eth0", "eth0", true, {"10.0.0.2"}, {"10.0.0.2"}};
    const NetworkInfo::Interface wlan {"wlan0", "wlan0", true, {"192.168.1.4"}, {"192.168.1.4"}};
    const NetworkInfo::Interface down {"wlan1", "wlan1", false, {"192.168.2.4"}, {}};
    const NetworkInfo::Interface docker {"docker0", "docker0", true, {"172.17.0.1"}, {}};

    QTest::newRow("first valid name") << Interfaces {lo, docker, eth, wlan} << ""
                                      << "10.0.0.2"
                                      << "eth0";
    QTest::newRow("stored adapter wins") << Interfaces {eth, wlan} << "wlan0"
                                         << "192.168.1.4"
                                         << "wlan0";
    QTest::newRow("stored may be any name") << Interfaces {eth, docker} << "docker0"
                                            << "172.17.0.1"
                                            << "docker0";
    // With usb0 absent the stored name is ignored and list order decides among the candidates:
    // docker0 is passed over, and wlan0 stands before eth0.
    QTest::newRow("stored missing: first candidate") << Interfaces {docker, wlan, eth} << "usb0"
                                                     << "192.168.1.4"
                                                     << "wlan0";
    QTest::newRow("down is skipped") << Interfaces {down, eth} << ""
                                     << "10.0.0.2"
                                     << "eth0";
    // Without a candidate both the address and the adapter name stay empty.
    QTest::newRow("nothing qualifies") << Interfaces {lo, docker} << ""
                                       << ""
                                       << "";
}

void tst_ServerDiscovery::chooseAddress()
{
    QFETCH(Interfaces, interfaces);
    QFETCH(QString, stored);
    QFETCH(QString, address);
    QFETCH(QString, adapter);
    QString chosen;
    QCOMPARE(NetworkInfo::chooseAddress(interfaces, stored, &chosen), address);
    QCOMPARE(chosen, adapter);
}

void tst_ServerDiscovery::adapterSetting()
{
    // A choice left by an earlier run would otherwise decide the first ip() below.
    QSettings().remove("networkAdapter");
    NetworkInfo info;
    info.setInterfacesForTesting({{"lo", "Loopback", true, {"127.0.0.1"}, {"127.0.0.1", "::1"}},
                                  {"usb0", "USB", true, {"10.0.0.8"}, {"10.0.0.8"}}});
    // With nothing stored neither interface is picked by itself, though ipList() offers both to
    // the user.
    QCOMPARE(info.ip(), QString());
    QCOMPARE(info.ipList(), (QStringList {"127.0.0.1 @ Loopback", "10.0.0.8 @ USB"}));

    // The user picks an entry: from then on its interface is offered.
    info.storeAdapter("10.0.0.8");
    // The interface's name is stored, not the address that was picked.
    QCOMPARE(QSettings().value("networkAdapter").toString(), QStringLiteral("usb0"));
    QCOMPARE(info.ip(), QStringLiteral("10.0.0.8"));
    // This address stands only in the loopback's last list, yet it finds the interface; ip() then
    // gives the address from the other list.
    info.storeAdapter("::1");
    QCOMPARE(info.ip(), QStringLiteral("127.0.0.1"));
}

QTEST_GUILESS_MAIN(tst_ServerDiscovery)
#include "tst_serverdiscovery.moc"
