/*
 * Checks how a System object turns maps, QML values and QObjects into JSON text, names the type of
 * a value and reads points from strings. initTestCase builds the service and publishes it in the
 * root context of the shared engine, which has to happen before the tests use it. They then call
 * it directly from C++ or through evaluate, which wraps a JavaScript expression in a small QML
 * object and returns its value. The test object doubles as the sample QObject to be converted,
 * through its own two properties.
 */
#include <system.h>

#include <QtCore/qpoint.h>
#include <QtCore/qregularexpression.h>
#include <QtGui/qcolor.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

// JSON text and the small QML utilities of the "system" service.
class tst_SystemJson : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)

public:
    // The quotes in the text make stringifyObject prove its escaping.
    QString title() const { return QStringLiteral("a \"quoted\" title"); }
    int count() const { return 3; }

private Q_SLOTS:
    void initTestCase();

    void stringifyParsesBack_data();
    void stringifyParsesBack();
    void includesShapeAndMissingKey();
    void fileUrlsRelativeToBasePath();
    void stringifyObject();
    void typeOf_data();
    void typeOf();
    void typeOfFromQml_data();
    void typeOfFromQml();
    void pointFFromString_data();
    void pointFFromString();
    void smallUtilities();

private:
    QVariant evaluate(const QString &expression);

    // Declared before m_system and therefore destroyed after it, because the service is
    // constructed with a pointer to this engine.
    QQmlEngine m_engine;
    std::unique_ptr<System> m_system;
};

void tst_SystemJson::initTestCase()
{
    // Installing a null handler returns the current one, and the next line puts it straight back.
    // This is how the handler is read without changing it.
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    // Has to be announced before the constructor runs, since the warning is written during
    // construction. An announced message that never arrives fails the test.
    QTest::ignoreMessage(QtWarningMsg, "Zento [WARNING]: Can't find config.json file");
    m_system = std::make_unique<System>(&m_engine);
    // Gives the messages back to Qt Test after the constructor; ignoreMessage in later tests works
    // only through its handler.
    qInstallMessageHandler(testHandler);
    m_engine.rootContext()->setContextProperty(QStringLiteral("system"), m_system.get());
    m_engine.rootContext()->setContextProperty(QStringLiteral("testObject"), this);
}

// Places the expression in a property initializer, creates the object and copies the value out
// before the object is destroyed. The id "self" lets an expression name that object, for example
// as a parent. If the QML does not compile, the errors are logged and the text "<error>" is
// returned.
QVariant tst_SystemJson::evaluate(const QString &expression)
{
    QQmlComponent component(&m_engine);
    component.setData(
            QStringLiteral("import QtQuick 2.15\nQtObject { id: self; property var value: %1 }")
                    .arg(expression)
                    .toUtf8(),
            QUrl(QStringLiteral("file:///project/qml/Main.qml")));
    std::unique_ptr<QObject> object(component.create());
    if (!object) {
        qWarning() << component.errors();
        return QStringLiteral("<error>");
    }
    return object->property("value");
}

void tst_SystemJson::stringifyParsesBack_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("includes");

    // Two levels of escaping apply: four backslashes here become two in the QML source and one in
    // the key, which is c\d. The quote inside a"b needs no JavaScript escape between single
    // quotes.
    const QString keys
            = QStringLiteral("{ 'a\"b': 1, 'c\\\\d': 'x\"y', 'n': { 'e\"': [1, 'two'] } }");
    // An empty list of includes stands for the whole value, so the check then walks through the
    // keys of the data itself.
    QTest::newRow("whole value, keys with quote and backslash") << keys << "[]";
    QTest::newRow("includes with quote and backslash")
            << keys << QStringLiteral("['a\"b', 'c\\\\d', 'n']");
    QTest::newRow("plain") << "{ 'k': true, 'l': [null, 2.5] }"
                           << "['k', 'l']";
}

void tst_SystemJson::stringifyParsesBack()
{
    QFETCH(QString, data);
    QFETCH(QString, includes);

    // Parses the text back and compares key by key, so spacing and the order of the outer keys do
    // not matter. The result is "ok" or a message with the first differing key. The two-argument
    // arg() fills both places in one pass, so a percent sign in the data would not be replaced
    // again.
    const QString expression
            = QStringLiteral("(function() { var d = %1; var inc = %2;"
                             " var text = system.stringify(d, inc);"
                             " var back = JSON.parse(text);"
                             " var keys = inc.length ? inc : Object.keys(d);"
                             " for (var i = 0; i < keys.length; ++i)"
                             "   if (JSON.stringify(back[keys[i]]) !== JSON.stringify(d[keys[i]]))"
                             "     return 'differs at ' + keys[i] + ': ' + text;"
                             " return 'ok' })()")
                      .arg(data, includes);
    QCOMPARE(evaluate(expression).toString(), QStringLiteral("ok"));
}

void tst_SystemJson::includesShapeAndMissingKey()
{
    const QVariantMap data {{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("x")}};
    QCOMPARE(m_system->stringifyWithBasePath(data, {QStringLiteral("a"), QStringLiteral("b")}),
             QStringLiteral("{ \"a\" : 1, \"b\" : \"x\" }"));
    // A requested key that the map lacks is written as null instead of being left out.
    QCOMPARE(m_system->stringifyWithBasePath(data, {QStringLiteral("missing")}),
             QStringLiteral("{ \"missing\" : null }"));
    // The name of a missing key is escaped like one that exists.
    QCOMPARE(m_system->stringifyWithBasePath(data, {QStringLiteral("q\"k")}),
             QStringLiteral("{ \"q\\\"k\" : null }"));
}

void tst_SystemJson::fileUrlsRelativeToBasePath()
{
    const QVariantMap data {
            {QStringLiteral("image"), QUrl(QStringLiteral("file:///project/qml/img/a.png"))}};
    QCOMPARE(m_system->stringifyWithBasePath(data, {}, QStringLiteral("file:///project/qml/")),
             QStringLiteral("{ \"image\" : \"img/a.png\" }"));
    // stringify takes the base path from the source object's file.
    QQmlComponent component(&m_engine);
    // No such file is read, since the source is given here; the URL only tells the object where it
    // comes from. Main.qml has to be dropped from it to reach the same base folder as above.
    component.setData("import QtQml 2.15\nQtObject {}",
                      QUrl(QStringLiteral("file:///project/qml/Main.qml")));
    std::unique_ptr<QObject> source(component.create());
    QVERIFY(source);
    QCOMPARE(m_system->stringify(data, {}, source.get()),
             QStringLiteral("{ \"image\" : \"img/a.png\" }"));
}

void tst_SystemJson::stringifyObject()
{
    // The count stays a bare number while the title is quoted and escaped.
    QCOMPARE(m_system->stringifyObject(this, {QStringLiteral("count"), QStringLiteral("title")}),
             QStringLiteral("{ \"count\" : 3, \"title\" : \"a \\\"quoted\\\" title\" }"));
    QVariant converted;
    // Called by name through the meta-object. The argument types must match the declared
    // signature, otherwise invokeMethod returns false.
    QVERIFY(QMetaObject::invokeMethod(
            m_system.get(), "qobject2qvariant", Q_RETURN_ARG(QVariant, converted),
            Q_ARG(const QObject *, this), Q_ARG(QStringList, QStringList())));
    const QVariantMap map = converted.toMap();
    QCOMPARE(map.value(QStringLiteral("count")).toInt(), 3);
    // With an empty list of names, properties inherited from QObject are exported too.
    QCOMPARE(map.value(QStringLiteral("objectName")).toString(), objectName());
    QVERIFY(QMetaObject::invokeMethod(
            m_system.get(), "qobject2qvariant", Q_RETURN_ARG(QVariant, converted),
            Q_ARG(const QObject *, nullptr), Q_ARG(QStringList, QStringList())));
    // The variable still held the map of the first call, so a null object must actively produce an
    // invalid value.
    QVERIFY(!converted.isValid());
}

void tst_SystemJson::typeOf_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("type");

    QTest::newRow("invalid") << QVariant() << "null";
    QTest::newRow("list") << QVariant(QVariantList {1}) << "list";
    QTest::newRow("string list") << QVariant(QStringList {"a"}) << "stringlist";
    QTest::newRow("hash") << QVariant(QVariantHash {{"a", 1}}) << "hash";
    QTest::newRow("map") << QVariant(QVariantMap {{"a", 1}}) << "map";
    QTest::newRow("string") << QVariant(QStringLiteral("s")) << "string";
    // Byte arrays, colours and URLs can also be converted to a string, so they have to be
    // recognised before that conversion is tried.
    QTest::newRow("byte array") << QVariant(QByteArray("b")) << "bytearray";
    QTest::newRow("double") << QVariant(2.5) << "double";
    QTest::newRow("bool") << QVariant(true) << "boolean";
    QTest::newRow("unsigned 64-bit") << QVariant(quint64(7)) << "number";
    QTest::newRow("int") << QVariant(7) << "number";
    // Only double has a name of its own; a float is reported as "number", like the integers.
    QTest::newRow("float") << QVariant(1.5f) << "number";
    QTest::newRow("point") << QVariant(QPointF(1, 2)) << "point";
    QTest::newRow("color") << QVariant(QColor(Qt::red)) << "color";
    QTest::newRow("url") << QVariant(QUrl(QStringLiteral("http://a"))) << "url";
    // Types without a name of their own are judged by conversion: a date can become a string, a
    // size cannot and ends as "null".
    QTest::newRow("date converts to a string") << QVariant(QDate(2024, 1, 2)) << "string";
    QTest::newRow("size converts to nothing") << QVariant(QSize(1, 2)) << "null";
}

void tst_SystemJson::typeOf()
{
    QFETCH(QVariant, value);
    QFETCH(QString, type);
    QCOMPARE(m_system->typeOf(value), type);
}

void tst_SystemJson::typeOfFromQml_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("type");

    // The engine passes 5 as an integer and 5.5 as a double, so two JavaScript numbers get
    // different names.
    QTest::newRow("integer") << "5"
                             << "number";
    QTest::newRow("real") << "5.5"
                          << "double";
    QTest::newRow("text") << "'x'"
                          << "string";
    QTest::newRow("boolean") << "false"
                             << "boolean";
    QTest::newRow("object") << "({ a: 1 })"
                            << "map";
    QTest::newRow("array") << "[1, 2]"
                           << "list";
    // undefined arrives as an invalid value and gets the same answer as the "invalid" row above.
    QTest::newRow("undefined") << "undefined"
                               << "null";
    QTest::newRow("point") << "Qt.point(1, 2)"
                           << "point";
}

void tst_SystemJson::typeOfFromQml()
{
    QFETCH(QString, expression);
    QFETCH(QString, type);
    QCOMPARE(evaluate(QStringLiteral("system.typeOf(%1)").arg(expression)).toString(), type);
}

void tst_SystemJson::pointFFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QPointF>("point");

    QTest::newRow("pair") << "3.5,4" << QPointF(3.5, 4);
    // Blanks around the numbers are accepted, and so is an exponent: 2e1 is 20.
    QTest::newRow("blanks") << " -1 , 2e1 " << QPointF(-1, 20);
    // A lone number serves for both coordinates.
    QTest::newRow("single number") << "7" << QPointF(7, 7);
    // One unreadable part discards the whole text: the result is (0, 0), not (0, 4).
    QTest::newRow("first part not a number") << "x,4" << QPointF(0, 0);
    QTest::newRow("second part not a number") << "4,y" << QPointF(0, 0);
    QTest::newRow("three parts") << "1,2,3" << QPointF(0, 0);
    QTest::newRow("empty") << "" << QPointF(0, 0);
}

void tst_SystemJson::pointFFromString()
{
    QFETCH(QString, text);
    QFETCH(QPointF, point);
    QCOMPARE(m_system->pointFFromString(text), point);
    // Repeated from QML to cover the way the point takes through the engine. The text is put
    // between single quotes, so a row must not contain one.
    QCOMPARE(evaluate(QStringLiteral("system.pointFFromString('%1')").arg(text)).toPointF(), point);
}

void tst_SystemJson::smallUtilities()
{
    QTest::ignoreMessage(QtWarningMsg,
                         "Zento [ERROR]: System::captureScreenshot() is not supported in Zento "
                         "3.0 yet");
    evaluate("system.captureScreenshot('a.png', 0, 0, 10, 10)");

    // A pattern, because the printed description of the object varies from run to run.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Zento \\[WARNING\\]: The object QObject.* does not "
                                            "have a createEngine\\(\\) slot$"));
    QObject plain;
    m_system->recreateSprite(&plain);

    // A function declared in QML can be invoked like a slot. The flag "made" turns true only if
    // recreateSprite really called createEngine.
    QCOMPARE(evaluate("(function() {"
                      " var o = Qt.createQmlObject('import QtQml 2.15; QtObject { property bool "
                      "made: false; function createEngine() { made = true } }', self);"
                      " system.recreateSprite(o); return o.made })()")
                     .toBool(),
             true);
    // Both functions answer with an empty map although the input has an entry.
    QCOMPARE(m_system->jsonMapWithPropertiesResolved(QVariantMap {{"a", 1}}, {}), QVariantMap());
    QCOMPARE(m_system->jsonMapForObjectWithPropertiesResolved(QVariantMap {{"a", 1}}, {}),
             QVariantMap());
}

QTEST_MAIN(tst_SystemJson)
#include "tst_systemjson.moc"
