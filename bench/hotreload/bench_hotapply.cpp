// Time to apply a saved change to a running tree of 1,500 objects, against a full reload of the
// same project: a one-property edit and a 50-object insertion; and the full reload against a
// fresh engine loading the same file. Run by hand; prints figures beside their goals.
#include <backgroundworker.h>
#include <zentoliveengine.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/private/qv4engine_p.h>
#include <QtQml/private/qv4mm_p.h>
#include <QtTest/qtest.h>

#include <algorithm>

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

class Bench
{
public:
    Bench()
    {
        m_engine.setQmlEngine(&m_qml);
        m_engine.setWelcomeView(QStringLiteral("qrc:/qml/Main.qml"));
        m_engine.setBasePath(m_dir.path());
        m_engine.setProjectName(QStringLiteral("P"));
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
    Cost hotApply(const QByteArray &text, bool holdCollector = false)
    {
        m_engine.updateDocument(QStringLiteral("qml/Main.qml"), text);
        drain();
        QV4::MemoryManager *heap = m_qml.handle()->memoryManager;
        const bool wasBlocked = heap->gcBlocked;
        heap->gcBlocked = holdCollector || wasBlocked;
        const Stopwatch stopwatch;
        Cost cost;
        try {
            m_engine.hotReload();
            cost = Cost {stopwatch.wallMs(), stopwatch.cpuMs()};
        } catch (const std::exception &exception) {
            out << "  (falls back: " << exception.what() << ")" << Qt::endl;
        }
        heap->gcBlocked = wasBlocked;
        if (holdCollector)
            m_qml.collectGarbage();
        return cost;
    }

    // The project loaded and reloaded in full once, which arms hot reloading for the next
    // stored file; the reload's cost.
    Cost loadAndArm(const QByteArray &text)
    {
        load(text);
        return fullReload();
    }

    // Includes the deletion of the old tree, which the reload defers to the event loop, and
    // what follows it there (the collection of the script heap).
    Cost fullReload()
    {
        const Stopwatch stopwatch;
        m_engine.liveReload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents();
        return Cost {stopwatch.wallMs(), stopwatch.cpuMs()};
    }

    // The file as the store keeps it, with its auto ids.
    QByteArray storedText() const
    {
        QFile file(m_dir.filePath(QStringLiteral("P/qml/Main.qml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QQmlApplicationEngine m_qml;
    ZentoLiveEngine m_engine;
};

// A new engine that loads the project's file as the developer wrote it and creates its root.
qint64 freshLoad(const QByteArray &text)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("Main.qml")));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    QElapsedTimer timer;
    timer.start();
    QQmlEngine engine;
    QQmlComponent component(&engine, QUrl::fromLocalFile(file.fileName()));
    QScopedPointer<QObject> root(component.create());
    const qint64 ms = timer.elapsed();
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
    freshLoad(project(objects, 10, 0)); // loads the QtQuick modules once
    for (int run = 0; run < 5; ++run) {
        fresh << freshLoad(project(objects, 10, 0));
        Bench bench;
        const Cost reload = bench.loadAndArm(project(objects, 10, 0));
        full << qint64(reload.wallMs);
        fullCpu << reload.cpuMs;
        freshStored << freshLoad(bench.storedText());
        const Cost edit = bench.hotApply(project(objects, 11 + run, 0));
        property << edit.wallMs;
        propertyCpu << edit.cpuMs;
        const Cost inserted = bench.hotApply(project(objects, 11 + run, 50));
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

        // Both changes again in a tree whose rectangles all have ids: the inserted rectangles
        // shift the ids of the 750 after them.
        Bench withIds;
        withIds.loadAndArm(project(objects, 10, 0, objects, true));
        propertyWithIds << withIds.hotApply(project(objects, 11 + run, 0, objects, true)).wallMs;
        insertionWithIds
                << withIds.hotApply(project(objects, 11 + run, 50, objects / 2, true)).wallMs;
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
    out << "1,500 objects, medians of 5 runs; full reload " << fullMs << " ms, fresh engine load "
        << freshMs << " ms" << Qt::endl;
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
    return 0;
}
