// Figures for the live loop, run by hand (not part of the test suite):
//   store        2,000 files / 50 MB stored by the live engine's document store, against plain
//                QFile writes of the same bytes from one thread
//   connect      the real server and client: from server start until the client runs a
//                2,000-file, 50 MB project
//   save         the real server and client: from a save of the main file until the client's
//                reloaded root reports completion, for projects of 10, 500 and 5,000 files
//                (median of 10 saves each)
// Usage: liveloopbench [store|connect|save]...   (all three when none is given)
#include <backgroundworker.h>
#include <zentoliveengine.h>

#include <QtCore/qdir.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtTest/qtest.h>

#include <algorithm>

namespace {
QTextStream out(stdout);

QByteArray mainQml(const QString &marker)
{
    return QStringLiteral("import QtQuick 2.12\nimport QtQuick.Window 2.12\nWindow {\n"
                          "    width: 100; height: 100; visible: true\n"
                          "    Component.onCompleted: console.log(\"BENCH %1\")\n}\n")
            .arg(marker)
            .toUtf8();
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
    explicit LiveLoop(const QString &project)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath("config"));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath("data"));
        if (!environment.contains(QStringLiteral("DISPLAY"))) {
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        }
        m_server.setProcessEnvironment(environment);
        m_server.setProcessChannelMode(QProcess::MergedChannels);
        m_server.setWorkingDirectory(m_home.path());
        QObject::connect(&m_server, &QProcess::readyRead,
                         [this] { m_output += m_server.readAll(); });
        m_server.start(QStringLiteral(ZENTO_LIVE_SERVER), {project});
    }
    ~LiveLoop()
    {
        m_server.terminate();
        m_server.waitForFinished(10000);
    }
    // Milliseconds until the marker appears in the programs' output, -1 after a minute.
    qint64 waitFor(const QByteArray &marker, const QElapsedTimer &since)
    {
        if (!QTest::qWaitFor([&] { return m_output.contains(marker); }, 60000))
            return -1;
        return since.elapsed();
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

void benchSave()
{
    for (int files : {10, 500, 5000}) {
        QTemporaryDir project;
        makeProject(project.path(), files, qint64(files) * 2000);
        QElapsedTimer timer;
        timer.start();
        LiveLoop loop(project.path());
        if (loop.waitFor("BENCH start", timer) < 0) {
            out << "save: " << files << " files: the project did not start" << Qt::endl;
            continue;
        }
        QVector<qint64> times;
        for (int save = 0; save < 10; ++save) {
            QTest::qWait(700);
            const QString marker = QStringLiteral("save%1").arg(save);
            timer.restart();
            writeFile(project.filePath(QStringLiteral("qml/Main.qml")), mainQml(marker));
            times << loop.waitFor("BENCH " + marker.toUtf8(), timer);
        }
        std::sort(times.begin(), times.end());
        out << "save: " << files << " files: median save to visible " << times.at(times.size() / 2)
            << " ms (floor 550 ms: 300 ms server debounce + 250 ms client reload timer)"
            << Qt::endl;
    }
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStringList modes = app.arguments().mid(1);
    if (modes.isEmpty())
        modes = QStringList {QStringLiteral("store"), QStringLiteral("connect"),
                             QStringLiteral("save")};
    for (const QString &mode : qAsConst(modes)) {
        if (mode == QLatin1String("store"))
            benchStore();
        else if (mode == QLatin1String("connect"))
            benchConnect();
        else if (mode == QLatin1String("save"))
            benchSave();
    }
    return 0;
}
