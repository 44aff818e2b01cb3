#include "engine/contextidtable.h"
#include "engine/qmlengineaccess.h"
#include "engine/qmlprivatemembers.h"
#include "engine/qmltypenames.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

#include <memory>

//
// The start-up probes of what the hot reload copies of Qt: where it reads Qt's data through a
// layout of its own, or adds to it as the engine would. Each accepts the Qt that runs, and
// refuses a copy that is off, with the line that says what the user loses. And the class names
// that the engine generates, which the messages read back as the names the user wrote.
//

namespace {

QStringList s_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        s_warnings.append(message);
}

// Reads a name's slots from half a table further on than the engine does.
uint halfwayProbing(quint64 key, uint size, uint attempt)
{
    return uint((key % size + size / 2 + attempt) % size);
}

enum class Probe { ImportLists, IdTables };

bool runProbe(Probe probe, QQmlEngine *engine, bool off)
{
    switch (probe) {
    case Probe::ImportLists:
        return QmlPrivateMembers::importsLayoutHolds(engine,
                                                     off ? std::ptrdiff_t(sizeof(void *)) : 0);
    case Probe::IdTables:
        return ContextIdTable::probingHolds(engine,
                                            off ? halfwayProbing : ContextIdTable::enginesProbing);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Probe)

class tst_HotReloadLayoutProbes : public QObject
{
    Q_OBJECT

private slots:
    void probe_data();
    void probe();
    void generatedClassNames_data();
    void generatedClassNames();
};

void tst_HotReloadLayoutProbes::probe_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<bool>("off");
    QTest::addColumn<QString>("warning");

    QTest::newRow("import lists as Qt lays them out") << Probe::ImportLists << false << QString();
    QTest::newRow("import lists read a pointer further on")
            << Probe::ImportLists << true
            << QStringLiteral("Qt's import lists are not laid out as the hot reload reads them "
                              "(the base URL is elsewhere): import changes reload in full");
    QTest::newRow("id tables probed as the engine probes") << Probe::IdTables << false << QString();
    QTest::newRow("id tables probed from half a table further on")
            << Probe::IdTables << true
            << QStringLiteral("The engine's id tables do not find names where the hot reload "
                              "adds them (an added id is not found): new ids reload in full");
}

void tst_HotReloadLayoutProbes::probe()
{
    QFETCH(Probe, probe);
    QFETCH(bool, off);
    QFETCH(QString, warning);

    QQmlEngine engine;
    s_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    const bool holds = runProbe(probe, &engine, off);
    qInstallMessageHandler(previous);

    QCOMPARE(holds, warning.isEmpty());
    QCOMPARE(s_warnings, warning.isEmpty() ? QStringList() : QStringList {warning});
    // The document a probe compiles is none of the project's: a save never looks for it.
    const QList<QUrl> loaded = QmlEngineAccess::loadedDocumentUrls(&engine);
    for (const QUrl &url : loaded)
        QVERIFY2(!url.path().startsWith(QLatin1String("/hot-reload-probe/")),
                 qPrintable(url.toString()));
}

void tst_HotReloadLayoutProbes::generatedClassNames_data()
{
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("typeName");

    QTest::newRow("a document's root with members of its own") << "root"
                                                               << "Box";
    QTest::newRow("an object with members of its own") << "withMembers"
                                                       << "Item";
    QTest::newRow("an object without") << "plain"
                                       << "Item";
}

void tst_HotReloadLayoutProbes::generatedClassNames()
{
    QFETCH(QString, objectName);
    QFETCH(QString, typeName);

    QQmlEngine engine;
    QQmlComponent document(&engine);
    document.setData("import QtQuick 2.15\n"
                     "Item {\n"
                     "    objectName: \"root\"; property int level\n"
                     "    Item { objectName: \"withMembers\"; property int level }\n"
                     "    Item { objectName: \"plain\" }\n"
                     "}\n",
                     QUrl(QStringLiteral("file:///typenames/Box.qml")));
    const std::unique_ptr<QObject> root(document.create());
    QVERIFY2(root, qPrintable(document.errorString()));
    QObject *object = root->objectName() == objectName ? root.get()
                                                       : root->findChild<QObject *>(objectName);
    QVERIFY(object);
    QCOMPARE(QmlTypeNames::of(object), typeName);
}

QTEST_MAIN(tst_HotReloadLayoutProbes)
#include "tst_hotreloadlayoutprobes.moc"
