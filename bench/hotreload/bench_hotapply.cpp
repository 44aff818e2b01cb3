// Time to apply a saved change to a running tree of 1,500 objects, against a full reload of the
// same project: a one-property edit and a 50-object insertion. Run by hand; prints figures.
#include <backgroundworker.h>
#include <zentoliveengine.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtTest/qtest.h>

#include <algorithm>

namespace {
QTextStream out(stdout);

QByteArray project(int objects, int editedWidth, int inserted)
{
    QByteArray text = "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
                      "Window {\n    width: 400; height: 400; visible: true\n    Item {\n";
    for (int i = 0; i < objects; ++i) {
        if (i == objects / 2) {
            for (int k = 0; k < inserted; ++k)
                text += "        Rectangle { objectName: \"new" + QByteArray::number(k)
                        + "\"; width: 3; height: 3 }\n";
        }
        const int width = i == objects / 2 ? editedWidth : i % 50;
        text += "        Rectangle { objectName: \"r" + QByteArray::number(i)
                + "\"; width: " + QByteArray::number(width) + "; height: 2; color: \"red\" }\n";
    }
    return text + "    }\n}\n";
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

    // Milliseconds of the hot apply of the stored change, -1 when it falls back.
    qint64 hotApply(const QByteArray &text)
    {
        m_engine.updateDocument(QStringLiteral("qml/Main.qml"), text);
        drain();
        QElapsedTimer timer;
        timer.start();
        try {
            m_engine.hotReload();
        } catch (const std::exception &exception) {
            out << "  (falls back: " << exception.what() << ")" << Qt::endl;
            return -1;
        }
        return timer.elapsed();
    }

    qint64 fullReload()
    {
        QElapsedTimer timer;
        timer.start();
        m_engine.liveReload();
        return timer.elapsed();
    }

private:
    QTemporaryDir m_dir;
    QQmlApplicationEngine m_qml;
    ZentoLiveEngine m_engine;
};

qint64 median(QVector<qint64> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}
} // namespace

int main(int argc, char *argv[])
{
    qputenv("QML_DISABLE_DISK_CACHE", "1");
    QGuiApplication app(argc, argv);
    const int objects = 1500;
    QVector<qint64> property, insertion, full;
    for (int run = 0; run < 5; ++run) {
        Bench bench;
        bench.load(project(objects, 10, 0));
        // A full reload arms hot reloading for the next stored file.
        full << bench.fullReload();
        property << bench.hotApply(project(objects, 11 + run, 0));
        insertion << bench.hotApply(project(objects, 11 + run, 50));
    }
    const qint64 fullMs = median(full);
    const qint64 propertyMs = median(property);
    const qint64 insertionMs = median(insertion);
    out << "1,500 objects: full reload " << fullMs << " ms; one-property hot apply " << propertyMs
        << " ms (ratio " << double(propertyMs) / qMax<qint64>(1, fullMs) << "); 50-object "
        << "insertion hot apply " << insertionMs << " ms (ratio "
        << double(insertionMs) / qMax<qint64>(1, fullMs) << ")" << Qt::endl;
    return 0;
}
