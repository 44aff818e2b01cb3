// Figures for the live loop, run by hand (not part of the test suite):
//   store        2,000 files / 50 MB stored by the live engine's document store, against plain
//                QFile writes of the same bytes from one thread
//   connect      the real server and client: from server start until the client runs a
//                2,000-file, 50 MB project
//   save         the real server and client: from an in-place save of the main file until
//                the client shows the edit (hot reload), for QML projects of 10, 500 and 5,000
//                files in one folder and in nested folders (median of 10 saves each), and the
//                server's processor time per save
//   idle         the server and client's processor use, after a connect, while nothing changes
//   memory       the client's resident memory over many saves (1,000 unless a count follows)
//   hotsave      the real server and client: a save that inserts 50 objects into a file of
//                1,500, until the client shows the edit, with hot reload and with hot reload
//                switched off for the client (a full reload of the same edit); the times from
//                the save less the server's and the client's timers compared, medians of the
//                saves of several sessions
//   storesave    the document store alone, in this process, storing that save
// Usage: liveloopbench [store|connect|save|idle|memory [saves]|hotsave|storesave]...   (the first
// three when none is given). ZENTO_LIVE_SERVER in the environment runs another build's server and
// client.
#include <backgroundworker.h>
#include <procfigures.h>
#include <zentoliveengine.h>

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qfilesystemwatcher.h>
#include <QtCore/qtimer.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace {
QTextStream out(stdout);

// The main file; the marker is printed after a full load and after a hot one.
QByteArray mainQml(const QString &marker, int components = 0, bool nested = false)
{
    QString text = QStringLiteral("import QtQuick 2.12\nimport QtQuick.Window 2.12\n");
    if (nested && components > 0)
        text += QStringLiteral("import \"d0\"\n");
    text += QStringLiteral("Window {\n    width: 100; height: 100; visible: true\n"
                           "    property string marker: \"%1\"\n"
                           "    onMarkerChanged: console.log(\"BENCH \" + marker)\n"
                           "    Component.onCompleted: console.log(\"BENCH \" + marker)\n")
                    .arg(marker);
    for (int i = 1; i <= components; ++i)
        text += QStringLiteral("    C%1 {}\n").arg(i);
    return (text + QStringLiteral("}\n")).toUtf8();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

// files - 1 data files of equal size under assets/, and qml/Main.qml.
void makeProject(const QString &root, int files, qint64 totalBytes)
{
    const QByteArray chunk(int(totalBytes / qMax(1, files - 1)), 'x');
    for (int i = 0; i < files - 1; ++i)
        writeFile(QStringLiteral("%1/assets/d%2/f%3.dat").arg(root).arg(i / 100).arg(i), chunk);
    writeFile(root + QStringLiteral("/qml/Main.qml"), mainQml(QStringLiteral("start")));
}

void benchStore()
{
    const int files = 2000;
    const QByteArray chunk(50 * 1024 * 1024 / files, 'x');
    QTemporaryDir plainDir;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < files; ++i)
        writeFile(
                QStringLiteral("%1/P/assets/d%2/f%3.dat").arg(plainDir.path()).arg(i / 100).arg(i),
                chunk);
    const qint64 plain = timer.elapsed();

    QTemporaryDir storeDir;
    ZentoLiveEngine engine;
    engine.setBasePath(storeDir.path());
    engine.setProjectName(QStringLiteral("P"));
    timer.restart();
    engine.setBulkRunning(true);
    for (int i = 0; i < files; ++i)
        engine.updateDocument(QStringLiteral("assets/d%1/f%2.dat").arg(i / 100).arg(i), chunk);
    engine.setBulkRunning(false);
    QAtomicInt done = 0;
    engine.worker()->invokeDoWork([&done] { done = 1; });
    while (!done.loadAcquire())
        QThread::msleep(1);
    const qint64 store = timer.elapsed();
    out << "store: 2000 files, 50 MB: document store " << store << " ms, plain QFile " << plain
        << " ms, ratio " << double(store) / qMax<qint64>(1, plain) << Qt::endl;
}

class LiveLoop
{
public:
    // Without hot reload, the desktop client reloads the project in full on every save.
    explicit LiveLoop(const QString &project, bool hotReload = true)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath("data"));
        if (!environment.contains(QStringLiteral("DISPLAY"))) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        }
        // A server started before: its first start's overlay, which starts the desktop client
        // after its own timed steps, is not part of connecting.
        writeFile(
                m_home.filePath(QStringLiteral("config/net.zento.liveserver/ZentoLiveServer.conf")),
                "[General]\nfirstStart=false\n");
        if (!hotReload) {
            // The server's switch for the desktop client, kept per project folder.
            const QFileInfo folder(project);
            QSettings settings(m_home.filePath(QStringLiteral(
                                       "config/net.zento.liveserver/ZentoLiveServer.conf")),
                               QSettings::IniFormat);
            settings.setValue(folder.canonicalFilePath()
                                      + QStringLiteral("/enableHotReloadPerClient"),
                              QVariantMap {{QStringLiteral("OrvixLiveClientDesktop"), false}});
        }
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setWorkingDirectory(m_home.path());
        QObject::connect(&m_server, &QProcess::readyRead,
                         [this] { m_output += m_server.readAll(); });
        // Another build's server (and the client beside it) may be given, to compare two builds.
        const QString server
                = qEnvironmentVariable("ZENTO_LIVE_SERVER", QStringLiteral(ZENTO_LIVE_SERVER));
        m_server.start(server, {project});
    }
    ~LiveLoop()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    qint64 serverPid() const { return m_server.processId(); }
    // Milliseconds until the marker appears in the programs' output, -1 after a minute. Read as
    // the output arrives, so that the figure is the moment the programs said it.
    qint64 waitFor(const QByteArray &marker, const QElapsedTimer &since)
    {
        if (m_output.contains(marker))
            return since.elapsed();
        QEventLoop loop;
        qint64 at = -1;
        // Connected after the slot that reads the output, so it runs after it.
        QObject::connect(&m_server, &QProcess::readyRead, &loop, [&] {
            if (at < 0 && m_output.contains(marker)) {
                at = since.elapsed();
                loop.quit();
            }
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        return at;
    }
    // Whether the programs' output holds the text.
    bool said(const QByteArray &text) const { return m_output.contains(text); }
    // Where the client keeps the project's file of the given path; empty when it has none.
    QString storedFile(const QString &path) const
    {
        QDirIterator it(m_home.filePath(QStringLiteral("data")), QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            if (file.endsWith(QLatin1Char('/') + path))
                return file;
        }
        return QString();
    }

private:
    QTemporaryDir m_home;
    QProcess m_server;
    QByteArray m_output;
};

void benchConnect()
{
    QTemporaryDir project;
    makeProject(project.path(), 2000, 50 * 1024 * 1024);
    QElapsedTimer timer;
    timer.start();
    LiveLoop loop(project.path());
    const qint64 ms = loop.waitFor("BENCH start", timer);
    out << "connect: 2000 files, 50 MB, server start to project running: " << ms << " ms ("
        << (ms > 0 ? 50.0 * 1000 / ms : 0.0) << " MB/s)" << Qt::endl;
}

// A QML project of the given number of files: qml/Main.qml and files - 1 small components,
// beside it (one folder) or in subfolders of 100 (nested). Main uses the first ten.
void makeQmlProject(const QString &root, int files, bool nested)
{
    auto folderOf = [nested](int i) {
        return nested ? QStringLiteral("qml/d%1").arg(i / 100) : QStringLiteral("qml");
    };
    for (int i = 1; i < files; ++i)
        writeFile(QStringLiteral("%1/%2/C%3.qml").arg(root, folderOf(i)).arg(i),
                  QStringLiteral("import QtQuick 2.12\nItem {\n    property int n: %1\n"
                                 "    width: n % 50; height: 2\n"
                                 "    Rectangle { width: parent.width; height: 2 }\n}\n")
                          .arg(i)
                          .toUtf8());
    writeFile(root + QStringLiteral("/qml/Main.qml"),
              mainQml(QStringLiteral("start"), qMin(files - 1, 10), nested));
}

// Nanoseconds the process has run on a processor, all its threads together.
qint64 cpuNanoseconds(qint64 pid)
{
    qint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList ids = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &id : ids) {
        QFile stat(tasks.filePath(id + QStringLiteral("/schedstat")));
        if (stat.open(QIODevice::ReadOnly))
            total += stat.readAll().split(' ').value(0).toLongLong();
    }
    return total;
}

// The first process below the ancestor (its child, grandchild, ...) with the given command
// name; 0 when there is none.
qint64 descendantNamed(qint64 ancestor, const QByteArray &name)
{
    QHash<qint64, qint64> parents;
    QHash<qint64, QByteArray> names;
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : pids) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (comm) state ppid ...: the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        const int open = line.indexOf('(');
        const int close = line.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        names.insert(pid, line.mid(open + 1, close - open - 1));
        parents.insert(pid, line.mid(close + 2).split(' ').value(1).toLongLong());
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() != name)
            continue;
        for (qint64 up = parents.value(it.key()); up > 1; up = parents.value(up)) {
            if (up == ancestor)
                return it.key();
        }
    }
    return 0;
}

// Resident memory of a process in MiB; negative when it cannot be read.
double residentMiB(qint64 pid)
{
    return statusKilobytes("VmRSS", pid) / 1024.0;
}

struct SaveFigures
{
    qint64 visibleMs = -1; // median, save to visible
    double serverCpuMs = -1; // mean server CPU per save
};

SaveFigures measureSaves(int files, bool nested)
{
    QTemporaryDir project;
    makeQmlProject(project.path(), files, nested);
    QElapsedTimer timer;
    timer.start();
    LiveLoop loop(project.path());
    if (loop.waitFor("BENCH start", timer) < 0)
        return {};
    QTest::qWait(1000); // the first connect settles
    const int saves = 10;
    QVector<qint64> times;
    qint64 cpu = 0;
    for (int save = 0; save < saves; ++save) {
        const QString marker = QStringLiteral("save%1").arg(save);
        const qint64 cpuBefore = cpuNanoseconds(loop.serverPid());
        timer.restart();
        writeFile(project.filePath(QStringLiteral("qml/Main.qml")),
                  mainQml(marker, qMin(files - 1, 10), nested));
        times << loop.waitFor("BENCH " + marker.toUtf8(), timer);
        // What the server still does after the client shows the change counts too.
        QTest::qWait(500);
        cpu += cpuNanoseconds(loop.serverPid()) - cpuBefore;
    }
    std::sort(times.begin(), times.end());
    return {times.at(times.size() / 2), cpu / 1e6 / saves};
}

void benchSave()
{
    const qint64 goalMs = 550 + 150;
    for (bool nested : {false, true}) {
        const char *layout = nested ? "nested folders" : "one folder";
        SaveFigures smallest;
        for (int files : {10, 500, 5000}) {
            const SaveFigures figures = measureSaves(files, nested);
            if (figures.visibleMs < 0) {
                out << "save: " << files << " files, " << layout
                    << ": the project did not start or a save was not seen" << Qt::endl;
                continue;
            }
            if (files == 10)
                smallest = figures;
            out << "save: " << files << " QML files, " << layout << ": save to visible "
                << figures.visibleMs << " ms (goal <= " << goalMs << " ms: 550 ms timers + 150 ms; "
                << (figures.visibleMs <= goalMs ? "met" : "MISSED") << "); server CPU per save "
                << QString::number(figures.serverCpuMs, 'f', 1) << " ms";
            if (files != 10 && smallest.serverCpuMs > 0) {
                const double ratio = figures.serverCpuMs / smallest.serverCpuMs;
                // Flat: within half again of the 10-file project, or a few milliseconds.
                const bool flat = ratio <= 1.5 || figures.serverCpuMs - smallest.serverCpuMs < 3;
                out << ", " << QString::number(ratio, 'f', 2)
                    << "x the 10-file project (goal: flat, <= 1.5x or < 3 ms more; "
                    << (flat ? "met" : "MISSED") << "); save to visible "
                    << figures.visibleMs - smallest.visibleMs << " ms over the 10-file project";
            }
            out << Qt::endl;
        }
    }
}
// The desktop client's process once the project runs; 0, after saying so, when it does not.
qint64 runningClient(LiveLoop &loop, const char *mode)
{
    QElapsedTimer timer;
    timer.start();
    const qint64 client = loop.waitFor("BENCH start", timer) < 0
            ? 0
            : descendantNamed(loop.serverPid(), "ZentoLiveClient");
    if (!client)
        out << mode << ": the project did not start" << Qt::endl;
    return client;
}

// Processor use of both programs while the project runs and nothing changes.
void benchIdle()
{
    QTemporaryDir project;
    makeQmlProject(project.path(), 10, false);
    LiveLoop loop(project.path());
    const qint64 client = runningClient(loop, "idle");
    if (!client)
        return;
    QElapsedTimer timer;
    QTest::qWait(3000); // the connect settles
    const int seconds = 10;
    const qint64 serverBefore = cpuNanoseconds(loop.serverPid());
    const qint64 clientBefore = cpuNanoseconds(client);
    timer.restart();
    QTest::qWait(seconds * 1000);
    const double wallNs = timer.nsecsElapsed();
    for (const auto &[what, pid, before] :
         {std::make_tuple("server", loop.serverPid(), serverBefore),
          std::make_tuple("client", client, clientBefore)}) {
        const double percent = (cpuNanoseconds(pid) - before) * 100.0 / wallNs;
        out << "idle: " << what << " processor use over " << seconds << " s "
            << QString::number(percent, 'f', 2) << "% (goal < 0.5%; "
            << (percent < 0.5 ? "met" : "MISSED") << ")" << Qt::endl;
    }
    // Other work on the machine makes each wake-up dearer: the figures are read beside it.
    out << "idle: load average " << loadAverage() << Qt::endl;
}

// The client's resident memory over many saves of the main file: flat when the second half of
// the saves adds less than 2 MiB (4 KiB a save over 500 saves).
void benchMemory(int saves)
{
    QTemporaryDir project;
    makeQmlProject(project.path(), 10, false);
    LiveLoop loop(project.path());
    const qint64 client = runningClient(loop, "memory");
    if (!client)
        return;
    QElapsedTimer timer;
    QTest::qWait(1000);
    const int step = qMax(1, saves / 10);
    QMap<int, double> resident {{0, residentMiB(client)}};
    for (int save = 1; save <= saves; ++save) {
        const QString marker = QStringLiteral("memory%1").arg(save);
        timer.restart();
        writeFile(project.filePath(QStringLiteral("qml/Main.qml")), mainQml(marker, 9));
        if (loop.waitFor("BENCH " + marker.toUtf8(), timer) < 0) {
            out << "memory: save " << save << " was not seen" << Qt::endl;
            return;
        }
        if (save % step == 0 || save == saves / 2 || save == saves)
            resident.insert(save, residentMiB(client));
    }
    out << "memory: client resident MiB after n saves:";
    for (auto it = resident.cbegin(); it != resident.cend(); ++it)
        out << " " << it.key() << ": " << QString::number(it.value(), 'f', 1);
    out << Qt::endl;
    const double growth = resident.value(saves) - resident.value(saves / 2);
    out << "memory: the client's growth over the second half of " << saves << " saves "
        << QString::number(growth, 'f', 2) << " MiB (goal: flat, < 2 MiB; "
        << (growth < 2 ? "met" : "MISSED") << ")" << Qt::endl;
}

// A main file of 1,500 rectangles, with 50 more in the middle when inserted. After a full load
// the root says "<marker> loaded", after a hot one that changed the marker "<marker> patched",
// each once the reload has returned to the event loop.
QByteArray largeMainQml(const QString &marker, bool inserted)
{
    const int objects = 1500;
    QString text = QStringLiteral("import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                                  "Window {\n    width: 400; height: 400; visible: true\n"
                                  "    property string marker: \"%1\"\n"
                                  "    onMarkerChanged: Qt.callLater(function() {"
                                  " console.log(\"BENCH \" + marker + \" patched\") })\n"
                                  "    Component.onCompleted: Qt.callLater(function() {"
                                  " console.log(\"BENCH \" + marker + \" loaded\") })\n"
                                  "    Item {\n")
                           .arg(marker);
    for (int i = 0; i < objects; ++i) {
        if (inserted && i == objects / 2) {
            for (int k = 0; k < 50; ++k)
                text += QStringLiteral("        Rectangle { objectName: \"new%1\"; width: 3; "
                                       "height: 3 }\n")
                                .arg(k);
        }
        text += QStringLiteral("        Rectangle { objectName: \"r%1\"; width: %2; height: 2; "
                               "color: \"red\" }\n")
                        .arg(i)
                        .arg(i % 50);
    }
    return (text + QStringLiteral("    }\n}\n")).toUtf8();
}

// The moment the client stores a new version of a file: it writes a new file and renames it over
// the old one, and starts its reload timer right after.
class StoreClock : public QObject
{
public:
    explicit StoreClock(const QString &file)
        : m_file(file)
        , m_inode(inode())
    {
        m_watcher.addPath(QFileInfo(file).path());
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] {
            const quint64 now = inode();
            if (now != m_inode && m_since) {
                m_inode = now;
                m_storedAt = m_since->elapsed();
            }
        });
    }
    // Counts from the timer's start to the next store.
    void start(const QElapsedTimer &since)
    {
        m_since = &since;
        m_storedAt = -1;
    }
    // Milliseconds from the start until the store, -1 when none was seen.
    qint64 storedAt() const { return m_storedAt; }

private:
    quint64 inode() const
    {
        struct stat status;
        return ::stat(QFile::encodeName(m_file).constData(), &status) == 0 ? status.st_ino : 0;
    }

    QString m_file;
    quint64 m_inode;
    QFileSystemWatcher m_watcher;
    const QElapsedTimer *m_since = nullptr;
    qint64 m_storedAt = -1;
};

// The figures of one save: milliseconds from the save until the client stored the file, and
// until it showed the edit.
struct SaveTimes
{
    qint64 stored = -1;
    qint64 visible = -1;
};

// Saves that insert the 50 objects in one session of the server and client. Each runs on a tree
// that a full load made, as the first save after a start does: after each, a save that does not
// parse and one that takes the objects out again reload the project in full, not measured.
// Empty when the project did not start, a save was not seen, or a save was not reloaded the way
// asked.
QVector<SaveTimes> insertionSaves(bool hotReload, int saves)
{
    QTemporaryDir project;
    const QString main = project.filePath(QStringLiteral("qml/Main.qml"));
    writeFile(main, largeMainQml(QStringLiteral("start"), false));
    LiveLoop loop(project.path(), hotReload);
    QElapsedTimer timer;
    timer.start();
    if (loop.waitFor("BENCH start loaded", timer) < 0)
        return {};
    const QString stored = loop.storedFile(QStringLiteral("qml/Main.qml"));
    if (stored.isEmpty())
        return {};
    StoreClock store(stored);
    QTest::qWait(1000); // the first connect settles
    const QByteArray how = hotReload ? " patched" : " loaded";
    QVector<SaveTimes> times;
    for (int save = 0; save < saves; ++save) {
        const QString marker = QStringLiteral("in%1").arg(save);
        // Made before the clock starts: the figure is the save's, not the making of its text.
        const QByteArray saved = largeMainQml(marker, true);
        timer.restart();
        store.start(timer);
        writeFile(main, saved);
        SaveTimes figures;
        figures.visible = loop.waitFor("BENCH " + marker.toUtf8() + ' ', timer);
        figures.stored = store.storedAt();
        if (figures.visible < 0 || figures.stored < 0
            || !loop.said("BENCH " + marker.toUtf8() + how))
            return {};
        times << figures;
        QTest::qWait(500);
        // The client shows the errors of a file that does not parse; the next save reloads in
        // full.
        writeFile(main, largeMainQml(QStringLiteral("broken"), false).replace("Item {", "Item "));
        QTest::qWait(1500);
        const QString back = QStringLiteral("out%1").arg(save);
        writeFile(main, largeMainQml(back, false));
        if (loop.waitFor("BENCH " + back.toUtf8() + " loaded", timer) < 0)
            return {};
        QTest::qWait(500);
    }
    return times;
}

template<typename T>
T median(QVector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The document store's part of that save, in this process: storing the file with the 50 objects
// inserted after the file without them (which matches the objects of the two versions), and the
// file without them again, each until the new file stands in place of the old one (the store
// then starts the reload timer). Medians in milliseconds.
QPair<double, double> storeTimes(int rounds)
{
    QTemporaryDir storeDir;
    ZentoLiveEngine engine;
    engine.setBasePath(storeDir.path());
    engine.setProjectName(QStringLiteral("P"));
    const QByteArray stored
            = QFile::encodeName(storeDir.filePath(QStringLiteral("P/qml/Main.qml")));
    const auto inode = [&stored] {
        struct stat status;
        return ::stat(stored.constData(), &status) == 0 ? status.st_ino : 0;
    };
    const auto store = [&](const QByteArray &text) {
        const auto before = inode();
        QElapsedTimer timer;
        timer.start();
        engine.updateDocument(QStringLiteral("qml/Main.qml"), text);
        while (inode() == before)
            QThread::usleep(50);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        QAtomicInt done = 0;
        engine.worker()->invokeDoWork([&done] { done = 1; });
        while (!done.loadAcquire())
            QThread::usleep(100);
        return ms;
    };
    store(largeMainQml(QStringLiteral("start"), false));
    QVector<double> inserted, removed;
    for (int round = 0; round < rounds; ++round) {
        inserted << store(largeMainQml(QStringLiteral("in%1").arg(round), true));
        removed << store(largeMainQml(QStringLiteral("out%1").arg(round), false));
    }
    return qMakePair(median(inserted), median(removed));
}

// A hot save against a full reload of the same save, sessions taking turns so that both meet
// the same load of the machine. The figure compared is the whole way from the save until the
// client shows the edit, less the two timers that only wait: the server's 300 ms after a change
// and the client's reload timer. What is left is the work of a save: the server reading and
// sending the file, the client storing it (the store matches the objects of the two versions)
// and the reload. Beside it, the part past the client's reload timer alone (from the moment the
// client stored the file; the timer runs from the moment the store takes the file up, so this
// part is the reload less the store's own time) and the store's time in this process.
void benchHotSave()
{
    // The server's wait after a change (its file watcher's timer).
    const int serverDelay = 300;
    QVector<qint64> hot, full, hotPastStore, fullPastStore, hotStored, fullStored;
    for (int session = 0; session < 3; ++session) {
        for (const bool hotReload : {true, false}) {
            const QVector<SaveTimes> times = insertionSaves(hotReload, 5);
            if (times.isEmpty()) {
                out << "hotsave: the project did not start, a save was not seen or was not "
                    << (hotReload ? "hot reloaded" : "reloaded in full") << Qt::endl;
                return;
            }
            for (const SaveTimes &save : times) {
                (hotReload ? hot : full)
                        << save.visible - serverDelay - ZentoLiveEngine::ReloadDelay;
                (hotReload ? hotPastStore : fullPastStore)
                        << save.visible - save.stored - ZentoLiveEngine::ReloadDelay;
                (hotReload ? hotStored : fullStored) << save.stored - serverDelay;
            }
        }
    }
    const auto range = [](const QVector<qint64> &values) {
        return QStringLiteral("%1 ms (%2 to %3)")
                .arg(median(values))
                .arg(*std::min_element(values.cbegin(), values.cend()))
                .arg(*std::max_element(values.cbegin(), values.cend()));
    };
    const QPair<double, double> store = storeTimes(20);
    out << "hotsave: medians of " << hot.size() << " saves each, hot and full reload, less the "
        << "server's " << serverDelay << " ms and the client's " << ZentoLiveEngine::ReloadDelay
        << " ms timers: save to visible " << range(hot) << " and " << range(full)
        << "; save to stored by the client " << median(hotStored) << " and " << median(fullStored)
        << " ms; from stored to visible " << range(hotPastStore) << " and " << range(fullPastStore)
        << "; the store alone, in this process, " << QString::number(store.first, 'f', 1) << " ms"
        << Qt::endl;
    const double ratio = double(median(hot)) / qMax<qint64>(1, median(full));
    const double pastStore = double(median(hotPastStore)) / qMax<qint64>(1, median(fullPastStore));
    out << "hotsave: hot save end to end vs full reload end to end (50 objects inserted into a "
           "1,500-object file), past the timers: "
        << QString::number(ratio, 'f', 2) << " (goal <= 0.4; " << (ratio <= 0.4 ? "met" : "MISSED")
        << "); from the store on: " << QString::number(pastStore, 'f', 2) << "; load average "
        << loadAverage() << Qt::endl;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList modes = app.arguments().mid(1);
    if (modes.isEmpty())
        modes = QStringList {QStringLiteral("store"), QStringLiteral("connect"),
                             QStringLiteral("save")};
    for (int i = 0; i < modes.size(); ++i) {
        const QString &mode = modes.at(i);
        if (mode == QLatin1String("store")) {
            benchStore();
        } else if (mode == QLatin1String("connect")) {
            benchConnect();
        } else if (mode == QLatin1String("save")) {
            benchSave();
        } else if (mode == QLatin1String("idle")) {
            benchIdle();
        } else if (mode == QLatin1String("memory")) {
            // A count of saves may follow.
            const int saves = modes.value(i + 1).toInt();
            if (saves > 0)
                ++i;
            benchMemory(saves > 0 ? saves : 1000);
        } else if (mode == QLatin1String("hotsave")) {
            benchHotSave();
        } else if (mode == QLatin1String("storesave")) {
            const QPair<double, double> times = storeTimes(20);
            out << "storesave: the store, 50 objects inserted into a 1,500-object file "
                << times.first << " ms, taken out again " << times.second << " ms" << Qt::endl;
        }
    }
    return 0;
}
