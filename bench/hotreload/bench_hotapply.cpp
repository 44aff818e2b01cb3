// Time to apply a saved change to a running tree of 1,500 objects, against a full reload of the
// same project: a one-property edit and a 50-object insertion; and the full reload against a
// fresh engine loading the same file. Also a one-property edit in a project whose code made
// 15,000 objects at start, against the same edit with 1,500 made: a save costs what it changes,
// not what the app holds. Run by hand; prints figures beside their goals.
//
// The live engine indexes a project's objects once, as they are made: those of a load right
// after its creation, inside the full reload (whose figure includes it), those the app makes
// later soon after their making. A timed edit is the first save after a full reload: it finds
// its objects in that index and pays nothing for the objects it does not touch.
//
//   bench_hotapply [runs]      (5 runs unless a count is given)
//
// Under callgrind (--collect-atstart=no) the fresh loads, the full reloads and the hot applies of
// the main runs are counted, each dumped on its own under its name ("fresh-load",
// "fresh-load-stored" (the file as the store keeps it, with its auto ids), "full-reload",
// "hot-property", "hot-insertion", "hot-held-few", "hot-held-many"), so that their instruction
// counts compare where the machine's load makes the times move:
//   valgrind --tool=callgrind --collect-atstart=no bench_hotapply 1
//   grep -H -e '^desc: Trigger' -e '^summary' callgrind.out.*.*
// The full reload timed in its steps is counted too, each step dumped on its own under the
// step's name ("full reload: create the objects"). Callgrind counts the threads on which the
// counting was switched on: the compile on the engine's loader thread is not counted.
#include <backgroundworker.h>
#include <zentoliveengine.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtCore/private/qhooks_p.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qpa/qwindowsysteminterface.h>
#include <QtQml/qqmlabstracturlinterceptor.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/private/qv4engine_p.h>
#include <QtQml/private/qv4mm_p.h>
#include <QtQuick/qquickwindow.h>
#include <QtQuick/private/qquickevents_p_p.h>
#include <QtTest/qtest.h>

#include <valgrind/callgrind.h>

#include <algorithm>

#include <sys/resource.h>
#include <time.h>

namespace {
QTextStream out(stdout);

// What a phase costs in processor time, over all threads of the process: on a machine busy
// with other work it stays near what the phase takes when the machine is idle.
class Stopwatch
{
public:
    Stopwatch()
    {
        m_wall.start();
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &m_cpu);
    }
    double wallMs() const { return m_wall.nsecsElapsed() / 1e6; }
    double cpuMs() const
    {
        timespec now;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return (now.tv_sec - m_cpu.tv_sec) * 1e3 + (now.tv_nsec - m_cpu.tv_nsec) / 1e6;
    }

private:
    QElapsedTimer m_wall;
    timespec m_cpu;
};

struct Cost
{
    double wallMs = -1;
    double cpuMs = -1;
};

// The inserted rectangles go before the rectangle at insertAt (after the last one when it is
// the object count); with ids, every rectangle of the project has one.
QByteArray project(int objects, int editedWidth, int inserted, int insertAt, bool ids = false)
{
    QByteArray text = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                      "Window {\n    width: 400; height: 400; visible: true\n    Item {\n";
    const auto insert = [&] {
        for (int k = 0; k < inserted; ++k)
            text += "        Rectangle { " + (ids ? "id: new" + QByteArray::number(k) + "; " : "")
                    + "objectName: \"new" + QByteArray::number(k) + "\"; width: 3; height: 3 }\n";
    };
    for (int i = 0; i < objects; ++i) {
        if (i == insertAt)
            insert();
        const int width = i == objects / 2 ? editedWidth : i % 50;
        text += "        Rectangle { " + (ids ? "id: r" + QByteArray::number(i) + "; " : "")
                + "objectName: \"r" + QByteArray::number(i)
                + "\"; width: " + QByteArray::number(width) + "; height: 2; color: \"red\" }\n";
    }
    if (insertAt >= objects)
        insert();
    return text + "    }\n}\n";
}

QByteArray project(int objects, int editedWidth, int inserted)
{
    return project(objects, editedWidth, inserted, objects / 2);
}

// A window whose code makes the given number of boxes at start, as a game makes its entities,
// beside one rectangle of its own whose width a save edits.
QByteArray heldProject(int made, int editedWidth)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
           "Window {\n    width: 400; height: 400; visible: true\n"
           "    Item { id: holder }\n"
           "    Rectangle { objectName: \"edited\"; width: "
            + QByteArray::number(editedWidth)
            + "; height: 2; color: \"red\" }\n"
              "    Component { id: box; Box {} }\n"
              "    Component.onCompleted: {\n"
              "        for (var i = 0; i < "
            + QByteArray::number(made)
            + "; ++i)\n"
              "            box.createObject(holder, { x: i % 400, label: \"b\" + i, serial: i })\n"
              "    }\n}\n";
}

const QByteArray heldBox = "import QtQuick 2.12\n"
                           "Rectangle { property string label; property int serial;"
                           " width: 3; height: 3; color: \"blue\" }\n";

// Pages the process has taken from the system so far (minor page faults): where a step takes
// fresh memory instead of reusing freed memory.
long pageFaults()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Processor time of all threads of the process so far (the compile runs on the engine's loader
// thread while the GUI thread waits for it).
qint64 processorNsecs()
{
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A full reload in its steps, each with its wall time and the pages taken during it.
enum ReloadStep {
    ClearAndPlaceholder, // caches cleared, the placeholder window opened
    CloseOld, // the old window closed and, for a project's document, the old tree deleted
    NewEngine, // a fresh load only
    Compile,
    Create,
    ShowAndRest, // the new window shown, the placeholder deleted
    DeleteOld, // the deferred deletions left (the old tree of a document of the client's own)
    CollectHeap, // the collection of the script heap queued after that deletion
    StepCount
};

// The process's clocks at one moment: wall time, processor time and pages taken so far.
struct Moment
{
    qint64 nsecs = -1; // none yet
    qint64 cpuNsecs = 0;
    long faults = 0;

    static Moment now(const QElapsedTimer &timer)
    {
        return Moment {timer.nsecsElapsed(), processorNsecs(), pageFaults()};
    }
};

struct Steps
{
    double ms[StepCount] = {};
    double cpuMs[StepCount] = {};
    long faults[StepCount] = {};

    // The step that ran from one moment to the next.
    void set(ReloadStep step, const Moment &from, const Moment &to)
    {
        ms[step] = (to.nsecs - from.nsecs) / 1e6;
        cpuMs[step] = (to.cpuNsecs - from.cpuNsecs) / 1e6;
        faults[step] = to.faults - from.faults;
    }
};

// Marks the moments of a full reload from outside, so that the reload itself carries no timers:
// the old window's closing signal, the engine asking its URL interceptor for the document (the
// compile starts), the first object created after that on the GUI thread (the new root: the
// creation starts), the new root announced through objectCreated, the reload's return, the
// deletion of the old tree that the reload leaves to the event loop and what the event loop
// runs after it (the collection of the script heap).
class ReloadMarks : public QQmlAbstractUrlInterceptor
{
public:
    enum Mark {
        Start,
        Closing,
        CompileStart,
        CreateStart,
        Created,
        Returned,
        Deleted,
        Collected,
        MarkCount
    };

    explicit ReloadMarks(const QUrl &document)
        : m_document(document)
    {
        m_timer.start();
        current = this;
        m_previousHook = qtHookData[QHooks::AddQObject];
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&objectAdded);
    }
    ~ReloadMarks() override
    {
        qtHookData[QHooks::AddQObject] = m_previousHook;
        current = nullptr;
    }

    void mark(Mark mark)
    {
        if (m_moments[mark].nsecs >= 0)
            return;
        m_moments[mark] = Moment::now(m_timer);
        if (!m_counted.isEmpty() && mark != Start)
            CALLGRIND_DUMP_STATS_AT(
                    qPrintable(m_counted + QLatin1String(": ") + QLatin1String(stepName(mark))));
    }

    // Under callgrind, each step that ends at a mark is dumped under that name.
    void count(const QString &name) { m_counted = name; }

    // A mark at the moment of another (a step that did not happen).
    void markAs(Mark mark, Mark same) { m_moments[mark] = m_moments[same]; }

    QUrl intercept(const QUrl &url, DataType type) override
    {
        if (type == QmlFile && url == m_document && QThread::currentThread() == qApp->thread())
            mark(CompileStart);
        return url;
    }

    QObject *firstCreated() const { return m_firstCreated; }

    // The steps between the marks; false when a mark was missed.
    bool steps(Steps *steps) const
    {
        const Mark order[] = {Start,   Closing,  CompileStart, CreateStart,
                              Created, Returned, Deleted,      Collected};
        const ReloadStep step[] = {ClearAndPlaceholder, CloseOld,  Compile,    Create,
                                   ShowAndRest,         DeleteOld, CollectHeap};
        for (int i = 0; i + 1 < MarkCount; ++i) {
            const Moment &from = m_moments[order[i]];
            const Moment &to = m_moments[order[i + 1]];
            if (from.nsecs < 0 || to.nsecs < from.nsecs)
                return false;
            steps->set(step[i], from, to);
        }
        return true;
    }

private:
    static void objectAdded(QObject *object)
    {
        ReloadMarks *marks = current;
        if (marks->m_previousHook)
            reinterpret_cast<QHooks::AddQObjectCallback>(marks->m_previousHook)(object);
        if (marks->m_moments[CompileStart].nsecs >= 0 && !marks->m_firstCreated
            && QThread::currentThread() == qApp->thread()) {
            marks->m_firstCreated = object;
            marks->mark(CreateStart);
        }
    }

    static const char *stepName(Mark mark);

    static ReloadMarks *current;
    QString m_counted;
    QUrl m_document;
    QElapsedTimer m_timer;
    Moment m_moments[MarkCount];
    QObject *m_firstCreated = nullptr;
    quintptr m_previousHook = 0;
};

ReloadMarks *ReloadMarks::current = nullptr;

const char *stepNames[StepCount] = {"clear caches, open the placeholder window",
                                    "close and delete the old window",
                                    "make a new engine",
                                    "compile the document",
                                    "create the objects",
                                    "show the window, the rest",
                                    "deferred deletions",
                                    "collect the script heap (queued)"};

// The step that ends at the mark.
const char *ReloadMarks::stepName(Mark mark)
{
    const ReloadStep ending[MarkCount] = {StepCount, ClearAndPlaceholder, CloseOld,  Compile,
                                          Create,    ShowAndRest,         DeleteOld, CollectHeap};
    return ending[mark] == StepCount ? "" : stepNames[ending[mark]];
}

class Bench
{
public:
    Bench()
    {
        m_engine.setQmlEngine(&m_qml);
        // As in the client, whose engine's root context holds the SDK's and the client's
        // objects, each by its own class, and some texts and numbers.
        QQmlContext *context = m_qml.rootContext();
        context->setContextProperty(QStringLiteral("zentoLiveEngine"),
                                    QVariant::fromValue(&m_engine));
        context->setContextProperty(QStringLiteral("reloadTimer"),
                                    QVariant::fromValue(m_engine.reloadTimer()));
        context->setContextProperty(QStringLiteral("orvixQmlLifeContextProperty"), &m_context);
        context->setContextProperty(QStringLiteral("mainQmlFileName"),
                                    QStringLiteral("qml/Main.qml"));
        context->setContextProperty(QStringLiteral("contentScaleFactorForImages"), 1.0);
        m_engine.setWelcomeView(QStringLiteral("qrc:/qml/Main.qml"));
        m_engine.setBasePath(m_dir.path());
        m_engine.setProjectName(QStringLiteral("P"));
    }
    // The project's tree goes with its bench, so that no later measurement pays for deleting it.
    ~Bench()
    {
        m_engine.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void drain()
    {
        QAtomicInt done = 0;
        m_engine.worker()->invokeDoWork([&done] { done = 1; });
        while (!done.loadAcquire())
            QThread::msleep(1);
        QCoreApplication::sendPostedEvents();
        m_engine.reloadTimer()->stop();
    }

    // Another file of the project, stored before the main one is loaded.
    void store(const QString &document, const QByteArray &text)
    {
        m_engine.updateDocument(document, text);
        drain();
    }

    void load(const QByteArray &text)
    {
        m_engine.updateDocument(QStringLiteral("qml/Main.qml"), text);
        m_engine.setActiveDocument(QStringLiteral("qml/Main.qml"));
        drain();
        QCoreApplication::sendPostedEvents();
    }

    // The hot apply of the stored change; -1 when it falls back. With the collector held off
    // the script engine does not collect its heap during the apply; it collects right after,
    // outside the measurement.
    Cost hotApply(const QByteArray &text, bool holdCollector = false, const char *counted = nullptr)
    {
        m_engine.updateDocument(QStringLiteral("qml/Main.qml"), text);
        drain();
        QV4::MemoryManager *heap = m_qml.handle()->memoryManager;
        const bool wasBlocked = heap->gcBlocked;
        heap->gcBlocked = holdCollector || wasBlocked;
        const Stopwatch stopwatch;
        Cost cost;
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
        try {
            m_engine.hotReload();
            cost = Cost {stopwatch.wallMs(), stopwatch.cpuMs()};
        } catch (const std::exception &exception) {
            out << "  (falls back: " << exception.what() << ")" << Qt::endl;
        }
        if (counted) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT(counted);
        }
        heap->gcBlocked = wasBlocked;
        if (holdCollector)
            m_qml.collectGarbage();
        return cost;
    }

    // The project loaded and reloaded in full once, which arms hot reloading for the next
    // stored file; the reload's cost.
    Cost loadAndArm(const QByteArray &text, const char *counted = nullptr)
    {
        load(text);
        return fullReload(counted);
    }

    // Includes the deletion of the old tree and what follows it in the event loop (the
    // collection of the script heap).
    Cost fullReload(const char *counted = nullptr)
    {
        drawPendingFrames();
        const Stopwatch stopwatch;
        if (counted)
            CALLGRIND_TOGGLE_COLLECT;
        m_engine.liveReload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        if (counted) {
            CALLGRIND_TOGGLE_COLLECT;
            CALLGRIND_DUMP_STATS_AT(counted);
        }
        return Cost {stopwatch.wallMs(), stopwatch.cpuMs()};
    }

    // The same, in its steps; false when the steps could not be told apart.
    bool fullReload(Steps *steps)
    {
        drawPendingFrames();
        QQuickWindow *old = m_engine.activeWindow();
        return old
                && timed(
                        steps, old, [this] { m_engine.liveReload(); },
                        QStringLiteral("full reload"));
    }

    // The project's first load in this engine, in the same steps: the full reload that runs
    // when the document is activated, with no old tree to close or delete.
    bool firstLoad(const QByteArray &text, Steps *steps)
    {
        m_engine.updateDocument(QStringLiteral("qml/Main.qml"), text);
        drain();
        return timed(steps, nullptr, [this] {
            m_engine.setActiveDocument(QStringLiteral("qml/Main.qml"));
            drain();
        });
    }

    // The file as the store keeps it, with its auto ids.
    QByteArray storedText() const
    {
        QFile file(m_dir.filePath(QStringLiteral("P/qml/Main.qml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // The bench runs no event loop: the window that the last load showed has its first frame
    // still pending, and the next window shown (the reload's placeholder) would draw it. An idle
    // event loop draws it long before the next reload.
    static void drawPendingFrames() { QWindowSystemInterface::flushWindowSystemEvents(); }

    // Under callgrind, a reload with a name is counted in its steps.
    template<typename Reload>
    bool timed(Steps *steps, QQuickWindow *old, Reload reload, const QString &counted = QString())
    {
        ReloadMarks marks(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("P/qml/Main.qml"))));
        const bool counting = !counted.isEmpty() && RUNNING_ON_VALGRIND;
        if (counting) {
            marks.count(counted);
            CALLGRIND_TOGGLE_COLLECT;
        }
        const auto mark
                = [&marks](ReloadMarks::Mark mark) { return [&marks, mark] { marks.mark(mark); }; };
        QObject::connect(&m_engine, &ZentoLiveEngine::beforeLoadingDocument,
                         mark(ReloadMarks::Start));
        if (old)
            QObject::connect(old, &QQuickWindow::closing, mark(ReloadMarks::Closing));
        QObject::connect(&m_qml, &QQmlApplicationEngine::objectCreated, mark(ReloadMarks::Created));
        m_qml.setUrlInterceptor(&marks);
        if (old)
            marks.mark(ReloadMarks::Start);
        reload();
        marks.mark(ReloadMarks::Returned);
        m_qml.setUrlInterceptor(nullptr);
        QObject::disconnect(&m_engine, &ZentoLiveEngine::beforeLoadingDocument, nullptr, nullptr);
        QObject::disconnect(&m_qml, &QQmlApplicationEngine::objectCreated, nullptr, nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        marks.mark(ReloadMarks::Deleted);
        QCoreApplication::sendPostedEvents();
        marks.mark(ReloadMarks::Collected);
        if (counting)
            CALLGRIND_TOGGLE_COLLECT;
        if (!old)
            marks.markAs(ReloadMarks::Closing, ReloadMarks::CompileStart);
        return marks.firstCreated() == m_engine.liveObject() && marks.steps(steps);
    }

    QTemporaryDir m_dir;
    QObject m_context;
    QQmlApplicationEngine m_qml;
    ZentoLiveEngine m_engine;
};

// A new engine that loads the project's file as the developer wrote it and creates its root;
// with steps, the time and pages of making the engine, compiling and creating.
qint64 freshLoad(const QByteArray &text, Steps *steps = nullptr, const char *counted = nullptr)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Main.qml")));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    QElapsedTimer timer;
    timer.start();
    Moment last = Moment::now(timer);
    const auto step = [&](ReloadStep step) {
        if (!steps)
            return;
        const Moment now = Moment::now(timer);
        steps->set(step, last, now);
        last = now;
    };
    if (counted)
        CALLGRIND_TOGGLE_COLLECT;
    QQmlEngine engine;
    step(NewEngine);
    QQmlComponent component(&engine, QUrl::fromLocalFile(file.fileName()));
    step(Compile);
    QScopedPointer<QObject> root(component.create());
    step(Create);
    const qint64 ms = timer.elapsed();
    if (counted) {
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(counted);
    }
    if (!root)
        out << "  (fresh load failed: " << component.errorString() << ")" << Qt::endl;
    return ms;
}

QString verdict(bool met)
{
    return met ? QStringLiteral("met") : QStringLiteral("MISSED");
}

template<typename T>
T median(QVector<T> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// The median processor time of a hot apply against that of the full reload.
QString cpuFigure(const QVector<double> &apply, const QVector<double> &full)
{
    const double applyMs = median(apply);
    const double fullMs = median(full);
    return QStringLiteral("processor time %1 ms = %2 of the full reload's %3 ms")
            .arg(applyMs, 0, 'f', 1)
            .arg(applyMs / qMax(1.0, fullMs), 0, 'f', 3)
            .arg(fullMs, 0, 'f', 1);
}

// The steps of the full reload beside those of a fresh load of the same stored file: medians
// of each step's wall time, processor time and pages, and the medians of the runs' sums.
void printSteps(const QVector<Steps> &first, const QVector<Steps> &reload,
                const QVector<Steps> &fresh)
{
    const char *const *names = stepNames;
    const auto figure = [](const QVector<Steps> &runs, const QVector<int> &steps) {
        if (runs.isEmpty())
            return QStringLiteral("(steps not told apart)");
        QVector<double> ms, cpuMs;
        QVector<long> faults;
        for (const Steps &run : runs) {
            double runMs = 0, runCpuMs = 0;
            long runFaults = 0;
            for (const int step : steps) {
                runMs += run.ms[step];
                runCpuMs += run.cpuMs[step];
                runFaults += run.faults[step];
            }
            ms << runMs;
            cpuMs << runCpuMs;
            faults << runFaults;
        }
        return QStringLiteral("%1 %2 %3")
                .arg(median(ms), 6, 'f', 1)
                .arg(median(cpuMs), 6, 'f', 1)
                .arg(median(faults), 5);
    };
    const QString none = QStringLiteral("     -      -     -");
    out << "  the full reload in its steps, beside the first load of the project in the live engine"
           " (no old tree) and a fresh engine loading the stored file; medians of wall ms,"
           " processor ms, pages newly taken from the system:"
        << Qt::endl;
    out << "    " << QString().leftJustified(42) << QStringLiteral("first load").leftJustified(23)
        << QStringLiteral("full reload").leftJustified(23) << "fresh load" << Qt::endl;
    QVector<int> reloadSteps, freshSteps;
    for (int step = 0; step < StepCount; ++step) {
        const bool inReload = step != NewEngine;
        const bool inFresh = step == NewEngine || step == Compile || step == Create;
        if (inReload)
            reloadSteps << step;
        if (inFresh)
            freshSteps << step;
        out << "    " << QString::fromLatin1(names[step]).leftJustified(42)
            << (inReload ? figure(first, {step}) : none).leftJustified(23)
            << (inReload ? figure(reload, {step}) : none).leftJustified(23)
            << (inFresh ? figure(fresh, {step}) : none) << Qt::endl;
    }
    out << "    " << QStringLiteral("sum").leftJustified(42)
        << figure(first, reloadSteps).leftJustified(23)
        << figure(reload, reloadSteps).leftJustified(23) << figure(fresh, freshSteps) << Qt::endl;
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    const int objects = 1500;
    QVector<qint64> fresh, freshStored;
    QVector<double> property, insertion, insertionHeld, insertionAtEnd, full;
    QVector<double> propertyWithIds, insertionWithIds;
    QVector<double> propertyCpu, insertionCpu, fullCpu;
    QVector<Steps> firstSteps, reloadSteps, freshSteps;
    const int fewHeld = 1500, manyHeld = 15000;
    QVector<double> fewHeldEdit, manyHeldEdit, fewHeldCpu, manyHeldCpu;
    freshLoad(project(objects, 10, 0)); // loads the QtQuick modules once
    const int runs = qMax(1, app.arguments().value(1, QStringLiteral("5")).toInt());
    for (int run = 0; run < runs; ++run) {
        fresh << freshLoad(project(objects, 10, 0), nullptr, "fresh-load");
        Bench bench;
        const Cost reload = bench.loadAndArm(project(objects, 10, 0), "full-reload");
        full << qint64(reload.wallMs);
        fullCpu << reload.cpuMs;
        Steps freshInSteps;
        freshStored << freshLoad(bench.storedText(), &freshInSteps, "fresh-load-stored");
        freshSteps << freshInSteps;
        const Cost edit = bench.hotApply(project(objects, 11 + run, 0), false, "hot-property");
        property << edit.wallMs;
        propertyCpu << edit.cpuMs;
        const Cost inserted
                = bench.hotApply(project(objects, 11 + run, 50), false, "hot-insertion");
        insertion << inserted.wallMs;
        insertionCpu << inserted.cpuMs;

        // The same insertion with the script engine's collector held off, and 50 objects
        // inserted after the last sibling, so that no pairs of siblings shift.
        for (const bool atEnd : {false, true}) {
            Bench other;
            other.loadAndArm(project(objects, 10, 0));
            other.hotApply(project(objects, 11 + run, 0));
            const int insertAt = atEnd ? objects : objects / 2;
            const Cost cost = other.hotApply(project(objects, 11 + run, 50, insertAt), !atEnd);
            (atEnd ? insertionAtEnd : insertionHeld) << cost.wallMs;
        }

        // The first load and a full reload again, timed in their steps.
        Bench stepped;
        Steps steps;
        if (stepped.firstLoad(project(objects, 10, 0), &steps))
            firstSteps << steps;
        if (stepped.fullReload(&steps))
            reloadSteps << steps;

        // Both changes again in a tree whose rectangles all have ids: the inserted rectangles
        // shift the ids of the 750 after them.
        Bench withIds;
        withIds.loadAndArm(project(objects, 10, 0, objects, true));
        propertyWithIds << withIds.hotApply(project(objects, 11 + run, 0, objects, true)).wallMs;
        insertionWithIds
                << withIds.hotApply(project(objects, 11 + run, 50, objects / 2, true)).wallMs;

        // One property edited beside the objects that the code made at start.
        for (const int made : {fewHeld, manyHeld}) {
            Bench held;
            held.store(QStringLiteral("qml/Box.qml"), heldBox);
            held.loadAndArm(heldProject(made, 10));
            const Cost edit = held.hotApply(heldProject(made, 11 + run), false,
                                            made == fewHeld ? "hot-held-few" : "hot-held-many");
            (made == fewHeld ? fewHeldEdit : manyHeldEdit) << edit.wallMs;
            (made == fewHeld ? fewHeldCpu : manyHeldCpu) << edit.cpuMs;
        }
    }
    const double fullMs = median(full);
    const qint64 freshMs = median(fresh);
    const qint64 freshStoredMs = median(freshStored);
    const double propertyMs = median(property);
    const double insertionMs = median(insertion);
    const double propertyRatio = propertyMs / qMax(1.0, fullMs);
    const double insertionRatio = insertionMs / qMax(1.0, fullMs);
    const double fullRatio = fullMs / qMax<qint64>(1, freshMs);
    out.setRealNumberPrecision(3);
    out << "1,500 objects, medians of " << runs << " runs; full reload " << fullMs
        << " ms, fresh engine load " << freshMs << " ms" << Qt::endl;
    out << "hot apply, 50 objects inserted: " << insertionMs << " ms = " << insertionRatio
        << " of the full reload (goal <= 0.2; "
        << verdict(insertionMs >= 0 && insertionRatio <= 0.2) << ")" << Qt::endl;
    out << "  " << cpuFigure(insertionCpu, fullCpu) << Qt::endl;
    // Where the engine's heap collection falls is up to the engine (it collects once its heap
    // passes its own limits); linking the new objects' code is where it usually does here.
    out << "  the same with the script engine's collector held off during the apply: "
        << median(insertionHeld) << " ms = " << median(insertionHeld) / qMax(1.0, fullMs)
        << " of the full reload" << Qt::endl;
    // Same-type siblings are paired by position: the 750 after the insertion point each take
    // over the properties of the one before them.
    out << "  50 objects inserted after the last sibling (no pairs of siblings shift): "
        << median(insertionAtEnd) << " ms = " << median(insertionAtEnd) / qMax(1.0, fullMs)
        << " of the full reload" << Qt::endl;
    out << "  the same with an id on every rectangle: " << median(insertionWithIds)
        << " ms = " << median(insertionWithIds) / qMax(1.0, fullMs) << " of the full reload"
        << Qt::endl;
    out << "hot apply, one property edit: " << propertyMs << " ms = " << propertyRatio
        << " of the full reload (goal <= 0.2 and < 20 ms; "
        << verdict(propertyMs >= 0 && propertyRatio <= 0.2 && propertyMs < 20) << ")" << Qt::endl;
    out << "  " << cpuFigure(propertyCpu, fullCpu) << Qt::endl;
    out << "  the same with an id on every rectangle: " << median(propertyWithIds)
        << " ms = " << median(propertyWithIds) / qMax(1.0, fullMs) << " of the full reload"
        << Qt::endl;
    out << "full reload: " << fullRatio << "x the fresh engine load (goal <= 1.5x; "
        << verdict(fullRatio <= 1.5) << ")" << Qt::endl;
    // The auto-id properties that the store inserts are part of the file the reload compiles.
    out << "  of which the stored auto ids: a fresh load of the stored file takes " << freshStoredMs
        << " ms = " << double(freshStoredMs) / qMax<qint64>(1, freshMs)
        << "x the fresh load of the file as written; the reload is "
        << fullMs / qMax<qint64>(1, freshStoredMs) << "x that" << Qt::endl;
    const double fewHeldMs = median(fewHeldEdit);
    const double manyHeldMs = median(manyHeldEdit);
    const double heldRatio = manyHeldMs / qMax(0.001, fewHeldMs);
    out << "hot apply, one property edit with 15,000 objects made at start: " << manyHeldMs
        << " ms = " << heldRatio << " of the same edit with 1,500 made (" << fewHeldMs
        << " ms) (goal <= 1.2; " << verdict(fewHeldMs > 0 && manyHeldMs > 0 && heldRatio <= 1.2)
        << ")" << Qt::endl;
    out << "  processor time " << median(manyHeldCpu)
        << " ms = " << median(manyHeldCpu) / qMax(0.001, median(fewHeldCpu)) << " of "
        << median(fewHeldCpu) << " ms" << Qt::endl;
    printSteps(firstSteps, reloadSteps, freshSteps);
    return 0;
}
