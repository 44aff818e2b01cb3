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

// The tests talk to the probe programs over real UDP and standard output, so a test learns what
// the server did from the READY and ANSWERED words it prints.
class tst_Discovery : public QObject
{
    Q_OBJECT
private slots:
    void loopback_data();
    void loopback();
    void twoClientsOnOneMachine();
    void broadcastAcrossNamespaces();

private:
    static quint16 freeUdpPort();
    // Starts the server probe on two free ports and waits until it is ready; output collects
    // what it printed.
    static bool startServerProbe(QProcess *server, quint16 *requestPort, quint16 *answerPort,
                                 QByteArray *output);
};

// Binding to port 0 makes the system pick an unused port. The socket closes on return, which frees
// the number for the probe to bind.
quint16 tst_Discovery::freeUdpPort()
{
    QUdpSocket socket;
    socket.bind(QHostAddress(QHostAddress::LocalHost), 0);
    return socket.localPort();
}

// False means that the probe did not start or did not print READY within five seconds; in the
// second case its output is logged. Callers keep appending to the same output afterwards.
bool tst_Discovery::startServerProbe(QProcess *server, quint16 *requestPort, quint16 *answerPort,
                                     QByteArray *output)
{
    *requestPort = freeUdpPort();
    *answerPort = freeUdpPort();
    server->start(QStringLiteral(DISCOVERY_SERVER_PROBE),
                  {QString::number(*requestPort), QString::number(*answerPort)});
    if (!server->waitForStarted())
        return false;
    // Reading drains the process buffer, so the pieces are joined before the search; READY may
    // arrive split over two reads.
    const bool ready = QTest::qWaitFor(
            [&] { return (*output += server->readAllStandardOutput()).contains("READY"); }, 5000);
    if (!ready)
        qWarning().noquote() << *output + server->readAllStandardError();
    return ready;
}

void tst_Discovery::loopback_data()
{
    // The name is what the server has to print. The request to the own address is sent without a
    // name argument, yet "Desktop" is expected there.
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
    QProcess server;
    QByteArray output;
    quint16 requestPort = 0;
    quint16 answerPort = 0;
    QVERIFY(startServerProbe(&server, &requestPort, &answerPort, &output));

    // A value left by an earlier run would satisfy the check at the end, so it is removed first.
    QSettings().remove("lastServerIp");
    // The client takes the ports in the reverse order of the probe: it listens on the answer port
    // and sends to the request port.
    Broadcast client(answerPort, requestPort);
    client.setOwnAddressForTesting("127.0.0.1");
    client.setUdid("u-loop");
    QSignalSpy answers(&client, &Broadcast::serverConnectionResponse);
    if (toOwnAddress)
        client.unicastLocalDatagram("12");
    else
        client.unicastDatagram("127.0.0.1", "Phone", "12");
    QVERIFY(answers.wait(10000));

    // The server is another process, so its line may reach the pipe after the client already has
    // the reply.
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

// Two clients on one machine share the client port; only one of them receives what is sent to
// it. The server's answer reaches the client that asked, whichever of them that is.
void tst_Discovery::twoClientsOnOneMachine()
{
    QProcess server;
    QByteArray output;
    quint16 requestPort = 0;
    quint16 answerPort = 0;
    QVERIFY(startServerProbe(&server, &requestPort, &answerPort, &output));

    Broadcast first(answerPort, requestPort);
    Broadcast second(answerPort, requestPort);
    // Both must really hold the same port, otherwise the sharing is not tested.
    QCOMPARE(first.localPort(), answerPort);
    QCOMPARE(second.localPort(), answerPort);
    for (Broadcast *client : {&first, &second}) {
        client->setOwnAddressForTesting("127.0.0.1");
        client->setUdid("u-desktop");
    }
    QSignalSpy firstAnswers(&first, &Broadcast::serverConnectionResponse);
    QSignalSpy secondAnswers(&second, &Broadcast::serverConnectionResponse);
    // Each client asks once, so one of the two turns belongs to the client that does not receive
    // what is sent to the shared port.
    for (Broadcast *asking : {&first, &second}) {
        firstAnswers.clear();
        secondAnswers.clear();
        asking->unicastLocalDatagram("12");
        QSignalSpy &answers = asking == &first ? firstAnswers : secondAnswers;
        QVERIFY(answers.wait(10000));
        // Gives a duplicate or misdirected answer time to arrive before the counts are compared.
        QTest::qWait(200);
        QCOMPARE(answers.count(), 1);
        QCOMPARE((asking == &first ? secondAnswers : firstAnswers).count(), 0);
    }
    server.kill();
    server.waitForFinished();
}

void tst_Discovery::broadcastAcrossNamespaces()
{
    // Declared before the server process, so it is destroyed after it. A failed setup skips the
    // test only where namespaces are unsupported; elsewhere it fails with the error.
    NetworkNamespacePair namespaces;
    if (!namespaces.create() && !namespaces.supported())
        QSKIP("network namespaces are not available here (needs root and the ip tool)");
    QVERIFY2(namespaces.available(), qPrintable(namespaces.error()));
    const QString nsClient = namespaces.clientNamespace(), nsServer = namespaces.serverNamespace();

    QProcess server;
    // Fixed ports do not clash with the host here, because a network namespace has its own port
    // space. The client probe below gets them swapped.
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
    // Collects what the server printed while the client ran.
    serverOutput += server.readAllStandardOutput();
    QVERIFY2(client.exitCode == 0, (client.standardOutput + client.standardError).constData());
    QVERIFY2(serverOutput.contains("ANSWERED 10.213.0.1 Probe probe-udid"),
             serverOutput.constData());
    QVERIFY2(client.standardOutput.contains("SERVER ws://10.213.0.2:"),
             client.standardOutput.constData());
}

QTEST_GUILESS_MAIN(tst_Discovery)
#include "tst_discovery.moc"
