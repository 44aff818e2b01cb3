/*
 * Loads small QML snippets that give a sort-filter proxy extra roles over a table of five people,
 * then compares what those roles return row by row. In the data-driven tests, a table of QML text
 * and expected strings is pasted into a proxy by peopleProxy() and instantiated through one shared
 * fixture. Later tests change a role from inside QML while signal spies watch the proxy: new
 * values must arrive as dataChanged, whereas a changed set of role names must arrive as one model
 * reset. The fixture has to exist before the first test and outlive the last.
 */
#include "messagecollector.h"
#include "peoplemodel.h"
#include "sfpmfixture.h"

#include <sortfilterproxymodel/proxyroles/regexprole.h>

#include <QtQml/qqmllist.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

using qqsfpm::QQmlSortFilterProxyModel;

namespace {
// Every value of a role, invalid ones as "<invalid>".
QStringList roleValues(const QAbstractItemModel *model, const QByteArray &roleName)
{
    // data() takes numeric ids, so the name is resolved once here. The model must not be null,
    // which callers have to ensure.
    const int role = SfpmFixture::roleId(model, roleName);
    QStringList result;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QVariant value = model->index(row, 0).data(role);
        // An invalid variant and an empty string both convert to "", so the marker keeps them
        // apart. The two regexp rows "without a match" and "group outside the match" differ only
        // in this.
        result.append(value.isValid() ? value.toString() : QStringLiteral("<invalid>"));
    }
    return result;
}
} // namespace

// QTest runs the private slots in declaration order and ties a test to its table purely by the
// _data suffix, so a test and its data slot have to be renamed together.
class tst_SfpmProxyRoles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QSignalSpy stores signal arguments as variants and can record the role list of
        // dataChanged only if its type is registered. changesRefresh() reads that list back.
        qRegisterMetaType<QVector<int>>();
        m_fixture = new SfpmFixture;
    }
    void cleanupTestCase() { delete m_fixture; }
    void roles_data();
    void roles();
    void rolesDrivingFiltersAndSorters();
    void changesRefresh_data();
    void changesRefresh();
    void regExpRoleNames();
    void regExpPatternRenumbersRoles();
    void regExpRoleReadsNewSettings_data();
    void regExpRoleReadsNewSettings();
    void switchRoleWarnings();
    void renamedRoleResetsModel();

private:
    // Owned by this class: created once before the first test, shared by the tests and deleted
    // after the last one.
    SfpmFixture *m_fixture = nullptr;
};

void tst_SfpmProxyRoles::roles_data()
{
    QTest::addColumn<QByteArray>("roles");
    QTest::addColumn<QByteArray>("roleName");
    QTest::addColumn<QStringList>("expected");
    // Turns the literals into the exact column types, because QTest checks each streamed value
    // against the type its column was declared with.
    auto row = [](const char *name, const char *roles, const char *roleName,
                  const QStringList &expected) {
        QTest::newRow(name) << QByteArray(roles) << QByteArray(roleName) << expected;
    };
    // Together with the next row this shows the source data used throughout: anna 31 a, bert 3 b,
    // carl 4 a, dora 17 c, emil 4 b. Without a separator setting the parts are joined by a space.
    row("join", R"~(JoinRole { name: "j"; roleNames: ["name", "group"] })~", "j",
        {"anna a", "bert b", "carl a", "dora c", "emil b"});
    row("join with separator",
        R"~(JoinRole { name: "j"; roleNames: ["name", "age"]; separator: ", " })~", "j",
        {"anna, 31", "bert, 3", "carl, 4", "dora, 17", "emil, 4"});
    // Joining no roles gives a valid empty string, not an invalid value, which would show up as
    // "<invalid>".
    row("join nothing", R"~(JoinRole { name: "j" })~", "j", {"", "", "", "", ""});
    // The first accepting filter wins: anna is in group a and also over 4, yet gets "A". Carl and
    // emil are exactly 4; emil's "old" shows that the minimum is inclusive, and bert with 3 falls
    // through to the default.
    row("switch",
        R"~(SwitchRole {
            name: "s"; defaultValue: "none"
            ValueFilter { roleName: "group"; value: "a"; SwitchRole.value: "A" }
            RangeFilter { roleName: "age"; minimumValue: 4; SwitchRole.value: "old" }
        })~",
        "s", {"A", "none", "A", "old", "old"});
    // When both defaults are set, the default role wins over the default value: bert, dora and
    // emil get their own names and "unused" never appears.
    row("switch, default role",
        R"~(SwitchRole {
            name: "s"; defaultRoleName: "name"; defaultValue: "unused"
            ValueFilter { roleName: "group"; value: "a"; SwitchRole.value: "A" }
        })~",
        "s", {"A", "bert", "A", "dora", "emil"});
    // A disabled filter must be passed over, not count as accepting rows. Anna and carl therefore
    // drop to the age filter and become "old" instead of "A".
    row("switch, disabled filter skipped",
        R"~(SwitchRole {
            name: "s"; defaultValue: "none"
            ValueFilter { roleName: "group"; value: "a"; enabled: false; SwitchRole.value: "A" }
            RangeFilter { roleName: "age"; minimumValue: 4; SwitchRole.value: "old" }
        })~",
        "s", {"old", "none", "old", "old", "old"});
    row("expression", R"~(ExpressionRole { name: "e"; expression: name + "!" + index })~", "e",
        {"anna!0", "bert!1", "carl!2", "dora!3", "emil!4"});
    // While a role is being computed, its own name reads as undefined, so the expression ends
    // instead of calling itself without limit.
    row("expression reading itself",
        R"~(ExpressionRole { name: "e"; expression: e === undefined })~", "e",
        {"true", "true", "true", "true", "true"});
    // Proxy roles are reachable through the row object just like source roles. The joined "a" plus
    // the age 31 is a string concatenation, hence "a31".
    row("expression reading another proxy role",
        R"~(JoinRole { name: "j"; roleNames: ["group"] },
           ExpressionRole { name: "e"; expression: model.j + age })~",
        "e", {"a31", "b3", "a4", "c17", "b4"});
    row("expression as a block of statements",
        R"~(ExpressionRole { name: "e"; expression: { var text = name; return text + "?" } })~",
        "e", {"anna?", "bert?", "carl?", "dora?", "emil?"});
    row("expression reading the row object",
        R"~(ExpressionRole { name: "e"; expression: model["name"] + model.index })~", "e",
        {"anna0", "bert1", "carl2", "dora3", "emil4"});
    // The undeclared name makes the script throw, and the role then yields true for the row rather
    // than an invalid value.
    row("expression error gives true", R"~(ExpressionRole { name: "e"; expression: nothing.x })~",
        "e", {"true", "true", "true", "true", "true"});
    // A named group maps to its real capture number: "third" is the second name but the third
    // group, so "anna" gives its third letter "n". Counting names alone would return the second
    // letter.
    row("regexp", R"~(RegExpRole { roleName: "name"; pattern: "^(?<first>.)(.)(?<third>.)" })~",
        "third", {"n", "r", "r", "r", "i"});
    // No name starts with z, so the whole pattern fails and the role has no valid value.
    row("regexp without a match", R"~(RegExpRole { roleName: "name"; pattern: "^(?<z>z)" })~", "z",
        {"<invalid>", "<invalid>", "<invalid>", "<invalid>", "<invalid>"});
    // Here the pattern does match, but the optional group takes no part except for bert. That
    // yields an empty string, in contrast to the invalid value of the row above.
    row("regexp, group outside the match",
        R"~(RegExpRole { roleName: "name"; pattern: "^(?<b>b)?(?<rest>.)" })~", "b",
        {"", "b", "", "", ""});
    row("filter role",
        R"~(FilterRole { name: "f"; ValueFilter { roleName: "group"; value: "b" } })~", "f",
        {"false", "true", "false", "false", "true"});
    // Without an inner filter nothing can reject a row, so the role is true everywhere.
    row("filter role, empty", R"~(FilterRole { name: "f" })~", "f",
        {"true", "true", "true", "true", "true"});
}

void tst_SfpmProxyRoles::roles()
{
    QFETCH(QByteArray, roles);
    QFETCH(QByteArray, roleName);
    QFETCH(QStringList, expected);
    MessageCollector messages; // scripts that fail write warnings
    // The list brackets let a row supply one role or several separated by commas.
    auto object = m_fixture->create(peopleProxy("proxyRoles: [ " + roles + " ]"));
    auto *proxy = SfpmFixture::proxy(object);
    // Guarded because the check that reports a failed creation comes later, and roleValues() would
    // dereference a null proxy.
    const QStringList values = proxy ? roleValues(proxy, roleName) : QStringList();
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(values, expected);
}

// Filters and sorters can work on computed roles. The doubled ages are 62, 6, 8, 34 and 8, so a
// minimum of 8 removes bert alone; the labels of the others then sort in descending order.
void tst_SfpmProxyRoles::rolesDrivingFiltersAndSorters()
{
    auto object = m_fixture->create(peopleProxy(R"~(
        proxyRoles: [
            JoinRole { name: "label"; roleNames: ["group", "name"]; separator: "-" },
            ExpressionRole { name: "twice"; expression: age * 2 }
        ]
        filters: RangeFilter { roleName: "twice"; minimumValue: 8 }
        sorters: StringSorter { roleName: "label"; ascendingOrder: false })~"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(SfpmFixture::values(proxy, "label"),
             (QStringList {"c-dora", "b-emil", "a-carl", "a-anna"}));
    // Row 0 is counted after sorting, so this is dora: 17 * 2 = 34.
    QCOMPARE(proxy->get(0).value("twice").toInt(), 34);
}

// Each row names its role "r". The change is a JavaScript statement that may use the ids r, v and
// root, of which r and root are supplied by changesRefresh().
void tst_SfpmProxyRoles::changesRefresh_data()
{
    QTest::addColumn<QByteArray>("role");
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("join separator")
            << QByteArray(R"~(JoinRole { name: "r"; roleNames: ["group", "age"] })~")
            << QByteArray("r.separator = \":\"")
            << QStringList {"a:31", "b:3", "a:4", "c:17", "b:4"};
    // The attached value is changed, not the filter, so the same rows, bert and emil, stay
    // accepted and go from 1 to 2.
    QTest::newRow("switch value") << QByteArray(R"~(SwitchRole { name: "r"; defaultValue: 0
                   ValueFilter { id: v; roleName: "group"; value: "b"; SwitchRole.value: 1 } })~")
                                  << QByteArray("v.SwitchRole.value = 2")
                                  << QStringList {"0", "2", "0", "0", "2"};
    // Now the filter itself changes: group c contains dora only, so bert and emil fall back to the
    // default 0.
    QTest::newRow("switch filter")
            << QByteArray(R"~(SwitchRole { name: "r"; defaultValue: 0
                   ValueFilter { id: v; roleName: "group"; value: "b"; SwitchRole.value: 1 } })~")
            << QByteArray("v.value = \"c\"") << QStringList {"0", "0", "0", "1", "0"};
    QTest::newRow("filter role filter") << QByteArray(
            R"~(FilterRole { name: "r"; ValueFilter { id: v; roleName: "group"; value: "b" } })~")
                                        << QByteArray("v.inverted = true")
                                        << QStringList {"true", "false", "true", "true", "false"};
    // The dependency sits two levels down, in a script inside a filter inside the role. With
    // offset 0 every age passes; with 10 only 31 and 17 do.
    QTest::newRow("script filter of a filter role reads outside") << QByteArray(
            R"~(FilterRole { name: "r"; ExpressionFilter { expression: age > root.offset } })~")
                                                                  << QByteArray("root.offset = 10")
                                                                  << QStringList {"true", "false",
                                                                                  "false", "true",
                                                                                  "false"};
    QTest::newRow("expression reads outside")
            << QByteArray(R"~(ExpressionRole { name: "r"; expression: age + root.offset })~")
            << QByteArray("root.offset = 100") << QStringList {"131", "103", "104", "117", "104"};
}

void tst_SfpmProxyRoles::changesRefresh()
{
    QFETCH(QByteArray, role);
    QFETCH(QByteArray, change);
    QFETCH(QStringList, expected);
    // Puts the id just behind the first brace, which belongs to the outer role. QFETCH made a
    // local copy, so the table is untouched. A row must contain a brace and must not give the
    // outer role an id of its own.
    role.insert(role.indexOf('{') + 1, " id: r;");
    auto object = m_fixture->create(peopleProxy("id: root\nproperty int offset: 0\n"
                                                "function change() { "
                                                + change + " }\nproxyRoles: " + role));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Attached after creation, so signals from the initial setup are not counted.
    QSignalSpy dataChanged(proxy, &QAbstractItemModel::dataChanged);
    // The proxy is the root object of the snippet, so the QML function is callable as a method on
    // it.
    QMetaObject::invokeMethod(proxy, "change");
    QCOMPARE(roleValues(proxy, "r"), expected);
    QVERIFY(!dataChanged.isEmpty());
    // Argument 2 of dataChanged is the list of changed roles. It must name just this role, so that
    // views need not refresh the others.
    QCOMPARE(dataChanged.last().at(2).value<QVector<int>>(),
             QVector<int> {proxy->roleForName("r")});
}

void tst_SfpmProxyRoles::regExpRoleNames()
{
    auto object = m_fixture->create(peopleProxy(
            R"~(proxyRoles: RegExpRole { roleName: "name"; pattern: "(?<a>.)(.)(?<b>.)" })~"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Two named groups, one unnamed: exactly two roles beside the three source roles.
    QCOMPARE(proxy->roleNames().size(), 5);
    // Proxy roles are numbered from 3 in the order of the pattern. The unnamed group between the
    // two names leaves no gap.
    QCOMPARE(proxy->roleForName("a"), 3);
    QCOMPARE(proxy->roleForName("b"), 4);
}

// Going from two named groups to one shifts the roles declared behind this one: "after" moves from
// 5 to 4. Ids held by views become stale, which is why a model reset is required rather than a
// mere data change.
void tst_SfpmProxyRoles::regExpPatternRenumbersRoles()
{
    auto object = m_fixture->create(peopleProxy(R"~(
        function repattern() { re.pattern = "^(?<only>..)" }
        proxyRoles: [
            RegExpRole { id: re; roleName: "name"; pattern: "^(?<x>.)(?<y>.)" },
            JoinRole { name: "after"; roleNames: ["name"] }
        ])~"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QCOMPARE(proxy->roleForName("x"), 3);
    QCOMPARE(proxy->roleForName("y"), 4);
    QCOMPARE(proxy->roleForName("after"), 5);
    QSignalSpy reset(proxy, &QAbstractItemModel::modelReset);
    QSignalSpy layoutChanged(proxy, &QAbstractItemModel::layoutChanged);
    QSignalSpy dataChanged(proxy, &QAbstractItemModel::dataChanged);
    QMetaObject::invokeMethod(proxy, "repattern");
    QCOMPARE(reset.count(), 1);
    // Nothing else while it resets.
    QCOMPARE(layoutChanged.count(), 0);
    QCOMPARE(dataChanged.count(), 0);
    // A name that no longer exists is reported as -1.
    QCOMPARE(proxy->roleForName("x"), -1);
    QCOMPARE(proxy->roleForName("only"), 3);
    QCOMPARE(proxy->roleForName("after"), 4);
    QCOMPARE(roleValues(proxy, "only"), (QStringList {"an", "be", "ca", "do", "em"}));
    QCOMPARE(roleValues(proxy, "after"), (QStringList {"anna", "bert", "carl", "dora", "emil"}));
}

void tst_SfpmProxyRoles::regExpRoleReadsNewSettings_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QStringList>("expected");
    // The group values are lower case already, so the unchanged pattern matches for anna and carl.
    QTest::newRow("role name") << QByteArray("re.roleName = \"group\"")
                               << QStringList {"a", "<invalid>", "a", "<invalid>", "<invalid>"};
    // The pattern now matches "ANNA", and the capture keeps the case of the text, giving "A"
    // rather than "a".
    QTest::newRow("case sensitivity")
            << QByteArray("re.caseSensitivity = Qt.CaseInsensitive")
            << QStringList {"A", "<invalid>", "<invalid>", "<invalid>", "<invalid>"};
}

void tst_SfpmProxyRoles::regExpRoleReadsNewSettings()
{
    QFETCH(QByteArray, change);
    QFETCH(QStringList, expected);
    // The raw string is closed and reopened to splice the change into the function. The regexp
    // role reads "upper", itself a proxy role declared before it.
    auto object = m_fixture->create(peopleProxy(R"~(
        function change() { )~" + change + R"~( }
        proxyRoles: [
            ExpressionRole { name: "upper"; expression: name.toUpperCase() },
            RegExpRole { id: re; roleName: "upper"; pattern: "^(?<hit>a)" }
        ])~"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Starting point: the case-sensitive "a" matches none of the upper-case names, so a hit after
    // the change can come only from the new setting.
    QCOMPARE(roleValues(proxy, "hit"),
             (QStringList {"<invalid>", "<invalid>", "<invalid>", "<invalid>", "<invalid>"}));
    QSignalSpy dataChanged(proxy, &QAbstractItemModel::dataChanged);
    QMetaObject::invokeMethod(proxy, "change");
    // Views hear of the new values.
    QCOMPARE(dataChanged.count(), 1);
    QCOMPARE(roleValues(proxy, "hit"), expected);
}

void tst_SfpmProxyRoles::switchRoleWarnings()
{
    // Has to exist before the object is created, because the attachment to a plain QtObject is
    // made during loading.
    MessageCollector messages;
    auto object = m_fixture->create(peopleProxy(R"~(
        property QtObject plain: QtObject { SwitchRole.value: 1 }
        proxyRoles: SwitchRole { name: "s"; defaultValue: "d"
            ValueFilter { roleName: "group"; value: "a" } })~"));
    auto *proxy = SfpmFixture::proxy(object);
    const QStringList values = proxy ? roleValues(proxy, "s") : QStringList();
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    // Anna and carl are accepted by the filter, but it carries no attached value, so they get the
    // default just like the rejected rows.
    QCOMPARE(values, (QStringList {"d", "d", "d", "d", "d"}));
    // At least once for each of the two accepted rows (views may read the role more often).
    QVERIFY(messages.count("No SwitchRole.value provided for this filter") >= 2);
    QCOMPARE(messages.count("SwitchRole must be attached to a Filter"), 1);
}

// A rename keeps the values but changes the role names, which views read only after a reset. The
// old name must be gone and the new one must deliver the same data.
void tst_SfpmProxyRoles::renamedRoleResetsModel()
{
    auto object = m_fixture->create(peopleProxy(R"~(
        function rename() { j.name = "renamed" }
        proxyRoles: JoinRole { id: j; name: "first"; roleNames: ["name"] })~"));
    auto *proxy = SfpmFixture::proxy(object);
    QVERIFY2(proxy, qPrintable(m_fixture->lastErrors()));
    QSignalSpy reset(proxy, &QAbstractItemModel::modelReset);
    QMetaObject::invokeMethod(proxy, "rename");
    QCOMPARE(reset.count(), 1);
    QCOMPARE(proxy->roleForName("first"), -1);
    QCOMPARE(roleValues(proxy, "renamed").first(), QStringLiteral("anna"));
}

// The class is declared in a .cpp file, so the moc output has to be included below it for the
// meta-object code to be built.
QTEST_MAIN(tst_SfpmProxyRoles)
#include "tst_sfpmproxyroles.moc"
