#include "processrunner.h"

#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

// The README's main command, ./scripts/run.sh without a folder, run headless as on a machine
// without a display: the live server starts on the bundled sample with the desktop client
// beside it, both under Xvfb, and the two screenshots are taken.
class tst_RunScript : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void mainCommandRunsTheSampleQuietlyAndLeavesItClean();

private:
    QString gitStatus(const QString &path) const;

    const QString m_source = QStringLiteral(ZENTO_SOURCE_DIR);
};

void tst_RunScript::initTestCase()
{
    if (!QFileInfo(m_source + QStringLiteral("/.git")).exists())
        QSKIP("not a git checkout: the sample's state cannot be asked of git");
}

QString tst_RunScript::gitStatus(const QString &path) const
{
    const ProcessResult git = ProcessRunner::run(
            QStringLiteral("git"),
            {QStringLiteral("-C"), m_source, QStringLiteral("status"),
             QStringLiteral("--porcelain"), QStringLiteral("--untracked-files=all"),
             QStringLiteral("--"), path});
    if (!git.finished || git.exitCode != 0)
        return QStringLiteral("git status failed: ") + QString::fromLocal8Bit(git.standardError);
    return QString::fromLocal8Bit(git.standardOutput);
}

void tst_RunScript::mainCommandRunsTheSampleQuietlyAndLeavesItClean()
{
    const QString sample = QStringLiteral("catalogue/sample");
    QCOMPARE(gitStatus(sample), QString());

    QTemporaryDir shots;
    QVERIFY(shots.isValid());
    const QString startShot = shots.filePath(QStringLiteral("start.png"));
    const QString runShot = shots.filePath(QStringLiteral("running.png"));

    const ProcessResult run = ProcessRunner::run(
            QStringLiteral("bash"), {m_source + QStringLiteral("/scripts/run.sh")},
            {QStringLiteral("DISPLAY"), QStringLiteral("XDG_RUNTIME_DIR"),
             QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("QT_QUICK_BACKEND"),
             QStringLiteral("ZENTO_RUN_SECONDS=2"),
             QStringLiteral("ZENTO_START_SCREENSHOT=") + startShot,
             QStringLiteral("ZENTO_SCREENSHOT=") + runShot},
            240000, m_source);
    const QString output = QString::fromLocal8Bit(run.standardOutput + run.standardError);
    QVERIFY2(run.finished, qPrintable(output));
    QVERIFY2(run.exitCode == 0, qPrintable(output));
    QVERIFY2(QFileInfo(startShot).size() > 0, qPrintable(output));
    QVERIFY2(QFileInfo(runShot).size() > 0, qPrintable(output));

    // The sample ran from its copy, and the checked-in files are as they were.
    QVERIFY(QFileInfo(m_source + QStringLiteral("/build/sample/qml/Main.qml")).isFile());
    QCOMPARE(gitStatus(sample), QString());

    // Nothing that either program printed while starting is a warning or a QML error.
    static const QRegularExpression problem(
            QStringLiteral("warning|binding loop|TypeError|ReferenceError|is not defined|"
                           "Cannot assign|Unable to assign|QML \\w+: |QStandardPaths"),
            QRegularExpression::CaseInsensitiveOption);
    QStringList problems;
    for (const QString &line : output.split(QLatin1Char('\n'))) {
        if (problem.match(line).hasMatch())
            problems << line;
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_RunScript)

#include "tst_runscript.moc"
