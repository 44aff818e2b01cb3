// How long a save stops a busy app, against a full reload of the same project. The app makes
// 10,000 boxes with createObject at start; a timer every 50 ms makes a Heavy (an item with a
// Repeater of 3,000 small rectangles) with incubateObject and keeps the last 20; a heartbeat
// every 250 ms reports in. The figure is the longest gap between heartbeats from the save of
// Heavy.qml with another colour until the app has run on for a while, against the same gap
// around a full reload of the project, both in this process and through the live engine's own
// reload path (its reload timer and worker). Run by hand; prints the figure beside its goal.
//
//   bench_busysave [rounds]      (3 rounds unless a count is given)
#include <backgroundworker.h>
#include <procfigures.h>
#include <zentoliveengine.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>

#include <algorithm>

namespace {
QTextStream out(stdout);

const char *const mainText = R"(import QtQuick 2.12
import QtQuick.Window 2.12
Window {
    width: 640; height: 480; visible: true
    Item {
        id: holder
        anchors.fill: parent
        property var kept: []
        property int made: 0
        property int incubating: 0
        Component.onCompleted: {
            var box = Qt.createComponent("Box.qml")
            for (var i = 0; i < 10000; ++i)
                box.createObject(holder, { x: i % 600, label: "box " + i, serial: i })
        }
    }
    Component { id: heavy; Heavy {} }
    Timer {
        interval: 50; running: true; repeat: true
        onTriggered: {
            // A few in the making at a time, so that the app stays as busy as it can keep up.
            if (holder.incubating >= 4)
                return
            var incubator = heavy.incubateObject(holder,
                    { label: "heavy " + holder.made, serial: holder.made })
            holder.made++
            holder.incubating++
            var done = function(status) {
                if (status === Component.Loading)
                    return
                holder.incubating--
                if (status !== Component.Ready)
                    return
                holder.kept.push(incubator.object)
                if (holder.kept.length > 20)
                    holder.kept.shift().destroy()
            }
            if (incubator.status === Component.Loading)
                incubator.onStatusChanged = done
            else
                done(incubator.status)
        }
    }
    Timer { interval: 250; running: true; repeat: true; onTriggered: heart.beat(Date.now()) }
}
)";

const char *const boxText = R"(import QtQuick 2.12
Rectangle {
    property string label
    property int serial
    width: 4; height: 4; color: "gray"
}
)";

QByteArray heavyText(const QByteArray &colour)
{
    return "import QtQuick 2.12\n"
           "Item {\n"
           "    property string label\n"
           "    property int serial\n"
           "    width: 120; height: 100\n"
           "    Repeater {\n"
           "        model: 3000\n"
           "        Rectangle { x: index % 60 * 2; y: Math.floor(index / 60) * 2;"
           " width: 2; height: 2; color: \""
            + colour
            + "\" }\n"
              "    }\n"
              "}\n";
}

// Takes the heartbeats and keeps the longest gap between them since the last reset.
class Heart : public QObject
{
    Q_OBJECT
public:
    Heart() { m_clock.start(); }

    Q_INVOKABLE void beat(double)
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        ++m_beats;
    }
    // The longest gap from now on, counting the one the next beat ends.
    void reset()
    {
        m_longest = 0;
        m_beats = 0;
    }
    // Including the time since the last beat, should the app still be stopped.
    double longestMs() const { return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6; }
    int beats() const { return m_beats; }

private:
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_beats = 0;
};

// Tells whether the last save fell back to a full reload, by the engine's own warning.
QtMessageHandler s_previousHandler = nullptr;
bool s_fellBack = false;
void watchMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("Cannot use hot reload:"))) {
        s_fellBack = true;
        out << "  (" << message << ")" << Qt::endl;
    }
    if (type != QtDebugMsg && type != QtInfoMsg)
        s_previousHandler(type, context, message);
}

void run(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class Bench
{
public:
    Bench()
    {
        m_engine.setQmlEngine(&m_qml);
        m_qml.rootContext()->setContextProperty(QStringLiteral("heart"), &m_heart);
        m_engine.setWelcomeView(QStringLiteral("qrc:/qml/Main.qml"));
        m_engine.setBasePath(m_dir.path());
        m_engine.setProjectName(QStringLiteral("P"));
    }
    ~Bench()
    {
        m_engine.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The project loaded and reloaded in full once, which arms hot reloading.
    void start()
    {
        m_engine.updateDocument(QStringLiteral("qml/Box.qml"), boxText);
        m_engine.updateDocument(QStringLiteral("qml/Heavy.qml"), heavyText("steelblue"));
        m_engine.updateDocument(QStringLiteral("qml/Main.qml"), mainText);
        m_engine.setActiveDocument(QStringLiteral("qml/Main.qml"));
        run(1000);
        m_engine.reload(true);
        run(1000);
    }

    // The longest heartbeat gap from the save of Heavy.qml in the colour until the app has run
    // on for the given time after the reload; -1 when the save fell back to a full reload.
    double save(const QByteArray &colour, int settleMs)
    {
        s_fellBack = false;
        m_heart.reset();
        m_engine.updateDocument(QStringLiteral("qml/Heavy.qml"), heavyText(colour));
        settle(settleMs);
        return s_fellBack ? -1 : m_heart.longestMs();
    }

    // The same around a full reload of the project.
    double fullReload(int settleMs)
    {
        m_heart.reset();
        m_engine.reload(true);
        settle(settleMs);
        return m_heart.longestMs();
    }

    // The longest gap while nothing is saved.
    double idle(int ms)
    {
        m_heart.reset();
        run(ms);
        return m_heart.longestMs();
    }

private:
    // Runs the app until the engine has reloaded and then for settleMs more.
    void settle(int settleMs)
    {
        QEventLoop loop;
        QMetaObject::Connection loaded;
        bool reloaded = false;
        // A hot reload emits beforeLoadingDocument as a full one does, before it starts.
        loaded = QObject::connect(&m_engine, &ZentoLiveEngine::beforeLoadingDocument, [&] {
            reloaded = true;
            QObject::disconnect(loaded);
            QTimer::singleShot(0, &loop, [&loop, settleMs] {
                QTimer::singleShot(settleMs, &loop, &QEventLoop::quit);
            });
        });
        // Not reloaded within a minute: the figure says so.
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        loop.exec();
        QObject::disconnect(loaded);
        if (!reloaded)
            out << "  (no reload within a minute)" << Qt::endl;
    }

    QTemporaryDir m_dir;
    Heart m_heart;
    QQmlApplicationEngine m_qml;
    ZentoLiveEngine m_engine;
};

template<typename T>
T median(QVector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    s_previousHandler = qInstallMessageHandler(watchMessages);
    const int rounds = qMax(1, app.arguments().value(1, QStringLiteral("3")).toInt());
    const int settleMs = 3000;
    const QByteArray colours[] = {"tomato", "gold", "orchid", "teal", "navy", "olive"};
    QVector<double> hot, full, ratios;
    out << "load average " << loadAverage() << Qt::endl;
    for (int round = 0; round < rounds; ++round) {
        Bench bench;
        bench.start();
        const double quiet = bench.idle(3000);
        // Which goes first alternates, so that neither always meets the app longer running.
        double hotMs = 0, fullMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn + round) % 2 == 0)
                hotMs = bench.save(colours[round % 6], settleMs);
            else
                fullMs = bench.fullReload(settleMs);
            bench.idle(2000);
        }
        const qint64 rss = statusKilobytes("VmRSS");
        out << "round " << round + 1 << ": longest heartbeat gap, running " << quiet
            << " ms; hot save of Heavy.qml " << hotMs << " ms; full reload " << fullMs
            << " ms; RSS " << rss / 1024 << " MB" << Qt::endl;
        hot << hotMs;
        full << fullMs;
        ratios << (hotMs < 0 ? 1e9 : hotMs / std::max(1.0, fullMs));
    }
    const double ratio = median(ratios);
    out.setRealNumberPrecision(3);
    out << "busy app, longest heartbeat gap, medians of " << rounds << " rounds: hot save "
        << median(hot) << " ms, full reload " << median(full) << " ms" << Qt::endl;
    out << "the save under load, hot against full: " << ratio << " (goal <= 1.0; "
        << (ratio <= 1.0 ? "MET" : "MISSED") << ")" << Qt::endl;
    return 0;
}

#include "bench_busysave.moc"
