/*
 * Tests what decides the order in which changes to a QML object tree are applied: their priority,
 * the comparison and the sort. Each row of the first table describes one change, which makeChange
 * builds on one of three chained matches, so that the depth decides the root test. Two further
 * tests compare and sort changes made without any match. The last table sets the parameter names
 * of a signal before and after a save against the sentence that describes the difference.
 */
#include "changes/bindingchange.h"
#include "changes/componentchange.h"
#include "changes/functionchange.h"
#include "changes/importchange.h"
#include "changes/objectchange.h"
#include "changes/propertychange.h"
#include "changes/signalchange.h"
#include "changes/signalparameterchange.h"
#include "model/comparisonmodel.h"
#include "model/match.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// A change of the base kind.
class PlainChange : public Change
{
public:
    using Change::Change;
    // Nothing calls it in these tests, which ask changes only for priority, root test, order and
    // log line. The other answers stay those of the base class.
    void apply(QObject *) const override { }
};

// A property record as the reader makes it.
struct Definition
{
    // Left out, it is an invalid QVariant, which stands for a property with no definition on that
    // side.
    QVariant value;
    bool isBinding = false;
    bool isMember = false;

    QQmlJS::PropertyDefinition record() const
    {
        QQmlJS::PropertyDefinition definition;
        definition.value = value;
        definition.isBinding = isBinding;
        definition.isMember = isMember;
        return definition;
    }
};

// Builds the change a table row names. Only object and binding changes read kind, each casting it
// to its own enum, and only object changes read reverseSiblingIndex; for the other types these
// values are ignored.
std::unique_ptr<Change> makeChange(const QString &type, Match *match, int kind, const QString &name,
                                   const Definition &oldDefinition, const Definition &newDefinition,
                                   int reverseSiblingIndex)
{
    if (type == QLatin1String("ObjectChange")) {
        auto change = std::make_unique<ObjectChange>(match);
        change->kind = ObjectDiff::DiffKind(kind);
        change->reverseSiblingIndex = reverseSiblingIndex;
        return change;
    }
    if (type == QLatin1String("PropertyChange")) {
        auto change = std::make_unique<PropertyChange>(match);
        change->name = name;
        change->oldDefinition = oldDefinition.record();
        change->newDefinition = newDefinition.record();
        return change;
    }
    if (type == QLatin1String("BindingChange")) {
        auto change = std::make_unique<BindingChange>(match);
        change->name = name;
        change->kind = BindingChange::BindingChangeKind(kind);
        change->oldDefinition = oldDefinition.record();
        change->newDefinition = newDefinition.record();
        return change;
    }
    if (type == QLatin1String("FunctionChange"))
        return std::make_unique<FunctionChange>(match);
    if (type == QLatin1String("ComponentChange"))
        return std::make_unique<ComponentChange>(match);
    if (type == QLatin1String("SignalChange"))
        return std::make_unique<SignalChange>(match);
    if (type == QLatin1String("ImportChange"))
        return std::make_unique<ImportChange>(match);
    // The row type "Change" ends here, and so would a misspelt type name, which then gets the base
    // answers.
    return std::make_unique<PlainChange>(match);
}

} // namespace

// Lets a Definition travel in a QVariant, as addColumn and QFETCH need. The macro has to stand
// outside the namespace and ahead of the first use.
Q_DECLARE_METATYPE(Definition)

class tst_Change : public QObject
{
    Q_OBJECT

private slots:
    void priorityAndRootTest_data();
    void priorityAndRootTest();
    void order();
    // Has the name of the free function it tests, so its body must call that one with a leading
    // ::, or the member would be found first.
    void sortForApplying();
    void signalParametersDescribed_data();
    void signalParametersDescribed();
};

// Each row: a change on an object at the given depth (0 is the root object of its file), its
// priority and the answer of its root test.
void tst_Change::priorityAndRootTest_data()
{
    // Rows stream their values in the order of these columns and with the same types; the enum
    // kinds therefore go in as int.
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Definition>("oldDefinition");
    QTest::addColumn<Definition>("newDefinition");
    QTest::addColumn<int>("reverseSiblingIndex");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("priority");
    QTest::addColumn<bool>("rootChange");

    const Definition none;
    const Definition literal {5.0};
    const Definition expression {QStringLiteral("parent.width"), true};
    const Definition member {QStringLiteral("parent.width"), true, true};

    // Objects, functions, components and the base: true when the parent is a file's root.
    QTest::newRow("object removed") << "ObjectChange" << int(ObjectDiff::OBJECT_REMOVE) << QString()
                                    << none << none << 0 << 1 << 250 << true;
    // At depth 0 there is no parent that could be a root, hence false, as for the function of root
    // below.
    QTest::newRow("object retyped") << "ObjectChange" << int(ObjectDiff::OBJECT_TYPE_CHANGED)
                                    << QString() << none << none << 0 << 0 << 240 << false;
    QTest::newRow("object added") << "ObjectChange" << int(ObjectDiff::OBJECT_ADD) << QString()
                                  << none << none << 3 << 2 << 220 << false;
    QTest::newRow("last sibling moved") << "ObjectChange" << int(ObjectDiff::OBJECT_MOVED)
                                        << QString() << none << none << 0 << 1 << 170 << true;
    // 170 plus the reverse sibling index of 2 makes 172, so a sibling further from the end moves
    // before one nearer to it.
    QTest::newRow("third last sibling moved")
            << "ObjectChange" << int(ObjectDiff::OBJECT_MOVED) << QString() << none << none << 2
            << 2 << 172 << false;
    QTest::newRow("object of unknown kind") << "ObjectChange" << int(ObjectDiff::UNKNOWN)
                                            << QString() << none << none << 0 << 1 << 100 << true;
    // One above the base 100, so functions are applied ahead of components and signals.
    QTest::newRow("function") << "FunctionChange" << 0 << "f" << none << none << 0 << 1 << 101
                              << true;
    QTest::newRow("function of root")
            << "FunctionChange" << 0 << "f" << none << none << 0 << 0 << 101 << false;
    QTest::newRow("component") << "ComponentChange" << 0 << QString() << none << none << 0 << 2
                               << 100 << false;
    QTest::newRow("base") << "Change" << 0 << QString() << none << none << 0 << 1 << 100 << true;

    // Properties, bindings, signals and imports: true for a file's root object.
    QTest::newRow("id emptied") << "PropertyChange" << 0 << "id" << Definition {"a"} << none << 0
                                << 0 << 240 << true;
    QTest::newRow("id changed") << "PropertyChange" << 0 << "id" << Definition {"a"}
                                << Definition {"b"} << 0 << 1 << 240 << false;
    QTest::newRow("property removed")
            << "PropertyChange" << 0 << "width" << literal << none << 0 << 1 << 230 << false;
    // A null string is a valid QVariant that holds nothing. It counts as a removal, with 230
    // instead of the 90 of a set value.
    QTest::newRow("property set to null")
            << "PropertyChange" << 0 << "text" << literal << Definition {QVariant(QVariant::String)}
            << 0 << 0 << 230 << true;
    QTest::newRow("property set") << "PropertyChange" << 0 << "width" << none << literal << 0 << 0
                                  << 90 << true;
    // The highest priority in the table: the binding goes before anything else is touched. The
    // literal that replaces it in the next row makes no difference to that.
    QTest::newRow("binding removed") << "BindingChange" << int(BindingChange::REMOVE) << "width"
                                     << expression << none << 0 << 0 << 255 << true;
    QTest::newRow("binding replaced by literal")
            << "BindingChange" << int(BindingChange::REMOVE) << "width" << expression << literal
            << 0 << 1 << 255 << false;
    // Only the new side is a member here, so the declaration is new too, and the priority is 91,
    // just ahead of the 90 of a property set. With both sides members it is the 80 of a plain
    // binding.
    QTest::newRow("binding of new declared property")
            << "BindingChange" << int(BindingChange::ADD) << "size" << none << member << 0 << 1
            << 91 << false;
    QTest::newRow("binding of declared property")
            << "BindingChange" << int(BindingChange::ADD) << "size" << member << member << 0 << 0
            << 80 << true;
    QTest::newRow("binding") << "BindingChange" << int(BindingChange::ADD) << "width" << literal
                             << expression << 0 << 0 << 80 << true;
    QTest::newRow("signal") << "SignalChange" << 0 << "moved" << none << none << 0 << 0 << 100
                            << true;
    QTest::newRow("signal of child")
            << "SignalChange" << 0 << "moved" << none << none << 0 << 1 << 100 << false;
    // The lowest priority in the table, so imports come last.
    QTest::newRow("import") << "ImportChange" << 0 << QString() << none << none << 0 << 0 << 50
                            << true;
}

void tst_Change::priorityAndRootTest()
{
    QFETCH(QString, type);
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(Definition, oldDefinition);
    QFETCH(Definition, newDefinition);
    QFETCH(int, reverseSiblingIndex);
    QFETCH(int, depth);
    QFETCH(int, priority);
    QFETCH(bool, rootChange);

    // Declared before the matches, which are given its address, so that it outlives them.
    ComparisonModel model;
    const QUrl url = QUrl::fromLocalFile("/project/Main.qml");
    Match root(url, &model);
    Match child(url, &model);
    Match grandChild(url, &model);
    // Root gets no super match, which makes it depth 0. All three carry the same url, so only this
    // chain tells them apart.
    child.setSuperMatch(&root);
    grandChild.setSuperMatch(&child);
    Match *const byDepth[] = {&root, &child, &grandChild};

    const std::unique_ptr<Change> change = makeChange(
            type, byDepth[depth], kind, name, oldDefinition, newDefinition, reverseSiblingIndex);
    QCOMPARE(change->priority(), priority);
    QCOMPARE(change->isRootChange(), rootChange);

    QString line;
    QDebug(&line) << change.get();
    QVERIFY2(line.startsWith(QStringLiteral("(%1) ").arg(priority)), qPrintable(line));
}

// Changes are ordered as they are applied: the higher priority first.
void tst_Change::order()
{
    // No match is needed to compare: the order rests on priority, here 250 for the removal and 50
    // for the import. Less means applied earlier.
    ObjectChange removal(nullptr);
    removal.kind = ObjectDiff::OBJECT_REMOVE;
    ImportChange import(nullptr);
    PlainChange plain(nullptr);
    QVERIFY(removal < import);
    QVERIFY(!(import < removal));
    // A change must not come before itself: a sort needs a strict order.
    QVERIFY(!(plain < plain));
}

// Higher priorities first; changes of equal priority keep the order in which they were made,
// also in lists too long for a sort that only happens to keep it.
void tst_Change::sortForApplying()
{
    // Owns the changes; the lists below hold bare pointers, so this vector must last until the
    // final check.
    std::vector<std::unique_ptr<Change>> owned;
    QList<Change *> changes;
    QList<Change *> expectedImports, expectedRemovals, expectedPlain;
    // The three kinds take turns, 20 of each, so at first no two neighbours have the same
    // priority, and the sort has to gather them without mixing up their order.
    for (int i = 0; i < 60; ++i) {
        Change *change = nullptr;
        switch (i % 3) {
        case 0:
            owned.push_back(std::make_unique<ImportChange>(nullptr));
            expectedImports.append(change = owned.back().get());
            break;
        case 1: {
            auto removal = std::make_unique<ObjectChange>(nullptr);
            removal->kind = ObjectDiff::OBJECT_REMOVE;
            owned.push_back(std::move(removal));
            expectedRemovals.append(change = owned.back().get());
            break;
        }
        default:
            owned.push_back(std::make_unique<PlainChange>(nullptr));
            expectedPlain.append(change = owned.back().get());
            break;
        }
        changes.append(change);
    }
    ::sortForApplying(&changes);

    QList<Change *> expected;
    QList<QList<Change *>> groups {expectedRemovals, expectedPlain, expectedImports};
    // The groups are ordered by the priorities the changes report, so no number is fixed here. No
    // group may be empty, as first() needs an element.
    std::sort(groups.begin(), groups.end(), [](const QList<Change *> &a, const QList<Change *> &b) {
        return a.first()->priority() > b.first()->priority();
    });
    for (const QList<Change *> &group : qAsConst(groups))
        expected += group;
    // Compares pointers, so two changes of one kind in swapped places fail, though their
    // priorities are equal.
    QCOMPARE(changes, expected);
    for (int i = 1; i < changes.size(); ++i)
        QVERIFY(!(*changes.at(i) < *changes.at(i - 1)));
}

// Each row: the parameter names of signal beep before and after a save, and what the log says
// happened to them (nothing where every old parameter keeps its name and place).
void tst_Change::signalParametersDescribed_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("described");

    const QStringList n {"n"};
    QTest::newRow("type changed") << n << n << QString();
    QTest::newRow("added at the end") << n << QStringList {"n", "why"} << QString();
    QTest::newRow("inserted in front") << n << QStringList {"who", "n"}
                                       << "parameter who was inserted in front of n in signal beep";
    QTest::newRow("two inserted in front")
            << n << QStringList {"who", "where", "n"}
            << "parameters who, where were inserted in front of n in signal beep";
    QTest::newRow("inserted between") << QStringList {"a", "b"} << QStringList {"a", "c", "b"}
                                      << "parameter c was inserted in front of b in signal beep";
    // Same number, no name in common: taken as a rename, place by place.
    QTest::newRow("renamed") << n << QStringList {"count"}
                             << "parameter n of signal beep was renamed to count";
    QTest::newRow("two renamed") << QStringList {"a", "b"} << QStringList {"x", "y"}
                                 << "parameters a, b of signal beep were renamed (a to x, b to y)";
    QTest::newRow("removed at the end") << QStringList {"a", "b"} << QStringList {"a"}
                                        << "parameter b of signal beep was removed";
    QTest::newRow("removed in front") << QStringList {"a", "b"} << QStringList {"b"}
                                      << "parameter a of signal beep was removed";
    QTest::newRow("swapped") << QStringList {"a", "b"} << QStringList {"b", "a"}
                             << "the parameters of signal beep were put in another order (a, b, "
                                "now b, a)";
    // a is gone, c and d are new and b has moved to place 0. No single phrase covers that, so both
    // lists are given in full.
    QTest::newRow("one removed, another added")
            << QStringList {"a", "b"} << QStringList {"b", "c", "d"}
            << "the parameters of signal beep changed from (a, b) to (b, c, d)";
}

void tst_Change::signalParametersDescribed()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    QFETCH(QString, described);
    const auto parameters = [](const QStringList &names) {
        QList<QQmlJS::Parameter> list;
        for (const QString &name : names)
            list.append({name, QStringLiteral("int")});
        return list;
    };
    const SignalParameterChange change(QStringLiteral("beep"), parameters(before),
                                       parameters(after));
    QCOMPARE(change.describe(), described);
    // An empty description and unmoved names must go together, so each row checks both answers.
    QCOMPARE(change.keepsNamesAndPlaces(), described.isEmpty());
}

QTEST_MAIN(tst_Change)

#include "tst_change.moc"
