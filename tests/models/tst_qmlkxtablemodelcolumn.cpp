/*
 * Checks how a table model column stores a getter and a setter for each role, and which values it
 * accepts for them. Columns are created from QML text in the fixture's engine, which also supplies
 * the script functions used as accessors. A getter sits in the property named after its role and a
 * setter in the matching "set" property, and both can also be looked up by role name. Refused
 * values have to leave the earlier state untouched and log a warning, which the tests announce
 * before making the call.
 */
#include "tablemodelfixture.h"

#include <qmlkxtablemodelcolumn.h>

#include <QtTest/qsignalspy.h>

#include <memory>

class tst_QmlKXTableModelColumn : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void supportedRoles();
    void getterMustBeStringOrFunction();
    void sameGetterOnce();
    void setterMustBeFunction();
    void absentRolesAreUndefined();
    void everyRoleHasItsProperties();

private:
    std::unique_ptr<QmlKXTableModelColumn> column(const QByteArray &body = QByteArray());

    std::unique_ptr<TableModelFixture> m_fixture;
};

void tst_QmlKXTableModelColumn::initTestCase()
{
    m_fixture.reset(new TableModelFixture);
}

void tst_QmlKXTableModelColumn::cleanupTestCase()
{
    m_fixture.reset();
}

// Wraps the body in a column element and creates it in the fixture's engine. The caller owns the
// result; it is null, with the component's errors logged, if the text does not compile or the
// object is of another type.
std::unique_ptr<QmlKXTableModelColumn> tst_QmlKXTableModelColumn::column(const QByteArray &body)
{
    QQmlComponent component(m_fixture->engine());
    component.setData("import Zento 3.0\nDynamicTableModelColumn {\n" + body + "\n}\n",
                      QUrl::fromLocalFile(QDir::current().filePath("column.qml")));
    std::unique_ptr<QmlKXTableModelColumn> created(
            qobject_cast<QmlKXTableModelColumn *>(component.create()));
    if (!created)
        qWarning() << component.errors();
    return created;
}

void tst_QmlKXTableModelColumn::supportedRoles()
{
    const QHash<int, QString> roles = QmlKXTableModelColumn::supportedRoleNames();
    QCOMPARE(roles.size(), 14);
    // The keys are the numbers of Qt's item data roles, for example 3 for Qt::ToolTipRole and 13
    // for Qt::SizeHintRole.
    QCOMPARE(roles.value(0), QStringLiteral("display"));
    QCOMPARE(roles.value(3), QStringLiteral("toolTip"));
    QCOMPARE(roles.value(10), QStringLiteral("checkState"));
    QCOMPARE(roles.value(12), QStringLiteral("accessibleDescription"));
    QCOMPARE(roles.value(13), QStringLiteral("sizeHint"));
}

void tst_QmlKXTableModelColumn::getterMustBeStringOrFunction()
{
    auto col = column("display: \"name\"");
    QVERIFY(col);
    m_fixture->expectWarning(QStringLiteral("getter for \"display\" must be a function"));
    col->setProperty("display", QVariant::fromValue(QJSValue(5)));
    // The number 5 was refused, so the getter from the QML text is still in place.
    QCOMPARE(col->getterAtRole(QStringLiteral("display")).toString(), QStringLiteral("name"));
    QVERIFY(col->getters().contains(QStringLiteral("display")));
}

void tst_QmlKXTableModelColumn::sameGetterOnce()
{
    auto col = column();
    QSignalSpy editChanged(col.get(), &QmlKXTableModelColumn::editChanged);
    const QJSValue function = m_fixture->engine()->evaluate(QStringLiteral("(function(i) {})"));
    col->setEdit(function);
    // Setting an identical function again must not emit the signal, hence a count of 1 after two
    // calls.
    col->setEdit(function);
    QCOMPARE(editChanged.count(), 1);
    QVERIFY(col->edit().strictlyEquals(function));
}

void tst_QmlKXTableModelColumn::setterMustBeFunction()
{
    auto col = column();
    QSignalSpy setDisplayChanged(col.get(), &QmlKXTableModelColumn::setDisplayChanged);
    m_fixture->expectWarning(QStringLiteral("setter for \"display\" must be a function"));
    // A string is a valid getter, where it names a property, but not a valid setter.
    col->setSetDisplay(QJSValue(QStringLiteral("name")));
    QVERIFY(col->getSetDisplay().isUndefined());
    QCOMPARE(setDisplayChanged.count(), 0);

    const QJSValue function = m_fixture->engine()->evaluate(QStringLiteral("(function(i, v) {})"));
    col->setSetDisplay(function);
    QCOMPARE(setDisplayChanged.count(), 1);
    QVERIFY(col->setterAtRole(QStringLiteral("display")).strictlyEquals(function));
}

void tst_QmlKXTableModelColumn::absentRolesAreUndefined()
{
    auto col = column("display: \"name\"");
    QVERIFY(col->getterAtRole(QStringLiteral("edit")).isUndefined());
    QVERIFY(col->setterAtRole(QStringLiteral("display")).isUndefined());
    QVERIFY(col->property("edit").value<QJSValue>().isUndefined());
    // Just the getter that was set is counted; roles without one get no placeholder entry.
    QCOMPARE(col->getters().size(), 1);
}

void tst_QmlKXTableModelColumn::everyRoleHasItsProperties()
{
    auto col = column();
    const QHash<int, QString> roles = QmlKXTableModelColumn::supportedRoleNames();
    const QJSValue function = m_fixture->engine()->evaluate(QStringLiteral("(function() {})"));
    for (const QString &role : roles) {
        const QByteArray getter = role.toLatin1();
        // Builds the setter's property name by raising the first letter: "toolTip" gives "set" +
        // "T" + "oolTip", so "setToolTip".
        const QByteArray setter = "set" + getter.left(1).toUpper() + getter.mid(1);
        // The "2" is the prefix that the SIGNAL() macro puts before a signature. Adding it by hand
        // allows the signal name to be put together at run time.
        QSignalSpy getterChanged(col.get(), ("2" + getter + "Changed()").constData());
        QSignalSpy setterChanged(col.get(), ("2" + setter + "Changed()").constData());
        // setProperty() returns false for a name that is no declared property, so this also proves
        // that the property exists. Using the role's own name as getter exposes two roles that
        // share storage.
        QVERIFY(col->setProperty(getter, QVariant::fromValue(QJSValue(role))));
        QVERIFY(col->setProperty(setter, QVariant::fromValue(function)));
        QCOMPARE(getterChanged.count(), 1);
        QCOMPARE(setterChanged.count(), 1);
        QCOMPARE(col->getterAtRole(role).toString(), role);
        QVERIFY(col->property(setter).value<QJSValue>().strictlyEquals(function));
    }
    // All getters are held side by side by now, and the setters set along the way are not counted
    // among them.
    QCOMPARE(col->getters().size(), 14);
}

QTEST_MAIN(tst_QmlKXTableModelColumn)

#include "tst_qmlkxtablemodelcolumn.moc"
