// The hostile-input pass: every type the SDK registers is created from QML and fed hostile
// values (property writes, method calls, destruction while in use) in child processes, so
// that a crash is reported as the type, step and value that ended its process.
#include "hostilecatalogue.h"
#include "hostileworker.h"
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qmap.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qthread.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// A worker that dies takes down only the type it was running, but the rest of its batch then needs
// a new process, so this trades start-up cost against lost work.
constexpr int batchSize = 6;
// A worker that reports nothing for this long hangs. A few steps take seconds of work on their
// own (AppListItem's imageSize = 2^31, AppPaper's height = +Infinity); with the whole suite
// running beside the pass they went past 20 s, so the limit leaves room for a loaded machine
// while an endless loop still ends the step.
constexpr int silenceLimitMs = 60000;

// Totals over all workers. Only crashes, hangs and silent make the test fail; the other fields are
// printed as information.
struct Findings
{
    QStringList crashes;
    QStringList hangs;
    QStringList silent;
    QStringList qtSilent;
    QStringList unavailable;
    QStringList known;
    QStringList notCreatable;
    QStringList gl;
    int typesRun = 0;
    int properties = 0;
    int writes = 0;
    int calls = 0;
};

// One worker process and the batch of types it runs.
struct Job
{
    // Owned apart from the Job because finished() has to let the process outlive it for a moment.
    std::unique_ptr<QProcess> process;
    // Keys not yet done. read() removes a key at its TYPEDONE, so whatever is left when the worker
    // dies is what still has to run.
    QStringList batch;
    QString current; // type key being run
    QString lastStep;
    // Standard output after the last newline, kept until the rest of that line arrives.
    QByteArray pending;
    QByteArray stderrTail;
    // Time since the worker last wrote to standard output. Messages on standard error do not
    // restart it.
    QElapsedTimer quiet;
    QElapsedTimer typeTimer;
    bool killedForSilence = false;
};

// Runs the queued types through a few worker processes at a time. fill() starts workers, read()
// turns their output into findings, and finished() records how a worker ended, puts its unfinished
// types back in the queue and calls fill() again. All of it runs on one thread inside the event
// loop of run(), so no locking is needed.
class Pass
{
public:
    Pass(const QStringList &types, bool onlyGl)
        : m_queue(types)
        , m_onlyGl(onlyGl)
    {
        const int cores = QThread::idealThreadCount();
        // Between one and four workers: 2 cores give 2, 16 cores give 4, and an unknown core count
        // still gives at least 1.
        m_jobs = qBound(1, cores, 4);
        QDir(m_home.path()).mkpath(QStringLiteral("bin"));
        // Tries whether this user may create a network namespace. Any result but 0, including the
        // negative codes for a program that cannot start, makes start() launch the workers without
        // unshare.
        m_isolated = QProcess::execute(QStringLiteral("unshare"),
                                       {QStringLiteral("--net"), QStringLiteral("true")})
                == 0;
    }

    Findings run()
    {
        QEventLoop loop;
        QTimer watchdog;
        // Silence is checked twice a second, so a hang is noticed at most about half a second
        // after the limit.
        watchdog.setInterval(500);
        QObject::connect(&watchdog, &QTimer::timeout, [this] {
            for (auto &job : m_running) {
                if (job->quiet.elapsed() > silenceLimitMs && !job->killedForSilence) {
                    // Set before the kill because a killed process also ends with CrashExit; the
                    // flag is what lets finished() file it as a hang. It also keeps later ticks
                    // from killing the same worker again.
                    job->killedForSilence = true;
                    job->process->kill();
                }
            }
        });
        watchdog.start();
        m_loop = &loop;
        fill();
        // With no types, fill() has already called quit(), which does nothing to a loop that is
        // not running yet; exec() would then wait forever.
        if (!m_running.empty())
            loop.exec();
        return m_findings;
    }

private:
    void fill()
    {
        while (int(m_running.size()) < m_jobs && !m_queue.isEmpty()) {
            auto job = std::make_unique<Job>();
            // mid() stops at the end of the list, so 14 types make batches of 6, 6 and 2.
            job->batch = m_queue.mid(0, batchSize);
            m_queue = m_queue.mid(batchSize);
            start(job.get());
            m_running.push_back(std::move(job));
        }
        // Reached with nothing running only when the queue is empty too, so this ends run().
        if (m_running.empty() && m_loop)
            m_loop->quit();
    }

    void start(Job *job)
    {
        job->process = std::make_unique<QProcess>();
        QProcess *process = job->process.get();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Nothing a hostile value names can reach a program, the user's files or a network.
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                           m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"),
                           m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"),
                           m_home.filePath(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
        // Points at the folder the constructor made, so programs of the system are not found by
        // name.
        environment.insert(QStringLiteral("PATH"), m_home.filePath(QStringLiteral("bin")));
        process->setProcessEnvironment(environment);
        // Relative file names in hostile values resolve inside the temporary folder.
        process->setWorkingDirectory(m_home.path());
        // Must stay the first argument of the program, since main() looks for it only there. Keys
        // contain spaces but need no quoting, as each is passed as an argument of its own.
        QStringList arguments = {QStringLiteral("--worker")};
        if (m_onlyGl)
            arguments.append(QStringLiteral("--gl"));
        arguments += job->batch;
        QString program = QCoreApplication::applicationFilePath();
        if (m_isolated) {
            // Prepending in this order gives: unshare --net <program> --worker [--gl] <keys>.
            arguments.prepend(program);
            arguments.prepend(QStringLiteral("--net"));
            program = QStringLiteral("/usr/bin/unshare");
        }
        QObject::connect(process, &QProcess::readyReadStandardOutput, [this, job] { read(job); });
        QObject::connect(process, &QProcess::readyReadStandardError, [job] {
            // Only the last 2000 bytes are kept, enough for the message of a crash however much
            // the worker prints.
            job->stderrTail = (job->stderrTail + job->process->readAllStandardError()).right(2000);
        });
        // finished() deletes the job, so it is put off to the next turn of the event loop, when
        // QProcess is no longer in the middle of emitting this signal.
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished),
                         [this, job](int code, QProcess::ExitStatus status) {
                             QTimer::singleShot(
                                     0, [this, job, code, status] { finished(job, code, status); });
                         });
        // Started before the process, so that a worker stuck while starting up also runs into the
        // limit.
        job->quiet.start();
        process->start(program, arguments);
    }

    // Called for each chunk of output and once more from finished(). A chunk may end anywhere:
    // "TYPE a\nSTE" handles the first line and leaves "STE" in pending.
    void read(Job *job)
    {
        job->quiet.restart();
        job->pending += job->process->readAllStandardOutput();
        int end;
        while ((end = job->pending.indexOf('\n')) >= 0) {
            // Decoded only once the line is complete, so a UTF-8 character split between two
            // chunks stays whole.
            const QString line = QString::fromUtf8(job->pending.left(end));
            job->pending.remove(0, end + 1);
            const QString tag = line.section(QLatin1Char(' '), 0, 0);
            const QString rest = line.section(QLatin1Char(' '), 1);
            if (tag == QLatin1String("TYPE")) {
                // Stays set until TYPEDONE; a worker that ends while it is set died inside this
                // type.
                job->current = rest;
                job->typeTimer.start();
                job->lastStep.clear();
                ++m_findings.typesRun;
            } else if (tag == QLatin1String("STEP")) {
                // The key is dropped because current already holds it. Everything after the first
                // bar is kept, including further bars within a value.
                job->lastStep = rest.section(QLatin1Char('|'), 1);
            } else if (tag == QLatin1String("TYPEDONE")) {
                if (qEnvironmentVariableIsSet("HOSTILE_TIMING"))
                    qInfo("%s: %lld ms", qPrintable(rest), job->typeTimer.elapsed());
                // The key must match the one passed to the worker exactly, or the type would be
                // run again after a later crash in the batch.
                job->batch.removeAll(rest);
                job->current.clear();
            } else if (tag == QLatin1String("COUNT")) {
                const QStringList counts = rest.split(QLatin1Char(' '));
                // A missing or malformed number counts as 0.
                m_findings.properties += counts.value(0).toInt();
                m_findings.writes += counts.value(1).toInt();
                m_findings.calls += counts.value(2).toInt();
            } else if (tag == QLatin1String("SILENT")) {
                m_findings.silent.append(describe(rest));
            } else if (tag == QLatin1String("QTSILENT")) {
                m_findings.qtSilent.append(describe(rest));
            } else if (tag == QLatin1String("UNAVAILABLE")) {
                m_findings.unavailable.append(describe(rest));
            } else if (tag == QLatin1String("KNOWN")) {
                m_findings.known.append(describe(rest));
            } else if (tag == QLatin1String("GL")) {
                m_findings.gl.append(rest);
            }
        }
    }

    // Turns "Zento 1.0 AppPaper|height = 5" into "type AppPaper (Zento 1.0): height = 5". The
    // single arg() call with all four values replaces in one pass, so a "%1" inside a hostile
    // value is left as it is.
    static QString describe(const QString &keyAndWhat)
    {
        const QString key = keyAndWhat.section(QLatin1Char('|'), 0, 0);
        return QStringLiteral("type %1 (%2 %3): %4")
                .arg(key.section(QLatin1Char(' '), 2), key.section(QLatin1Char(' '), 0, 0),
                     key.section(QLatin1Char(' '), 1, 1), keyAndWhat.section(QLatin1Char('|'), 1));
    }

    void finished(Job *job, int code, QProcess::ExitStatus status)
    {
        // Collects output that arrived with the exit, so the last STEP is known before the blame
        // is laid.
        read(job);
        // An exit with code 0 in the middle of a type counts as a crash too: something in the type
        // ended the process.
        if (status != QProcess::NormalExit || code != 0 || !job->current.isEmpty()) {
            const QString where = job->current.isEmpty()
                    ? QStringLiteral("worker of %1").arg(job->batch.join(QStringLiteral(", ")))
                    : describe(job->current + QLatin1Char('|') + job->lastStep);
            // The last two lines of standard error.
            const QString tail
                    = QString::fromUtf8(job->stderrTail).trimmed().section(QLatin1Char('\n'), -2);
            if (job->killedForSilence)
                m_findings.hangs.append(where + QStringLiteral(" hung"));
            else
                m_findings.crashes.append(where + QStringLiteral(" crashed (")
                                          + (status == QProcess::CrashExit
                                                     ? QStringLiteral("signal")
                                                     : QStringLiteral("exit code %1").arg(code))
                                          + QStringLiteral("): ") + tail);
            // The rest of the batch runs in a new worker.
            job->batch.removeAll(job->current);
            // If a batch A to F dies in C, then A and B went at their TYPEDONE and C just now, so
            // D, E and F go to the front of the queue. fill() may top them up with other types.
            m_queue = job->batch + m_queue;
        }
        for (auto it = m_running.begin(); it != m_running.end(); ++it) {
            if (it->get() == job) {
                // The Job is released so that erase() does not delete it a second time, and the
                // process is released so that deleting the Job leaves it to deleteLater().
                it->release()->process.release()->deleteLater();
                delete job;
                m_running.erase(it);
                break;
            }
        }
        fill();
    }

    QStringList m_queue;
    bool m_onlyGl;
    int m_jobs = 1;
    bool m_isolated = false;
    QTemporaryDir m_home;
    QTemporaryDir m_runtime; // made with the owner's rights only, as a runtime folder must be
    // The signal handlers hold plain Job pointers. Holding the jobs by pointer keeps those
    // addresses valid when the vector grows or shrinks.
    std::vector<std::unique_ptr<Job>> m_running;
    QEventLoop *m_loop = nullptr;
    Findings m_findings;
};

// Set by main() before the test starts, as test functions take no arguments from it.
bool onlyGl = false;

} // namespace

class tst_HostilePass : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyTypeSurvivesHostileInput();

private:
    QVector<HostileType> m_types;
};

void tst_HostilePass::initTestCase()
{
    QQmlEngine engine;
    // Declared after the engine, so it is destroyed first, while the engine it was given still
    // exists.
    std::unique_ptr<ZentoApplication> application(initializeSdkEngine(&engine));
    m_types = enumerateSdkTypes();
    int umbrella = 0;
    for (const HostileType &type : qAsConst(m_types))
        umbrella += type.module == QLatin1String("Zento") ? 1 : 0;
    // The umbrella module carries the native types and the QML components at once.
    QVERIFY2(umbrella > 200, qPrintable(QString::number(umbrella)));
    // Fails if every type found belongs to the umbrella module, that is, if the other modules are
    // absent from the list.
    QVERIFY(m_types.size() > umbrella);
}

void tst_HostilePass::everyTypeSurvivesHostileInput()
{
    QStringList keys;
    int notCreatable = 0;
    const QString only = qEnvironmentVariable("HOSTILE_ONLY"); // a type name, to retrace one
    for (const HostileType &type : qAsConst(m_types)) {
        if (!only.isEmpty() && type.name != only)
            continue;
        if (type.creatable)
            keys.append(type.key());
        else
            ++notCreatable;
    }
    Pass pass(keys, onlyGl);
    const Findings findings = pass.run();

    // The findings and the counts come first: the lists below can be long enough to reach the
    // test's limit of printed messages.
    QStringList failures = findings.crashes + findings.hangs;
    for (const QString &line : findings.silent)
        failures.append(QStringLiteral("refused without a warning: ") + line);
    for (const QString &line : qAsConst(failures))
        qWarning("%s", qPrintable(line));

    // The created count takes the unavailable types off the started ones, which relies on the
    // worker sending TYPE before UNAVAILABLE.
    qInfo("tried %d types (%d created, %d not creatable), %d properties (%d writes), %d calls",
          int(keys.size()) + notCreatable, findings.typesRun - findings.unavailable.size(),
          notCreatable, findings.properties, findings.writes, findings.calls);
    // Values Qt's own properties refuse without a warning are listed by the Qt property (they
    // are many: an item's x refuses NaN on every type); the SDK's must warn.
    QMap<QString, QStringList> byQtProperty;
    for (const QString &line : findings.qtSilent) {
        // Each line must end in " (by Qt's <property>)". That opening is 10 characters long, hence
        // owner + 10, and chopped(1) drops the closing bracket. The last match is taken because
        // the value itself may contain the same text.
        const int owner = line.lastIndexOf(QLatin1String(" (by Qt's "));
        byQtProperty[line.mid(owner + 10).chopped(1)].append(line.left(owner));
    }
    for (auto it = byQtProperty.cbegin(); it != byQtProperty.cend(); ++it)
        qInfo("refused without a warning by Qt's own %s (not the SDK's): %d value(s), such as %s",
              qPrintable(it.key()), int(it.value().size()), qPrintable(it.value().first()));
    for (const QString &line : findings.unavailable)
        qInfo("cannot run here: %s", qPrintable(line));
    if (!onlyGl && !findings.gl.isEmpty())
        qInfo("draw with OpenGL (also run under X): %s",
              qPrintable(findings.gl.join(QStringLiteral(", "))));
    for (const QString &line : findings.known)
        qInfo("known, skipped until mended: %s", qPrintable(line));
    QVERIFY2(failures.isEmpty(),
             qPrintable(QStringLiteral("%1 finding(s), listed above").arg(failures.size())));
}

// The same executable is both the test and its workers; start() runs it again with --worker.
int main(int argc, char **argv)
{
    // Copied before QGuiApplication is made, because that removes the options it knows from argv.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (arguments.value(1) == QLatin1String("--worker")) {
        QGuiApplication application(argc, argv);
        QStringList keys = arguments.mid(2);
        // Removes the flag and tells whether it was there, leaving only type keys.
        const bool gl = keys.removeAll(QStringLiteral("--gl")) > 0;
        return runHostileWorker(keys, gl);
    }
    // Qt Test does not know --gl and would reject it, so it is filtered out here.
    QVector<char *> testArguments;
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "--gl") == 0)
            onlyGl = true;
        else
            testArguments.append(argv[i]);
    }
    // QGuiApplication keeps a reference to this count and may lower it, so it has to live as long
    // as the application, and qExec() gets the lowered value.
    int testArgc = testArguments.size();
    QGuiApplication application(testArgc, testArguments.data());
    tst_HostilePass test;
    return QTest::qExec(&test, testArgc, testArguments.data());
}

#include "tst_hostilepass.moc"
