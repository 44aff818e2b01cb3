/*
 * Starts a probe program with a chosen qml/config.json and judges the configuration, the log
 * output and the quit behaviour of System from outside, by exit code, standard output and standard
 * error. runProbe prepares a folder, writes the file and starts the process in the requested mode.
 * The data-driven tests feed it rows of JSON with the text they expect back, and the last test
 * inspects a settings file after the process has ended. The runs share one temporary directory,
 * divided by a run counter.
 */
#include "processrunner.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

// Each case runs the probe program in a folder of its own, because the configuration is read
// once per process and System replaces the message handler.
class tst_SystemConfig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void configuration_data();
    void configuration();
    void logOutput_data();
    void logOutput();
    void quitWritesPendingSettings();

private:
    ProcessResult runProbe(const QString &mode, const QByteArray &config,
                           const QStringList &env = {});

    QTemporaryDir m_dir;
    int m_runs = 0;
};

ProcessResult tst_SystemConfig::runProbe(const QString &mode, const QByteArray &config,
                                         const QStringList &env)
{
    // Counting before use makes the first folder "1" and gives each later run a new one, so a row
    // without a configuration cannot pick up the file of an earlier row.
    const QString folder = m_dir.filePath(QString::number(++m_runs));
    QDir().mkpath(folder + QLatin1String("/qml"));
    // Null and empty differ here: QByteArray() writes no file, while QByteArray("") creates one of
    // zero bytes. The "missing file" and "empty file" rows depend on this.
    if (!config.isNull()) {
        QFile file(folder + QLatin1String("/qml/config.json"));
        if (file.open(QIODevice::WriteOnly))
            file.write(config);
    }
    // QT_MESSAGE_PATTERN changes how Qt formats messages, and the tests compare message text. Its
    // entry is a bare name without a value, added after the caller's own entries.
    return ProcessRunner::run(QStringLiteral(SYSTEM_PROBE_PATH), {mode},
                              env + QStringList {QStringLiteral("QT_MESSAGE_PATTERN")}, 30000,
                              folder);
}

void tst_SystemConfig::configuration_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("expectedLines");
    QTest::addColumn<int>("missingWarnings");
    QTest::addColumn<bool>("parseWarning");

    // What the probe has to print when no usable value was read. Five rows share the list.
    const QStringList defaults {
            "appIdentifier=",     "appVersionCode=-1",     "appVersionName=", "screenOrientation=2",
            "publishBuild=false", "logOutputEnabled=true", "title=",          "missingValid=false"};

    QTest::newRow("full") << QByteArray(R"({"title": "Probe", "identifier": "com.example.probe",
                                           "versioncode": 42, "versionname": "1.2",
                                           "orientation": "landscape", "stage": "test",
                                           "custom": {"a": [1, 2]}})")
                          << QStringList {"appIdentifier=com.example.probe",
                                          "appVersionCode=42",
                                          "appVersionName=1.2",
                                          "screenOrientation=1",
                                          "publishBuild=false",
                                          "logOutputEnabled=true",
                                          "title=Probe",
                                          R"(custom={ "a" : [ 1, 2 ] })",
                                          "missingValid=false"}
                          << 0 << false;
    // The match is case-sensitive: "Landscape" is not "landscape" (1) and ends at 2, the value of
    // the defaults.
    QTest::newRow("orientation differing in case")
            << QByteArray(R"({"orientation": "Landscape"})") << QStringList {"screenOrientation=2"}
            << 0 << false;
    QTest::newRow("portrait") << QByteArray(R"({"orientation": "portrait"})")
                              << QStringList {"screenOrientation=0"} << 0 << false;
    QTest::newRow("sensor portrait") << QByteArray(R"({"orientation": "sensorPortrait"})")
                                     << QStringList {"screenOrientation=3"} << 0 << false;
    QTest::newRow("sensor landscape") << QByteArray(R"({"orientation": "sensorLandscape"})")
                                      << QStringList {"screenOrientation=4"} << 0 << false;
    // The stage drives two facts at once, in opposite directions.
    QTest::newRow("publish stage")
            << QByteArray(R"({"stage": "publish"})")
            << QStringList {"publishBuild=true", "logOutputEnabled=false"} << 0 << false;
    QTest::newRow("missing file") << QByteArray() << defaults << 1 << false;
    // A file of zero bytes counts as missing: one warning and no parse error.
    QTest::newRow("empty file") << QByteArray("") << defaults << 1 << false;
    // The closing brace is missing. Although title "x" could be read before the error, the
    // defaults are expected, so a parse error discards the whole text.
    QTest::newRow("malformed") << QByteArray(R"({"title": "x", "versioncode": 3)") << defaults << 0
                               << true;
    // Valid JSON, so there is no parse error, but an array holds no named values and the defaults
    // remain.
    QTest::newRow("not an object") << QByteArray("[1, 2]") << defaults << 0 << false;
    // The length 5 is given because the data contains a zero byte; without it the array would end
    // after three bytes.
    QTest::newRow("binary garbage") << QByteArray("\xff\xfe{\0\x01", 5) << defaults << 0 << true;
}

void tst_SystemConfig::configuration()
{
    QFETCH(QByteArray, config);
    QFETCH(QStringList, expectedLines);
    QFETCH(int, missingWarnings);
    QFETCH(bool, parseWarning);

    const ProcessResult result = runProbe(QStringLiteral("facts"), config);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);

    const QStringList lines = QString::fromUtf8(result.standardOutput).split(QLatin1Char('\n'));
    // Whole lines are compared, so an expected "title=" is not satisfied by "title=Probe".
    for (const QString &expected : expectedLines)
        QVERIFY2(
                lines.contains(expected),
                qPrintable(expected + QLatin1String(" not in:\n") + lines.join(QLatin1Char('\n'))));

    const QByteArray errors = result.standardError;
    // Counted rather than searched for, so a warning that appears twice fails as well.
    QCOMPARE(errors.count("Zento [WARNING]: Can't find config.json file"), missingWarnings);
    QCOMPARE(errors.contains("Zento [ERROR]: Can't parse stringData file (System) \""),
             parseWarning);
}

void tst_SystemConfig::logOutput_data()
{
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArrayList>("present");
    QTest::addColumn<QByteArrayList>("absent");

    // The warning must appear, but not in the form "Warning: probe-warning (" that the publish row
    // asks for.
    QTest::newRow("test stage") << QByteArray(R"({"stage": "test"})")
                                << QByteArrayList {"probe-debug", "probe-info", "probe-warning",
                                                   "probe-critical"}
                                << QByteArrayList {"Warning: probe-warning ("};
    QTest::newRow("publish stage")
            << QByteArray(R"({"stage": "publish"})")
            << QByteArrayList {"Warning: probe-warning (", "Critical: probe-critical ("}
            << QByteArrayList {"probe-debug", "probe-info"};
}

void tst_SystemConfig::logOutput()
{
    QFETCH(QByteArray, config);
    QFETCH(QByteArrayList, present);
    QFETCH(QByteArrayList, absent);

    const ProcessResult result = runProbe(QStringLiteral("log"), config);
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    for (const QByteArray &text : present)
        QVERIFY2(result.standardError.contains(text), result.standardError.constData());
    for (const QByteArray &text : absent)
        QVERIFY2(!result.standardError.contains(text), result.standardError.constData());
}

void tst_SystemConfig::quitWritesPendingSettings()
{
    // A home folder of its own keeps the probe's settings apart from those of the user running the
    // test.
    QTemporaryDir home;
    // XDG_CONFIG_HOME would take precedence over .config in HOME, where the file is looked for
    // below.
    const ProcessResult result
            = runProbe(QStringLiteral("quit"), QByteArray("{}"),
                       {QStringLiteral("HOME=") + home.path(), QStringLiteral("XDG_CONFIG_HOME")});
    QVERIFY(result.finished);
    QCOMPARE(result.exitCode, 0);
    // Exit code 0 alone would also fit a run that carried on after the quit.
    QVERIFY(!result.standardOutput.contains("after-quit"));

    // Opened by path in this process, so the value can only come from what the probe wrote to
    // disk.
    QSettings stored(home.filePath(QStringLiteral(".config/ZentoTest/probe.conf")),
                     QSettings::IniFormat);
    QCOMPARE(stored.value(QStringLiteral("key")).toString(), QStringLiteral("kept"));
}

QTEST_GUILESS_MAIN(tst_SystemConfig)
#include "tst_systemconfig.moc"
