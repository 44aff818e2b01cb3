// Discovery with the real client and server objects, each in a process of its own: on loopback,
// and across a virtual link between two network namespaces made by the test (broadcast path).
#include <broadcast.h>

#include <networknamespacepair.h>
#include <processrunner.h>

#include <QtCore/qdir.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsettings.h>
#include <QtNetwork/qudpsocket.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

class tst_Discovery : public QObject
{
    Q_OBJECT
private slots:
    void loopback_data();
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

void tst_Discovery::loopback_data()
{
    QTest::addColumn<bool>("toOwnAddress");
    QTest::addColumn<QString>("name");
    QTest::newRow("unicast to the server") << false << "Phone";
    QTest::newRow("request to the own address") << true << "Desktop";
}

// The server answers from the address the request went to, so the client takes the reply.
void tst_Discovery::loopback()
{
    QFETCH(bool, toOwnAddress);
    QFETCH(QString, name);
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
    if (toOwnAddress)
        client.unicastLocalDatagram("12");
    else
        client.unicastDatagram("127.0.0.1", "Phone", "12");
    QVERIFY(answers.wait(10000));

    QTRY_VERIFY((output += server.readAllStandardOutput()).contains("ANSWERED"));
    QVERIFY2(output.contains("ANSWERED 127.0.0.1 " + name.toUtf8() + " u-loop"),
             output.constData());
    const int port = output.split(' ').last().trimmed().toInt();
    QVERIFY(port > 0);
    QCOMPARE(client.serverUrl().port(), port);
    QVERIFY(QSettings().contains("lastServerIp"));
    server.kill();
    server.waitForFinished();
}

void tst_Discovery::broadcastAcrossNamespaces()
{
    NetworkNamespacePair namespaces;
    if (!namespaces.create() && !namespaces.supported())
        QSKIP("network namespaces are not available here (needs root and the ip tool)");
    QVERIFY2(namespaces.available(), qPrintable(namespaces.error()));
    const QString nsClient = namespaces.clientNamespace(), nsServer = namespaces.serverNamespace();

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
