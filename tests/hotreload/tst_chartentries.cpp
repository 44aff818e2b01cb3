/*
 * Tests how chart operations answer in a client without Qt Charts, and the refusal to add a series
 * to a chart view. One QML document with three kinds of series is made once and shared by the
 * tests, which fetch its objects by name through properties of the root. The table gives an
 * operation, the objects it works on and the text of the refusal, empty where none is due. The
 * test runs the operation and checks either a false result or the exception with its message, file
 * and line.
 */
#include "changes/chartentries.h"
#include "changes/nochartentries.h"
#include "log/hot_reload_exception.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <functional>
#include <map>
#include <memory>

//
// The chart entries of a client built without Qt Charts, tried on the chart objects the QML
// module makes: every operation that would have to give a series an entry, take one, move one
// or write one refuses, naming the line of the change; objects no series draws pass.
//

class tst_ChartEntries : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the other slots; its skip, where the module is missing, leaves all of them out.
    void initTestCase();
    void withoutQtCharts_data();
    void withoutQtCharts();
    void seriesAddedToChartView();

private:
    // Gives null where the root was not made or the property holds no object.
    QObject *named(const QString &name) const
    {
        // A chart view takes its series into a chart of its own: they are named by the root.
        return m_root ? m_root->property(name.toLatin1().constData()).value<QObject *>() : nullptr;
    }

    // Declared ahead of the root, so the root is destroyed while its engine still lives.
    QQmlEngine m_engine;
    std::unique_ptr<QObject> m_root;
};

void tst_ChartEntries::initTestCase()
{
    QQmlComponent component(&m_engine);
    // Each object has an id and a root property of the same name. In a binding the id is found
    // first, so chart: chart reads the object and not the property itself.
    component.setData("import QtQuick 2.15\nimport QtCharts 2.2\n"
                      "Item {\n"
                      "  property QtObject chart: chart\n  property QtObject pie: pie\n"
                      "  property QtObject slice: slice\n  property QtObject line: line\n"
                      "  property QtObject point: point\n  property QtObject bars: bars\n"
                      "  property QtObject set: set\n  property QtObject plain: plain\n"
                      "  ChartView { id: chart; width: 200; height: 100\n"
                      "    PieSeries { id: pie; PieSlice { id: slice; value: 1 } }\n"
                      "    LineSeries { id: line; XYPoint { id: point; x: 0; y: 1 } }\n"
                      "    BarSeries { id: bars; BarSet { id: set; values: [1] } } }\n"
                      "  QtObject { id: plain } }",
                      QUrl(QStringLiteral("file:///charts.qml")));
    // create gives null when the document has errors, as it does where an import is not found.
    m_root.reset(component.create());
    if (!m_root)
        QSKIP(qPrintable(QStringLiteral("The QtCharts QML module is not installed: ")
                         + component.errorString()));
}

void tst_ChartEntries::withoutQtCharts_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("refusal"); // empty: the operation passes, finding no entry

    const QString pie = QStringLiteral("the PieSlice is drawn by a PieSeries, which this client, "
                                       "built without Qt Charts, cannot follow; reloading in "
                                       "full");
    // Four operations with five rows each: three pairs where the series draws the object, two
    // where it does not. The format puts the operation in front, as in "insert, slice of a pie".
    for (const char *operation : {"isEntryOf", "insert", "holds", "move"}) {
        QTest::addRow("%s, slice of a pie", operation) << QString::fromLatin1(operation) << "pie"
                                                       << "slice" << pie;
        QTest::addRow("%s, point of a line", operation)
                << QString::fromLatin1(operation) << "line"
                << "point"
                << "the XYPoint is drawn by a LineSeries, which this client, built without Qt "
                   "Charts, cannot follow; reloading in full";
        QTest::addRow("%s, set of bars", operation)
                << QString::fromLatin1(operation) << "bars"
                << "set"
                << "the BarSet is drawn by a BarSeries, which this client, built without Qt "
                   "Charts, cannot follow; reloading in full";
        QTest::addRow("%s, slice in a line", operation) << QString::fromLatin1(operation) << "line"
                                                        << "slice" << QString();
        QTest::addRow("%s, plain object in a pie", operation)
                << QString::fromLatin1(operation) << "pie"
                << "plain" << QString();
    }
    // take is given no holder, so whatever draws the object has to be found from the object
    // itself.
    QTest::newRow("take, slice") << "take" << QString() << "slice" << pie;
    QTest::newRow("take, series of a chart view")
            << "take" << QString() << "pie"
            << "the PieSeries is drawn by a ChartView, which this client, built without Qt "
               "Charts, cannot follow; reloading in full";
    QTest::newRow("take, plain object") << "take" << QString() << "plain" << QString();
    QTest::newRow("write, slice") << "write" << QString() << "slice" << pie;
    // No property is named, so it is value that is written, which passes for a series; its color
    // in the next row does not.
    QTest::newRow("write, series") << "write" << QString() << "pie" << QString();
    // How a series draws is its theme's where the text gives none of it: only Qt Charts can
    // give that again.
    QTest::newRow("write, series color")
            << "write:color" << QString() << "pie"
            << "the PieSeries is drawn by a chart, which this client, built without Qt Charts, "
               "cannot follow; reloading in full";
    QTest::newRow("write, chart view") << "write" << QString() << "chart" << QString();
}

void tst_ChartEntries::withoutQtCharts()
{
    QFETCH(QString, operation);
    QFETCH(QString, holder);
    QFETCH(QString, object);
    QFETCH(QString, refusal);
    // A write names the property it writes after a colon ("write:color"); a value by default.
    const QString property = operation.section(QLatin1Char(':'), 1);
    // Done after property is read, as it cuts the colon and the rest away: "write:color" gave
    // color and leaves write.
    operation = operation.section(QLatin1Char(':'), 0, 0);

    // Rows of take and write have no holder and go on with null; a holder that is named must be
    // found.
    QObject *holderObject = holder.isEmpty() ? nullptr : named(holder);
    QObject *objectObject = named(object);
    QVERIFY(holder.isEmpty() || holderObject);
    QVERIFY(objectObject);

    const QUrl file(QStringLiteral("file:///project/main.qml"));
    Match change(file, nullptr);
    // The refusals take their line from this node: 12 comes back in refused.line() and in
    // "(main.qml:12)".
    change.rightNode = QQmlJS::SimpleReaderNode::create(QStringLiteral("Object"), {});
    change.rightNode->line = 12;

    const NoChartEntries entries;
    const std::map<QString, std::function<bool()>> operations
            = {{QStringLiteral("isEntryOf"),
                [&] { return entries.isEntryOf(holderObject, objectObject, change); }},
               {QStringLiteral("insert"),
                [&] { return entries.insert(holderObject, objectObject, change); }},
               {QStringLiteral("holds"),
                [&] { return entries.holds(holderObject, objectObject, change); }},
               {QStringLiteral("move"),
                [&] { return entries.move(holderObject, objectObject, change); }},
               {QStringLiteral("take"), [&] { return entries.take(objectObject, change); }},
               {QStringLiteral("write"), [&] {
                    // The two calls belong together: afterWrite takes what beforeWrite returned.
                    // Nothing is written between them here, and the result tells whether an entry
                    // was found.
                    const ChartEntries::Written written = entries.beforeWrite(
                            objectObject, property.isEmpty() ? QStringLiteral("value") : property,
                            change);
                    entries.afterWrite(written);
                    return bool(written.entry);
                }}};
    try {
        // Coming back at all is right only for rows without a refusal, and then the answer must be
        // false. An exception in such a row fails at its message, which is compared with an empty
        // text.
        const bool done = operations.at(operation)();
        QVERIFY2(refusal.isEmpty(), "no refusal");
        QVERIFY(!done);
    } catch (const hot_reload_exception &refused) {
        QCOMPARE(refused.message(), refusal);
        QCOMPARE(refused.file(), file);
        QCOMPARE(refused.line(), 12);
        // The project directory is cut from the path, so /project/main.qml becomes main.qml.
        QCOMPARE(hot_reload_exception::describe(refused, QStringLiteral("/project")),
                 refusal + QStringLiteral(" (main.qml:12)"));
    }
}

void tst_ChartEntries::seriesAddedToChartView()
{
    // Built with Qt Charts or without, a series added to a chart view reloads in full.
    QCOMPARE(ChartEntries::cannotAdd(named(QStringLiteral("chart")), named(QStringLiteral("pie"))),
             QStringLiteral("a PieSeries was added to a ChartView, which sets its series up only "
                            "when it is made; reloading in full"));
    // Neither an object that is no series nor, below, a series whose parent is no chart view gets
    // a refusal.
    QCOMPARE(
            ChartEntries::cannotAdd(named(QStringLiteral("chart")), named(QStringLiteral("plain"))),
            QString());
    QCOMPARE(ChartEntries::cannotAdd(m_root.get(), named(QStringLiteral("pie"))), QString());
}

// A chart view is a graphics view: it needs the widgets' application.
QTEST_MAIN(tst_ChartEntries)
#include "tst_chartentries.moc"
