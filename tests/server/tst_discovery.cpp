// Discovery with the real client and server objects, each in a process of its own: on loopback,
// and across a virtual link between two network namespaces made by the test (broadcast path).
#include <broadcast.h>

#include <processrunner.h>

#include <QtCore/qdir.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsettings.h>
#include <QtNetwork/qudpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

class tst_Discovery : public QObject
{
    Q_OBJECT
private slots:
    void loopback();
    void broadcastAcrossNamespaces();

private:
    static quint16 freeUdpPort();
};

quint16 tst_Discovery::freeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

void tst_Discovery::loopback()
{
    const quint16 requestPort = freeUdpPort();
    const quint16 answerPort = freeUdpPort();
    QProcess server;
    server.start(QStringLiteral(DISCOVERY_SERVER_PROBE),
                 {QString::number(requestPort), QString::number(answerPort)});
    QVERIFY(server.waitForStarted());
    QByteArray output;
    QTRY_VERIFY2((output += server.readAllStandardOutput()).contains("READY"),
                 (output + server.readAllStandardError()).constData());

    QSettings().remove("lastServerIp");
    Broadcast client(answerPort, requestPort);
    client.setOwnAddressForTesting("127.0.0.1");
    client.setUdid("u-loop");
    QSignalSpy answers(&client, &Broadcast::serverConnectionResponse);
    client.unicastDatagram("127.0.0.1", "Phone", "12");
    QVERIFY(answers.wait(10000));

    QTRY_VERIFY((output += server.readAllStandardOutput()).contains("ANSWERED"));
    QVERIFY2(output.contains("ANSWERED 127.0.0.1 Phone u-loop"), output.constData());
    const int port = output.split(' ').last().trimmed().toInt();
    QVERIFY(port > 0);
    QCOMPARE(client.serverUrl().port(), port);
    QVERIFY(QSettings().contains("lastServerIp"));
    server.kill();
    server.waitForFinished();
}

void tst_Discovery::broadcastAcrossNamespaces()
{
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    const QString nsClient = "ztc" + suffix, nsServer = "zts" + suffix;
    auto ip = [](const QStringList &args) {
        return ProcessRunner::run("ip", args, {}, 10000).exitCode == 0;
    };
    if (!ip({"netns", "add", nsClient})) {
        QSKIP("network namespaces are not available here (needs root and the ip tool)");
    }
    auto cleanupNamespaces = qScopeGuard([&] {
        ip({"netns", "del", nsClient});
        ip({"netns", "del", nsServer});
    });
    // Two hosts on a virtual link of their own; their interfaces are named like wired ones so
    // that both programs pick them.
    QVERIFY(ip({"netns", "add", nsServer}));
    QVERIFY(ip({"link", "add", "ztc" + suffix.right(6), "type", "veth", "peer", "name",
                "zts" + suffix.right(6)}));
    QVERIFY(ip({"link", "set", "ztc" + suffix.right(6), "netns", nsClient}));
    QVERIFY(ip({"link", "set", "zts" + suffix.right(6), "netns", nsServer}));
    QVERIFY(ip({"-n", nsClient, "link", "set", "ztc" + suffix.right(6), "name", "eth0"}));
    QVERIFY(ip({"-n", nsServer, "link", "set", "zts" + suffix.right(6), "name", "eth0"}));
    QVERIFY(ip({"-n", nsClient, "addr", "add", "10.213.0.1/24", "broadcast", "10.213.0.255", "dev",
                "eth0"}));
    QVERIFY(ip({"-n", nsServer, "addr", "add", "10.213.0.2/24", "broadcast", "10.213.0.255", "dev",
                "eth0"}));
    for (const QString &ns : {nsClient, nsServer}) {
        QVERIFY(ip({"-n", ns, "link", "set", "eth0", "up"}));
        QVERIFY(ip({"-n", ns, "link", "set", "lo", "up"}));
        // The limited broadcast address leaves through the link.
        QVERIFY(ip({"-n", ns, "route", "add", "default", "dev", "eth0"}));
    }

    QProcess server;
    server.start(
            "ip",
            {"netns", "exec", nsServer, QStringLiteral(DISCOVERY_SERVER_PROBE), "6789", "6790"});
    QVERIFY(server.waitForStarted());
    QByteArray serverOutput;
    QTRY_VERIFY2((serverOutput += server.readAllStandardOutput()).contains("READY"),
                 (serverOutput + server.readAllStandardError()).constData());

    const ProcessResult client = ProcessRunner::run(
            "ip",
            {"netns", "exec", nsClient, QStringLiteral(DISCOVERY_CLIENT_PROBE), "6790", "6789"},
            {"HOME=" + QDir::tempPath()}, 15000);
    server.kill();
    server.waitForFinished();
    serverOutput += server.readAllStandardOutput();
    QVERIFY2(client.exitCode == 0, (client.standardOutput + client.standardError).constData());
    QVERIFY2(serverOutput.contains("ANSWERED 10.213.0.1 Probe probe-udid"),
             serverOutput.constData());
    QVERIFY2(client.standardOutput.contains("SERVER ws://10.213.0.2:"),
             client.standardOutput.constData());
}

QTEST_GUILESS_MAIN(tst_Discovery)
#include "tst_discovery.moc"
