// The live client started without a server address, on one side of a virtual link between
// two network namespaces made by the test, and the live server on a project on the other:
// "Connect Desktop" on the start screen finds the server by broadcast, the server accepts the
// device, and the client receives and runs the project.
#include <networknamespacepair.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

class tst_ClientDiscoveryLoop : public QObject
{
    Q_OBJECT
private slots:
    void clientFindsServerAndRunsProject();

private:
    static void startIn(QProcess *process, const QString &ns, const QString &program,
                        const QStringList &arguments, const QString &home, QByteArray *output);
};

void tst_ClientDiscoveryLoop::startIn(QProcess *process, const QString &ns, const QString &program,
                                      const QStringList &arguments, const QString &home,
                                      QByteArray *output)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/config");
    environment.insert("XDG_DATA_HOME", home + "/data");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("QT_QUICK_BACKEND", "software");
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::MergedChannels);
    process->setWorkingDirectory(home);
    connect(process, &QProcess::readyRead, process,
            [process, output] { *output += process->readAll(); });
    process->start("ip", QStringList {"netns", "exec", ns, program} + arguments);
    QVERIFY(process->waitForStarted());
}

void tst_ClientDiscoveryLoop::clientFindsServerAndRunsProject()
{
    NetworkNamespacePair namespaces;
    if (!namespaces.create() && !namespaces.supported())
        QSKIP("network namespaces are not available here (needs root and the ip tool)");
    QVERIFY2(namespaces.available(), qPrintable(namespaces.error()));

    QTemporaryDir serverHome, clientHome, project;
    QVERIFY(QDir(project.path()).mkpath("qml"));
    QFile main(project.filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
               "Window {\n    width: 200; height: 100; visible: true\n"
               "    Component.onCompleted: console.log(\"PROJECT RUNS \" + (6 * 7))\n}\n");
    main.close();

    QByteArray serverOutput, clientOutput;
    QProcess server, client;
    auto stop = [](QProcess *process) {
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished();
        }
    };
    startIn(&server, namespaces.serverNamespace(), QStringLiteral(LIVE_SERVER_PROBE),
            {project.path()}, serverHome.path(), &serverOutput);
    QTRY_VERIFY2_WITH_TIMEOUT(serverOutput.contains("READY"), serverOutput.constData(), 15000);

    startIn(&client, namespaces.clientNamespace(), QStringLiteral(LIVE_CLIENT_PROBE), {},
            clientHome.path(), &clientOutput);
    QTRY_VERIFY2_WITH_TIMEOUT(clientOutput.contains("PROJECT RUNS 42"),
                              (clientOutput + "\n--- server:\n" + serverOutput).constData(), 30000);
    stop(&client);
    stop(&server);

    QVERIFY2(clientOutput.contains("START SCREEN"), clientOutput.constData());
    // The device asked by broadcast, was let in by the server, and reached it over the link.
    QVERIFY2(serverOutput.contains("ACCEPTED discovery"), serverOutput.constData());
    QVERIFY2(serverOutput.contains("CONNECTED " + QByteArray(NetworkNamespacePair::ClientAddress)),
             serverOutput.constData());
}

QTEST_GUILESS_MAIN(tst_ClientDiscoveryLoop)
#include "tst_clientdiscoveryloop.moc"
