/*
 * Compares the PlatformUtils instance with values the tests work out themselves from Qt. Platform
 * name, user agent and device identifier are read in this process, while facts that depend on the
 * configuration or the screen come from a probe program, which gets a temporary folder and prints
 * key=value lines to be matched.
 */
#include <instancefromthreads.h>
#include <platformutils.h>

#include <processrunner.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qsysinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtNetwork/qnetworkinterface.h>
#include <QtTest/qtest.h>

class tst_PlatformUtils : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of declaration, so this one has to stay on top.
    void instanceFromThreads(); // first: it must create the instance
    void platformAndUserAgent();
    void deviceUuid();
    void facts_data();
    void facts();
};

void tst_PlatformUtils::instanceFromThreads()
{
    verifyInstanceFromThreads<PlatformUtils>();
}

void tst_PlatformUtils::platformAndUserAgent()
{
    const PlatformUtils *utils = PlatformUtils::instance();
    QCOMPARE(utils->platform(), QStringLiteral("linux"));
    QCOMPARE(utils->userAgent(),
             QStringLiteral("Mozilla/5.0 (") + QSysInfo::productType() + QLatin1Char(' ')
                     + QSysInfo::productVersion() + QStringLiteral("; Linux ")
                     + QSysInfo::kernelVersion() + QLatin1Char(')'));
}

void tst_PlatformUtils::deviceUuid()
{
    // Stays empty when no interface but loopback has a hardware address, and the identifier must
    // then be empty too. Otherwise the first match in Qt's order counts.
    QString expected;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        if (!(networkInterface.flags() & QNetworkInterface::IsLoopBack)
            && !networkInterface.hardwareAddress().isEmpty()) {
            // Qt's own string hash as the reference.
            expected = QString::number(qHash(networkInterface.hardwareAddress(), 0));
            break;
        }
    }
    const QString uuid = PlatformUtils::instance()->deviceUuid();
    QCOMPARE(uuid, expected);
    QCOMPARE(PlatformUtils::instance()->deviceUuid(), uuid);
}

void tst_PlatformUtils::facts_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<bool>("xvfb"); // a real X screen of 1920 x 1080 at depth 24
    QTest::addColumn<QStringList>("expected"); // lines the probe must print

    // A missing version code must still print its key, with nothing after the equals sign.
    QTest::newRow("no version code, X screen")
            << QByteArray(R"({"identifier": "net.example.facts", "versionname": "1.2"})") << true
            << QStringList {
                       "appId=net.example.facts",    "appVersionCode=",      "appVersionName=1.2",
                       "screenResolution=1920x1080", "screenColors=24-bits", "userLanguage=pt"};
    QTest::newRow("numeric version code")
            << QByteArray(R"({"identifier": "a.b", "versioncode": 42, "versionname": "2.0"})")
            << false << QStringList {"appId=a.b", "appVersionCode=42", "appVersionName=2.0"};
}

// The configuration is read once per process, so each row runs a probe of its own.
void tst_PlatformUtils::facts()
{
    QFETCH(QByteArray, config);
    QFETCH(bool, xvfb);
    QFETCH(QStringList, expected);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // QFile does not create missing folders, so qml has to exist before the file is opened.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("qml")));
    QFile file(folder.filePath(QStringLiteral("qml/config.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(config);
    // Closing flushes the text to disk before the probe reads it.
    file.close();

    const QString probe = QCoreApplication::applicationDirPath() + "/platformutils_probe";
    // LC_ALL outranks LC_MESSAGES and LANG, so pt_BR gives the expected userLanguage=pt whatever
    // the locale of the machine.
    const QStringList env {"LANGUAGE", "LC_ALL=pt_BR.UTF-8", "LC_MESSAGES", "LANG"};
    ProcessResult result;
    if (xvfb) {
        // The -a option picks a free display number, so parallel runs do not collide. The xcb
        // plugin makes the probe talk to that X server.
        result = ProcessRunner::run(QStringLiteral("xvfb-run"),
                                    {"-a", "-s", "-screen 0 1920x1080x24", probe, folder.path()},
                                    env + QStringList {"QT_QPA_PLATFORM=xcb"});
        QVERIFY2(result.started, "xvfb-run is missing: run scripts/install-deps.sh");
    } else {
        result = ProcessRunner::run(probe, {folder.path()}, env);
    }
    QVERIFY2(result.finished && result.exitCode == 0, result.standardError.constData());

    // Whole lines are compared: "appVersionCode=" does not match "appVersionCode=42". Extra lines
    // from the probe are ignored.
    const QStringList lines = QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'));
    for (const QString &line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line + " in\n" + lines.join('\n')));
}

QTEST_MAIN(tst_PlatformUtils)
#include "tst_platformutils.moc"
