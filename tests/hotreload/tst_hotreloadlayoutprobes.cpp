#include "engine/contextidtable.h"
#include "engine/qmlprivatemembers.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>

//
// The start-up probes of what the hot reload copies of Qt: where it reads Qt's data through a
// layout of its own, or adds to it as the engine would. Each accepts the Qt that runs, and
// refuses a copy that is off, with the line that says what the user loses.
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
}

QTEST_MAIN(tst_HotReloadLayoutProbes)
#include "tst_hotreloadlayoutprobes.moc"
