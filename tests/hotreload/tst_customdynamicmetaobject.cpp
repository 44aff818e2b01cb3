/*
 * Checks that a builder can add properties, aliases, signals and methods to a living object, or
 * remove them, and that C++ and QML both see the result. A test chains add and remove calls on a
 * CustomDynamicMetaObjectBuilder, and install() then puts the collected changes on the object as
 * its dynamic meta-object; a later builder for the same object extends that one. The tests then
 * read, write, call and emit by name through QMetaObject, and through a second QML object whose
 * bindings and functions reach the first by a property. They share an engine and a list of created
 * objects, which init() and cleanup() renew around each test function.
 */
#include "engine/customdynamicmetaobject_p.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/custommetaobjecttype.h"
#include "log/hot_reload_exception.h"
#include "runtime/runtimelookup.h"

#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>
#include <QtQml/QQmlPropertyMap>
#include <QtTest/QtTest>

#include <private/qobject_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlvmemetaobject_p.h>

#include <memory>

namespace {

// A C++ object with members of its own.
class Counter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString label MEMBER m_label NOTIFY labelChanged)

public:
    int value() const { return m_value; }
    // Emits just for a real change, so bindings that read value run again when there is something
    // new to read.
    void setValue(int value)
    {
        if (value == m_value)
            return;
        m_value = value;
        emit valueChanged();
    }

    Q_INVOKABLE int twice(int x) const { return 2 * x; }

    // Starts with a text of its own so that a read which went astray after an install, and came
    // back empty, would be noticed.
    QString m_label = QStringLiteral("counter");

signals:
    void valueChanged();
    void labelChanged();
    void fired(int value, const QString &text);

private:
    int m_value = 0;
};

// Counts the writes of one property and lets them through.
class CountingInterceptor : public QObject, public QQmlPropertyValueInterceptor
{
    Q_OBJECT
    Q_INTERFACES(QQmlPropertyValueInterceptor)

public:
    // Has to be called before the first write, since write() passes the value on to the property
    // kept here.
    void setTarget(const QQmlProperty &property) override { m_property = property; }
    void write(const QVariant &value) override
    {
        ++writes;
        // The bypass flag is what ends the chain: without it the write would be routed to this
        // interceptor again and recurse without end.
        QQmlPropertyPrivate::write(m_property, value, QQmlPropertyData::BypassInterceptor);
    }

    int writes = 0;

private:
    QQmlProperty m_property;
};

// Calls a method that takes and returns an int. The result keeps its -1 when the method is not
// found or the signature does not fit, so a failed call shows up in the comparison.
int invokeInt(QObject *object, const char *method, int argument)
{
    int result = -1;
    QMetaObject::invokeMethod(object, method, Q_RETURN_ARG(int, result), Q_ARG(int, argument));
    return result;
}

} // namespace

class tst_CustomDynamicMetaObject : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void propertyOnPlainObject();
    void propertyBoundFromQml();
    void keepsClassNameAndInheritance();
    void nativeTypeOfLaterObjects();
    void varAndObjectProperties();
    void redeclaredProperty();
    void aliasFollowsTarget();
    void aliasToObject();
    void aliasUnresolved_data();
    void aliasUnresolved();
    void signalWithHandler();
    void signalAfterMethods();
    void functionCalledFromQmlAndMetaObject();
    void functionErrorIsLogged();
    void argumentsStayOwnedBySender();
    void removeAndCallNeighbours();
    void removeUnknownMember();
    void visibleMethods();
    void secondBuilderExtendsTable();
    void installOnOtherDynamicMetaObject();
    void interceptorsStillRun();
    void destroyedObjects();

private:
    // Creates an object from QML text and enters it in m_created; null on an error, which is
    // logged.
    QObject *create(const QByteArray &qml);

    std::unique_ptr<QQmlEngine> m_engine;
    // Guarded pointers, because several tests delete their objects themselves. Such entries turn
    // null and cleanup() passes over them without a second delete.
    QList<QPointer<QObject>> m_created;
};

// Qt Test runs this before each test function and each data row, so globals set in the JavaScript
// engine by one test are gone in the next.
void tst_CustomDynamicMetaObject::init()
{
    m_engine.reset(new QQmlEngine);
}

void tst_CustomDynamicMetaObject::cleanup()
{
    // The objects go before the engine, as their contexts and bindings belong to it. Deleting the
    // null of an object already gone has no effect.
    for (const QPointer<QObject> &object : qAsConst(m_created))
        delete object.data();
    m_created.clear();
    m_engine.reset();
}

QObject *tst_CustomDynamicMetaObject::create(const QByteArray &qml)
{
    QQmlComponent component(m_engine.get());
    // The number of objects made so far goes into the URL, so the documents of one test are told
    // apart: Object0.qml, Object1.qml and so on.
    component.setData(qml, QUrl(QStringLiteral("file:///test/Object%1.qml").arg(m_created.size())));
    QObject *object = component.create();
    if (!object)
        qWarning() << component.errors();
    m_created << object;
    return object;
}

void tst_CustomDynamicMetaObject::propertyOnPlainObject()
{
    Counter counter;
    // An object made in C++ has no QML context of its own. This ties it to the engine before the
    // builder works on it.
    QQmlEngine::setContextForObject(&counter, m_engine->rootContext());
    // Taken before the install: indices count from 0, so the first added property must get exactly
    // this number as its index.
    const int baseCount = counter.metaObject()->propertyCount();

    CustomDynamicMetaObject *meta = CustomDynamicMetaObjectBuilder(&counter)
                                            .addProperty("count", QMetaType::Int, 3)
                                            .install();
    QVERIFY(meta);
    QCOMPARE(CustomDynamicMetaObjectBuilder::dynamicMetaObject(&counter), meta);
    const int index = counter.metaObject()->indexOfProperty("count");
    QCOMPARE(index, baseCount);
    QCOMPARE(counter.property("count"), QVariant(3));

    // The builder was not asked for this signal; it comes with the property. It has to be named as
    // text because the C++ class does not declare it.
    QSignalSpy changed(&counter, SIGNAL(countChanged()));
    QVERIFY(counter.setProperty("count", 4));
    QCOMPARE(counter.property("count"), QVariant(4));
    QCOMPARE(changed.count(), 1);
    QVERIFY(counter.setProperty("count", 4));
    // Writing 4 over 4 succeeds but reports no change, so the count stays at 1.
    QCOMPARE(changed.count(), 1);

    // Members of the class still answer.
    counter.setValue(9);
    QCOMPARE(counter.property("value"), QVariant(9));
    QCOMPARE(invokeInt(&counter, "twice", 21), 42);

    // QML sees the property: a binding reads and follows it.
    std::unique_ptr<QObject> reader(create("import QtQml 2.15\n"
                                           "QtObject { property QtObject target;"
                                           " property int seen: target ? target.count : -1 }"));
    QVERIFY(reader);
    // The type is spelled out because a plain fromValue(&counter) would store a Counter pointer
    // and not the QObject pointer that the QML property is declared with.
    reader->setProperty("target", QVariant::fromValue<QObject *>(&counter));
    QCOMPARE(reader->property("seen"), QVariant(4));
    counter.setProperty("count", 7);
    QCOMPARE(reader->property("seen"), QVariant(7));
    // The reader goes while the counter it reads still exists. Its entry in m_created is null from
    // here on, and the list is emptied.
    reader.reset();
    m_created.clear();
}

// What console.log shows and what qobject_cast and inherits answer stay as they were.
void tst_CustomDynamicMetaObject::keepsClassNameAndInheritance()
{
    // The property declared inside Text gives it a QML type of its own, whose name starts with
    // QQuickText_QML_. A Text without members would just carry the C++ class name.
    QObject *object = create("import QtQuick 2.15\nItem { Text { property int a: 1 } }");
    QVERIFY(object);
    QObject *text = object->children().value(0);
    QVERIFY(text);
    // A copy of the characters and not a pointer to them, as the installs below may replace the
    // meta-object that holds the name.
    const QByteArray className = text->metaObject()->className();
    QVERIFY(className.startsWith("QQuickText_QML_"));

    CustomDynamicMetaObjectBuilder(text).addProperty("count", "int", 5).install();
    // A second install works on an object that already has the custom meta-object, so the name has
    // to survive both the first setup and the extension.
    CustomDynamicMetaObjectBuilder(text).addSignal("moved()", {}).install();
    QCOMPARE(QByteArray(text->metaObject()->className()), className);
    QVERIFY(text->inherits("QQuickText"));
    QVERIFY(text->inherits("QQuickItem"));
    QVERIFY(qobject_cast<QQuickItem *>(text));
    QCOMPARE(text->property("count"), QVariant(5));
}

// The native type of an object is looked up quickly by its C++ class. An object given members
// by a save, then gone with them, leaves nothing behind that later objects of its class read.
void tst_CustomDynamicMetaObject::nativeTypeOfLaterObjects()
{
    const QByteArray flipable = "import QtQuick 2.15\nItem { Flipable { property int a: 1 } }";
    QObject *object = create(flipable);
    QVERIFY(object);
    QObject *changed = object->children().value(0);
    QVERIFY(changed);
    CustomDynamicMetaObjectBuilder(changed).addProperty("count", "int", 5).install();
    CustomDynamicMetaObjectBuilder(changed).addSignal("moved()", {}).install();
    QVERIFY(RuntimeLookUp::inheritsNative(changed, "QQuickFlipable"));
    // Deletes the Flipable as well, as a child of the root. Deferred deletions are sent at once
    // because no event loop runs here to deliver them.
    delete object;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QObject *later = create(flipable);
    QVERIFY(later);
    QObject *same = later->children().value(0);
    QVERIFY(same);
    const QMetaObject *native = RuntimeLookUp::nativeMetaObject(same);
    bool own = false;
    // Walks from the object's meta-object up through its base classes and compares addresses, not
    // names. An entry left over from the deleted object would carry the right name but would not
    // be found in this chain.
    for (const QMetaObject *meta = same->metaObject(); meta && !own; meta = meta->superClass())
        own = meta == native;
    QVERIFY2(own, "the native meta-object is one the object does not have");
    // Asked after the search on purpose: the pointer is used here, and the check above has shown
    // that it is one of the object's own living meta-objects.
    QVERIFY(native->inherits(&QQuickItem::staticMetaObject));
}

void tst_CustomDynamicMetaObject::propertyBoundFromQml()
{
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject { property int a: 1; property int b: 2 }");
    QVERIFY(object);
    // A type can be given by name or by its QMetaType id. The title gets two further flags, and
    // the end of the test shows it to be readable but not writable.
    CustomDynamicMetaObjectBuilder(object)
            .addProperty("count", "int", 5)
            .addProperty("title", QMetaType::QString, QStringLiteral("x"), true, true)
            .install();

    QObject *user
            = create("import QtQml 2.15\n"
                     "QtObject { property QtObject t; property int twice: t ? t.count * 2 : -1;"
                     " property int sum: t ? t.a + t.b + t.count : -1;"
                     " function setCount(v) { t.count = v }"
                     " function setTitle(v) { t.title = v } }");
    QVERIFY(user);
    // Setting t runs both bindings: twice is 5 * 2 = 10, and sum is 1 + 2 + 5 = 8, which mixes
    // compiled and added properties in one expression.
    user->setProperty("t", QVariant::fromValue(object));
    QCOMPARE(user->property("twice"), QVariant(10));
    QCOMPARE(user->property("sum"), QVariant(8));

    // Parameters of a QML function without types are QVariant in the meta-object, so the argument
    // has to be passed as one.
    QMetaObject::invokeMethod(user, "setCount", Q_ARG(QVariant, 11));
    QCOMPARE(object->property("count"), QVariant(11));
    QCOMPARE(user->property("twice"), QVariant(22));

    // A read-only property refuses writes from QML and from C++.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("title"));
    QMetaObject::invokeMethod(user, "setTitle", Q_ARG(QVariant, QStringLiteral("y")));
    QVERIFY(!object->setProperty("title", QStringLiteral("z")));
    QCOMPARE(object->property("title"), QVariant(QStringLiteral("x")));
    QVERIFY(!QQmlProperty(object, "title").isWritable());
}

void tst_CustomDynamicMetaObject::varAndObjectProperties()
{
    QObject *object = create("import QtQml 2.15\nQtObject { }");
    QObject *other = create("import QtQml 2.15\nQtObject { objectName: 'other' }");
    QVERIFY(object && other);
    const QVariantList list {1, 2};
    // Covers three kinds of storage: a value of any type, an object pointer, and a number that is
    // given no starting value.
    CustomDynamicMetaObjectBuilder(object)
            .addProperty("data", QMetaType::QVariant, QVariant::fromValue(QVariant(list)))
            .addProperty("buddy", QMetaType::QObjectStar, QVariant::fromValue(other))
            .addProperty("size", QMetaType::Double, QVariant())
            .install();

    QCOMPARE(object->property("data").toList(), list);
    QCOMPARE(object->property("buddy").value<QObject *>(), other);
    // An invalid QVariant as the starting value leaves the property at the default of its type,
    // 0.0 for a double, and not at an invalid value.
    QCOMPARE(object->property("size"), QVariant(0.0));
    // The property held a list until now. A QVariant property takes the new type along with the
    // value, so the string is not converted to a list.
    object->setProperty("data", QStringLiteral("text"));
    QCOMPARE(object->property("data"), QVariant(QStringLiteral("text")));

    QObject *user = create("import QtQml 2.15\nQtObject { property QtObject t;"
                           " property string name: t && t.buddy ? t.buddy.objectName : '' }");
    user->setProperty("t", QVariant::fromValue(object));
    QCOMPARE(user->property("name"), QVariant(QStringLiteral("other")));
}

void tst_CustomDynamicMetaObject::redeclaredProperty()
{
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject { property int count: 1; property int after: 7 }");
    QVERIFY(object);
    // Declared as var because count changes its type from int to string and back; an int property
    // could not hold the text that the binding reads later.
    QObject *user = create("import QtQml 2.15\n"
                           "QtObject { property QtObject t; property var seen: t ? t.count : -1 }");
    user->setProperty("t", QVariant::fromValue(object));
    QCOMPARE(user->property("seen"), QVariant(1));

    // Properties added by the install start at this index, so finding count at or above it proves
    // that the name leads to the new declaration and not to the compiled one.
    const int offset = object->metaObject()->propertyCount();
    CustomDynamicMetaObjectBuilder(object)
            .addProperty("count", QMetaType::QString, QStringLiteral("one"))
            .install();
    // The new declaration is served by the dynamic meta-object; the binding that read the old
    // one was told of the change through the old change signal.
    QVERIFY(object->metaObject()->indexOfProperty("count") >= offset);
    QCOMPARE(object->property("count"), QVariant(QStringLiteral("one")));
    QCOMPARE(user->property("seen"), QVariant(QStringLiteral("one")));
    object->setProperty("count", QStringLiteral("two"));
    QCOMPARE(user->property("seen"), QVariant(QStringLiteral("two")));
    // The property declared behind the old count keeps its place and value, so the replacement has
    // not moved any index.
    QCOMPARE(object->property("after"), QVariant(7));

    // Declared once more: the earlier change signals still reach the old binding.
    CustomDynamicMetaObjectBuilder(object).addProperty("count", QMetaType::Int, 3).install();
    QCOMPARE(user->property("seen"), QVariant(3));

    // Removed: the name no longer reaches any declaration.
    CustomDynamicMetaObjectBuilder(object).removeProperty("count").install();
    QVERIFY(!QQmlProperty(object, "count").isWritable());
    QVERIFY(!object->property("count").isValid());
    QCOMPARE(object->property("after"), QVariant(7));
}

void tst_CustomDynamicMetaObject::aliasFollowsTarget()
{
    QObject *root = create("import QtQml 2.15\n"
                           "QtObject { id: root\n"
                           "  property QtObject inner: QtObject { id: b; property string text: 'b'"
                           "; readonly property int fixed: 4 }\n"
                           "  property string copy: root.hasOwnProperty('label') ? label : '' }");
    QVERIFY(root);
    // An alias names its target by id, and ids are known to the context of the document, so the
    // builder needs this context to resolve b.text.
    QQmlContext *context = qmlContext(root);
    QObject *b = root->property("inner").value<QObject *>();

    CustomDynamicMetaObjectBuilder(root)
            .addAliasProperty("label", context, QStringLiteral("b.text"))
            .addAliasProperty("fixedAlias", context, QStringLiteral("b.fixed"))
            .install();
    QCOMPARE(root->property("label"), QVariant(QStringLiteral("b")));

    QSignalSpy changed(root, SIGNAL(labelChanged()));
    b->setProperty("text", QStringLiteral("changed"));
    // The alias stores no value. The change signal of b.text is passed on as labelChanged(), once
    // for one change.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(root->property("label"), QVariant(QStringLiteral("changed")));

    // A write to the alias lands in b.text, and the notification comes back along the same way.
    // That makes two signals in all: one for the direct write before and one for this.
    QVERIFY(root->setProperty("label", QStringLiteral("written")));
    QCOMPARE(b->property("text"), QVariant(QStringLiteral("written")));
    QCOMPARE(changed.count(), 2);

    // An alias to a read-only property is read-only itself.
    QVERIFY(!QQmlProperty(root, "fixedAlias").isWritable());
    QCOMPARE(root->property("fixedAlias"), QVariant(4));

    // Reinstalled under the same name, the alias has one connection, not two.
    CustomDynamicMetaObjectBuilder(root)
            .addAliasProperty("label", context, QStringLiteral("b.text"))
            .install();
    // A new spy counts from zero. If the connection of the replaced alias were still there, a
    // single change of the text would be reported twice.
    QSignalSpy changedAgain(root, SIGNAL(labelChanged()));
    b->setProperty("text", QStringLiteral("again"));
    QCOMPARE(changedAgain.count(), 1);

    // Once its target is gone, the alias reads nothing.
    delete b;
    // The read gives an empty string, that is the default of the type the alias took from its
    // target, and not an invalid value.
    QCOMPARE(root->property("label"), QVariant(QString()));
}

void tst_CustomDynamicMetaObject::aliasToObject()
{
    QObject *root = create("import QtQml 2.15\n"
                           "QtObject { property QtObject inner: QtObject { id: b;"
                           " objectName: 'b' } }");
    QVERIFY(root);
    // A reference without a dot means the object with that id. The alias then reads as an object
    // pointer and has no target property that could be written.
    CustomDynamicMetaObjectBuilder(root)
            .addAliasProperty("buddy", qmlContext(root), QStringLiteral("b"))
            .install();
    QObject *b = root->property("inner").value<QObject *>();
    QCOMPARE(root->property("buddy").value<QObject *>(), b);
    QVERIFY(!QQmlProperty(root, "buddy").isWritable());

    // The meta-object refuses the write of an alias to an id even when asked directly.
    QObject *other = create("import QtQml 2.15\nQtObject { }");
    QObject *value = other;
    int status = -1;
    int flags = 0;
    // The layout that Qt uses for a property write: the new value, an optional QVariant, a status
    // and the write flags. The value entry points to the pointer, since the property's type is
    // itself a pointer.
    void *arguments[] = {&value, nullptr, &status, &flags};
    QTest::ignoreMessage(QtWarningMsg, "Cannot write alias property when referring to a QML id.");
    // Goes straight to the object's meta-object and passes over the isWritable() check that a
    // normal write makes first, so the refusal has to come from the write handler.
    QMetaObject::metacall(root, QMetaObject::WriteProperty,
                          root->metaObject()->indexOfProperty("buddy"), arguments);
    QCOMPARE(root->property("buddy").value<QObject *>(), b);
}

void tst_CustomDynamicMetaObject::aliasUnresolved_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown id") << "missing.text"
                                << "Could not resolve alias reference missing.";
    QTest::newRow("unknown id alone") << "missing"
                                      << "Could not resolve alias reference missing.";
    QTest::newRow("unknown property") << "b.nothing"
                                      << "Could not resolve alias reference b.nothing.";
}

void tst_CustomDynamicMetaObject::aliasUnresolved()
{
    QFETCH(QString, reference);
    QFETCH(QString, message);
    QObject *root = create("import QtQml 2.15\n"
                           "QtObject { property QtObject inner: QtObject { id: b } }");
    QVERIFY(root);
    try {
        // The exception has to come from the add call itself, as install() is not called here.
        // QFAIL is reached when nothing was thrown and ends the test.
        CustomDynamicMetaObjectBuilder(root).addAliasProperty("a", qmlContext(root), reference);
        QFAIL("no exception");
    } catch (const hot_reload_exception &e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
    // The reference failed before anything was put on the object, so it keeps the meta-object it
    // had.
    QVERIFY(!CustomDynamicMetaObjectBuilder::dynamicMetaObject(root));
}

void tst_CustomDynamicMetaObject::signalWithHandler()
{
    QObject *object = create("import QtQml 2.15\nQtObject { }");
    QVERIFY(object);
    // The signature holds just the types, in Qt's normalized form without spaces; the parameter
    // names are handed over separately, one for each type.
    CustomDynamicMetaObjectBuilder(object)
            .addSignal("moved(double,QString)", {"x", "label"})
            .install();
    const int index = object->metaObject()->indexOfSignal("moved(double,QString)");
    QVERIFY(index >= 0);
    QCOMPARE(object->metaObject()->method(index).parameterNames(),
             QList<QByteArray>({"x", "label"}));

    QSignalSpy spy(object, SIGNAL(moved(double, QString)));
    // The handler joins label and x, so its result also shows the order of the arguments: "at "
    // and 1.5 give "at 1.5".
    QObject *listener = create("import QtQml 2.15\n"
                               "QtObject { property QtObject t; property string got;"
                               " property Connections c: Connections { target: t;"
                               "  function onMoved(x, label) { got = label + x } } }");
    listener->setProperty("t", QVariant::fromValue(object));

    // Invoking a signal by name emits it, which reaches the spy and the QML handler alike.
    QVERIFY(QMetaObject::invokeMethod(object, "moved", Q_ARG(double, 1.5),
                                      Q_ARG(QString, QStringLiteral("at "))));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0), QVariant(1.5));
    QCOMPARE(listener->property("got"), QVariant(QStringLiteral("at 1.5")));

    // Emitted from QML as well.
    QObject *emitter
            = create("import QtQml 2.15\n"
                     "QtObject { property QtObject t; function go() { t.moved(2, 'q') } }");
    emitter->setProperty("t", QVariant::fromValue(object));
    QMetaObject::invokeMethod(emitter, "go");
    // The spy has now seen both emissions. The one from QML passes 2 and 'q', which the handler
    // turns into "q2".
    QCOMPARE(spy.count(), 2);
    QCOMPARE(listener->property("got"), QVariant(QStringLiteral("q2")));
}

// Signals come before other methods in a Qt meta-object, and signal lookups rely on that. Signals
// added after methods, in the same builder or in a later one, must therefore still be found as
// signals and arrive with their argument.
void tst_CustomDynamicMetaObject::signalAfterMethods()
{
    QObject *object = create("import QtQml 2.15\nQtObject { }");
    QVERIFY(object);
    QJSValue add = m_engine->evaluate(QStringLiteral("(function(x) { return x + 1 })"));
    // Methods, then more signals than there are free signal slots in front of them.
    CustomDynamicMetaObjectBuilder builder(object);
    builder.addMethod("plusOne(int)", add);
    for (int i = 0; i < 10; ++i)
        builder.addSignal("s" + QByteArray::number(i) + "(int)", {"v"});
    builder.addMethod("plusOneAgain(int)", add);
    builder.install();
    // Comes in by a separate install, when the table already holds methods, and so has to find its
    // place among existing entries.
    CustomDynamicMetaObjectBuilder(object).addSignal("late(int)", {"v"}).install();

    QByteArrayList names;
    for (int i = 0; i < 10; ++i)
        names << "s" + QByteArray::number(i);
    names << "late";
    for (const QByteArray &name : qAsConst(names)) {
        const QByteArray signature = name + "(int)";
        QVERIFY2(object->metaObject()->indexOfSignal(signature) >= 0, signature);
        // The leading 2 is what the SIGNAL() macro puts in front of a signature. It is added by
        // hand because the names are built at run time.
        QSignalSpy spy(object, ("2" + signature).constData());
        QVERIFY(spy.isValid());
        QMetaObject::invokeMethod(object, name.constData(), Q_ARG(int, 5));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0), QVariant(5));
    }
    // The methods on both sides of the signals still reach their functions.
    const QJSValue record = m_engine->evaluate(QStringLiteral("(function(x) { lastCall = x })"));
    CustomDynamicMetaObjectBuilder(object).addMethod("record(int)", record).install();
    QVERIFY(QMetaObject::invokeMethod(object, "record", Q_ARG(int, 8)));
    QCOMPARE(m_engine->globalObject().property(QStringLiteral("lastCall")).toInt(), 8);
    QVERIFY(QMetaObject::invokeMethod(object, "plusOne", Q_ARG(int, 1)));
    QVERIFY(QMetaObject::invokeMethod(object, "plusOneAgain", Q_ARG(int, 1)));
}

void tst_CustomDynamicMetaObject::functionCalledFromQmlAndMetaObject()
{
    QObject *object = create("import QtQml 2.15\nQtObject { property int base: 10 }");
    QVERIFY(object);
    // Evaluating the function as an expression in the object's context binds it to that scope,
    // which is why base can be used by its bare name. A function from the engine's evaluate()
    // would not find it.
    QQmlExpression expression(qmlContext(object), object,
                              QStringLiteral("(function(a, b) { return base + a * b })"));
    const QJSValue function = expression.evaluate().value<QJSValue>();
    QVERIFY(function.isCallable());
    CustomDynamicMetaObjectBuilder(object).addMethod("calc(int,int)", function).install();

    QObject *caller = create("import QtQml 2.15\n"
                             "QtObject { property QtObject t; property var r;"
                             " function go() { r = t.calc(2, 3) } }");
    caller->setProperty("t", QVariant::fromValue(object));
    QMetaObject::invokeMethod(caller, "go");
    // Declared void: the call runs, the caller gets nothing back.
    QVERIFY(caller->property("r").isNull());

    // The function sees its object's context: it reads base, and follows its changes.
    QJSValue observed = m_engine->newArray();
    m_engine->globalObject().setProperty(QStringLiteral("observed"), observed);
    QQmlExpression recorder(qmlContext(object), object,
                            QStringLiteral("(function(a, b) { observed.push(base + a * b) })"));
    CustomDynamicMetaObjectBuilder(object)
            .addMethod("record(int,int)", recorder.evaluate().value<QJSValue>())
            .install();
    QMetaObject::invokeMethod(object, "record", Q_ARG(int, 2), Q_ARG(int, 3));
    object->setProperty("base", 20);
    QMetaObject::invokeMethod(object, "record", Q_ARG(int, 1), Q_ARG(int, 1));
    // The first call saw base as 10, giving 10 + 2 * 3 = 16. The second came after base was set to
    // 20, giving 20 + 1 * 1 = 21, so the value is read at each call.
    QCOMPARE(observed.property(0).toInt(), 16);
    QCOMPARE(observed.property(1).toInt(), 21);
}

void tst_CustomDynamicMetaObject::functionErrorIsLogged()
{
    QObject *object = create("import QtQml 2.15\nQtObject { }");
    QVERIFY(object);
    const QJSValue failing
            = m_engine->evaluate(QStringLiteral("(function() {\n throw new Error('broken') })"),
                                 QStringLiteral("Failing.js"), 1);
    CustomDynamicMetaObjectBuilder(object).addMethod("fail()", failing).install();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failing\\.js:2: Error: broken$"));
    // The call still counts as made: the exception ends in the log as a critical message and does
    // not turn the result into false.
    QVERIFY(QMetaObject::invokeMethod(object, "fail"));
}

void tst_CustomDynamicMetaObject::argumentsStayOwnedBySender()
{
    QObject *object = create("import QtQml 2.15\nQtObject { }");
    QVERIFY(object);
    const QJSValue take
            = m_engine->evaluate(QStringLiteral("(function(o) { return o.objectName })"));
    // Handing the object to a JavaScript function wraps it for the engine. This must not pass the
    // ownership on, or the garbage collector could delete an object that its sender still uses.
    CustomDynamicMetaObjectBuilder(object).addMethod("take(QObject*)", take).install();

    // A parentless object that its sender owns, as a MouseArea owns its event object.
    QObject event;
    event.setObjectName(QStringLiteral("event"));
    QVERIFY(QMetaObject::invokeMethod(object, "take", Q_ARG(QObject *, &event)));
    QCOMPARE(QQmlEngine::objectOwnership(&event), QQmlEngine::CppOwnership);
    // Forces the collection that would delete the object if JavaScript owned it. As it lives on
    // the stack here, such a delete would be fatal.
    m_engine->collectGarbage();
    QCOMPARE(event.objectName(), QStringLiteral("event"));
}

// Removing a member must leave every other member reachable under its own index: a shifted
// index would call the wrong member or write a value of the wrong type.
void tst_CustomDynamicMetaObject::removeAndCallNeighbours()
{
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject {\n"
                             "  property int a: 1\n"
                             "  property string b: 'b'\n"
                             "  property real c: 1.5\n"
                             "  signal s1(int v)\n"
                             "  function f(x) { return 'f' + x }\n"
                             "  function g(x) { return 'g' + x }\n"
                             "  function h(x) { return 'h' + x }\n"
                             "}");
    QVERIFY(object);
    const QJSValue m1 = m_engine->evaluate(QStringLiteral("(function(x) { lastCall = 'm1' + x })"));
    const QJSValue m2 = m_engine->evaluate(QStringLiteral("(function(x) { lastCall = 'm2' + x })"));
    CustomDynamicMetaObjectBuilder(object)
            .addProperty("p1", QMetaType::Int, 10)
            .addProperty("p2", QMetaType::QString, QStringLiteral("p2"))
            .addProperty("p3", QMetaType::Double, 3.5)
            .addMethod("m1(int)", m1)
            .addMethod("m2(int)", m2)
            .addSignal("s2(QString)", {"t"})
            .install();

    // Looks members up by a name given at run time, so the same three functions reach each member
    // of the object under test.
    QObject *caller = create("import QtQml 2.15\n"
                             "QtObject { property QtObject t\n"
                             "  function call(name, x) { return t[name](x) }\n"
                             "  function read(name) { return t[name] }\n"
                             "  function write(name, v) { t[name] = v } }");
    caller->setProperty("t", QVariant::fromValue(object));
    // Returns an invalid QVariant when the call gives no value or cannot be made, which is how the
    // removed g is recognized further down.
    auto callQml = [caller](const QString &name, const QVariant &x) {
        QVariant result;
        QMetaObject::invokeMethod(caller, "call", Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, name), Q_ARG(QVariant, x));
        return result;
    };

    const QMetaObject *before = object->metaObject();
    // Holds plain numbers taken before the removal. They stay comparable afterwards, whatever
    // happens to the meta-object they came from.
    QMap<QByteArray, int> indices;
    for (const char *name : {"a", "b", "c", "p1", "p2", "p3"})
        indices.insert(name, before->indexOfProperty(name));
    // The compiled functions f, g and h have untyped parameters and are listed with QVariant. The
    // added methods keep the types of their signatures.
    for (const char *signature : {"s1(int)", "f(QVariant)", "g(QVariant)", "h(QVariant)", "m1(int)",
                                  "m2(int)", "s2(QString)"})
        indices.insert(signature, before->indexOfMethod(signature));

    // One member of the object's own document and one added member of each kind.
    CustomDynamicMetaObjectBuilder(object)
            .removeProperty("b")
            .removeProperty("p2")
            .removeMethod("g(QVariant)")
            .removeMethod("m1(int)")
            .install();

    // Asked for again after the install, since the earlier pointer describes the object as it was
    // before.
    const QMetaObject *meta = object->metaObject();
    for (const char *name : {"a", "c", "p1", "p3"})
        QCOMPARE(meta->indexOfProperty(name), indices.value(name));
    for (const char *signature :
         {"s1(int)", "f(QVariant)", "h(QVariant)", "m2(int)", "s2(QString)"})
        QCOMPARE(meta->indexOfMethod(signature), indices.value(signature));

    // Every neighbour, read and written through the meta-object and through QML.
    QCOMPARE(object->property("a"), QVariant(1));
    QCOMPARE(object->property("c"), QVariant(1.5));
    QCOMPARE(object->property("p1"), QVariant(10));
    QCOMPARE(object->property("p3"), QVariant(3.5));
    QVERIFY(object->setProperty("a", 2));
    QVERIFY(object->setProperty("c", 2.5));
    QVERIFY(object->setProperty("p1", 11));
    QVERIFY(object->setProperty("p3", 4.5));
    // Both writes go over values just set from C++, 11 and 2.5, so the 12 and 3.25 read below can
    // come just from QML.
    QMetaObject::invokeMethod(caller, "write", Q_ARG(QVariant, "p1"), Q_ARG(QVariant, 12));
    QMetaObject::invokeMethod(caller, "write", Q_ARG(QVariant, "c"), Q_ARG(QVariant, 3.25));
    QCOMPARE(object->property("a"), QVariant(2));
    QCOMPARE(object->property("c"), QVariant(3.25));
    QCOMPARE(object->property("p1"), QVariant(12));
    QCOMPARE(object->property("p3"), QVariant(4.5));

    QCOMPARE(callQml("f", 1), QVariant(QStringLiteral("f1")));
    QCOMPARE(callQml("h", 2), QVariant(QStringLiteral("h2")));
    QVariant viaMeta;
    // Names the return type QVariant, as an untyped QML function declares it, and so checks that
    // the result of the compiled h comes back through the meta-object too.
    QVERIFY(QMetaObject::invokeMethod(object, "h", Q_RETURN_ARG(QVariant, viaMeta),
                                      Q_ARG(QVariant, 3)));
    QCOMPARE(viaMeta, QVariant(QStringLiteral("h3")));
    callQml("m2", 4);
    QCOMPARE(m_engine->globalObject().property(QStringLiteral("lastCall")).toString(),
             QStringLiteral("m24"));

    QSignalSpy s1(object, SIGNAL(s1(int)));
    QSignalSpy s2(object, SIGNAL(s2(QString)));
    QVERIFY(QMetaObject::invokeMethod(object, "s1", Q_ARG(int, 5)));
    QVERIFY(QMetaObject::invokeMethod(object, "s2", Q_ARG(QString, QStringLiteral("six"))));
    QCOMPARE(s1.count(), 1);
    QCOMPARE(s1.at(0).at(0), QVariant(5));
    QCOMPARE(s2.count(), 1);
    QCOMPARE(s2.at(0).at(0), QVariant(QStringLiteral("six")));

    // The removed members: the added ones are gone by name, the original ones are inert.
    QCOMPARE(meta->indexOfProperty("p2"), -1);
    QCOMPARE(meta->indexOfMethod("m1(int)"), -1);
    QVERIFY(!QQmlProperty(object, "p2").isValid());
    QVERIFY(!object->property("b").isValid());
    QVERIFY(!object->setProperty("b", QStringLiteral("x")));
    QVERIFY(!callQml("g", 1).isValid());
    m_engine->globalObject().setProperty(QStringLiteral("lastCall"), QString());
    // The call is still found and reported as made: the compiled g keeps its entry in the table,
    // which is what leaves h at its old index.
    QVERIFY(QMetaObject::invokeMethod(object, "g", Q_ARG(QVariant, 1)));
}

void tst_CustomDynamicMetaObject::removeUnknownMember()
{
    QObject *object = create("import QtQml 2.15\nQtObject { property int a: 1 }");
    QVERIFY(object);
    CustomDynamicMetaObjectBuilder(object).addProperty("p", QMetaType::Int, 1).install();
    // The pointer stays usable through the installs below because they extend this meta-object and
    // do not replace it.
    CustomDynamicMetaObject *meta = CustomDynamicMetaObjectBuilder::dynamicMetaObject(object);
    const int propertyOffset = meta->objectType()->propertyOffset();
    const int propertyCount = meta->objectType()->propertyCount();

    // An unknown name is answered with a warning, not an exception, so the other steps of the same
    // builder can go on.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Property .*nothing.* not found, cannot remove"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Method .*nothing\\(\\).* not found, cannot remove"));
    CustomDynamicMetaObjectBuilder(object)
            .removeProperty("nothing")
            .removeMethod("nothing()")
            .install();
    // A removal that finds nothing must not leave a placeholder either: the table begins at the
    // same index and holds as many properties as before.
    QCOMPARE(meta->objectType()->propertyOffset(), propertyOffset);
    QCOMPARE(meta->objectType()->propertyCount(), propertyCount);

    // A member removed once is not found a second time.
    CustomDynamicMetaObjectBuilder(object).removeProperty("a").install();
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Property .*a.* not found, cannot remove"));
    CustomDynamicMetaObjectBuilder(object).removeProperty("a").install();
}

void tst_CustomDynamicMetaObject::visibleMethods()
{
    QObject *object = create("import QtQml 2.15\n"
                             "QtObject { function f() { return 1 } function k() { return 2 } }");
    QVERIFY(object);
    // The index serves to remove exactly this function, not whatever else bears the name f. It
    // still names the same entry after the install.
    const int compiled = object->metaObject()->indexOfMethod("f()");
    QCOMPARE(CustomDynamicMetaObjectBuilder::visibleMethods(object, "f"), QList<int>({compiled}));

    // A compiled function replaced by a function value in a property of the same name.
    const QJSValue three = m_engine->evaluate(QStringLiteral("(function() { return 3 })"));
    CustomDynamicMetaObjectBuilder(object)
            .removeMethod(compiled)
            .addProperty("f", "QJSValue", QVariant::fromValue(three))
            .install();
    QVERIFY(CustomDynamicMetaObjectBuilder::visibleMethods(object, "f").isEmpty());
    // In t.f() QML first reads the property f and then calls the function it holds, provided the
    // removed method no longer stands in front of it.
    QObject *caller = create("import QtQml 2.15\n"
                             "QtObject { property QtObject t; function go() { return t.f() } }");
    caller->setProperty("t", QVariant::fromValue(object));
    QVariant result;
    QMetaObject::invokeMethod(caller, "go", Q_RETURN_ARG(QVariant, result));
    QCOMPARE(result, QVariant(3));

    // The property replaced once more, and a method removed twice stays removed.
    const QJSValue four = m_engine->evaluate(QStringLiteral("(function() { return 4 })"));
    // Replacing the function is now an ordinary property write that needs no builder, and the next
    // call from QML runs the new one.
    QVERIFY(object->setProperty("f", QVariant::fromValue(four)));
    QMetaObject::invokeMethod(caller, "go", Q_RETURN_ARG(QVariant, result));
    QCOMPARE(result, QVariant(4));
    CustomDynamicMetaObjectBuilder(object).removeMethod(compiled).install();
    QVERIFY(CustomDynamicMetaObjectBuilder::visibleMethods(object, "f").isEmpty());
    QCOMPARE(CustomDynamicMetaObjectBuilder::visibleMethods(object, "k").size(), 1);
}

void tst_CustomDynamicMetaObject::secondBuilderExtendsTable()
{
    QObject *object = create("import QtQml 2.15\nQtObject { }");
    QVERIFY(object);
    CustomDynamicMetaObject *first = CustomDynamicMetaObjectBuilder(object)
                                             .addProperty("one", QMetaType::Int, 1)
                                             .install();
    CustomDynamicMetaObject *second = CustomDynamicMetaObjectBuilder(object)
                                              .addProperty("two", QMetaType::Int, 2)
                                              .install();
    // Both builders return the same meta-object, so pointers to it remain valid and layers do not
    // pile up with each install.
    QCOMPARE(first, second);
    QCOMPARE(object->property("one"), QVariant(1));
    QCOMPARE(object->property("two"), QVariant(2));
    // The object's own slot for a dynamic meta-object must hold this one directly, and the
    // builder's table must name it for the object; the two have to agree.
    QCOMPARE(QObjectPrivate::get(object)->metaObject, static_cast<QDynamicMetaObjectData *>(first));
    QCOMPARE(CustomDynamicMetaObjectBuilder::CMO_BY_OBJECT.value(object), first);
}

void tst_CustomDynamicMetaObject::installOnOtherDynamicMetaObject()
{
    // An object with an interceptor meta-object, as the QML engine gives objects with value
    // interceptors but no declared members.
    Counter counter;
    QQmlEngine::setContextForObject(&counter, m_engine->rootContext());
    CountingInterceptor interceptor;
    const QQmlProperty value(&counter, QStringLiteral("value"));
    interceptor.setTarget(value);
    // This meta-object attaches itself to the object on construction, so the builder later meets
    // an object that already has a dynamic meta-object of another kind.
    auto *interceptorMeta = new QQmlInterceptorMetaObject(
            &counter, QQmlMetaType::propertyCache(counter.metaObject()));
    interceptorMeta->registerInterceptor(QQmlPropertyPrivate::propertyIndex(value), &interceptor);
    // Confirms the starting point: no meta-object for declared QML members is present. Otherwise
    // the install below would take a different case than the one meant here.
    QVERIFY(!QQmlData::get(&counter)->hasVMEMetaObject);

    CustomDynamicMetaObjectBuilder(&counter).addProperty("extra", QMetaType::Int, 6).install();
    QCOMPARE(counter.property("extra"), QVariant(6));
    // Written as QML writes: C++ setProperty() of a class property bypasses every interceptor.
    QVERIFY(value.write(4));
    // The write ran through the interceptor, which had been registered before the install, and
    // still reached the C++ setter with the value 4.
    QCOMPARE(interceptor.writes, 1);
    QCOMPARE(counter.value(), 4);
    QCOMPARE(QQmlProperty::read(&counter, QStringLiteral("label")),
             QVariant(QStringLiteral("counter")));
    QObject *user = create(
            "import QtQml 2.15\n"
            "QtObject { property QtObject t; property int sum: t ? t.value + t.extra : 0 }");
    user->setProperty("t", QVariant::fromValue<QObject *>(&counter));
    // The sum joins a class property with an added one: 4 + 6 = 10, and 4 + 7 = 11 after extra has
    // changed.
    QCOMPARE(user->property("sum"), QVariant(10));
    counter.setProperty("extra", 7);
    QCOMPARE(user->property("sum"), QVariant(11));
    // The reader goes before the counter, which lives on the stack and ends with this function,
    // while cleanup() would run later.
    delete user;
    m_created.clear();

    // A property map adds members by itself, which would move the added ones: refused.
    QQmlPropertyMap map;
    map.insert(QStringLiteral("key"), 5);
    QQmlEngine::setContextForObject(&map, m_engine->rootContext());
    const int propertyCount = map.metaObject()->propertyCount();
    QVERIFY_EXCEPTION_THROWN(
            CustomDynamicMetaObjectBuilder(&map).addProperty("extra", QMetaType::Int, 6).install(),
            hot_reload_exception);
    // The refusal comes before anything is changed: the map has as many properties as before and
    // its key still reads 5.
    QCOMPARE(map.metaObject()->propertyCount(), propertyCount);
    QVERIFY(!CustomDynamicMetaObjectBuilder::dynamicMetaObject(&map));
    QCOMPARE(map.property("key"), QVariant(5));
}

void tst_CustomDynamicMetaObject::interceptorsStillRun()
{
    // The animation takes 100 seconds, so right after the write the width is still far from 100. A
    // write that bypassed the Behavior would set it to 100 at once.
    QObject *object = create("import QtQuick 2.15\n"
                             "Item { Behavior on width { NumberAnimation { duration: 100000 } } }");
    QVERIFY(object);
    CustomDynamicMetaObjectBuilder(object).addProperty("extra", QMetaType::Int, 1).install();

    // The Behavior registered before the install still takes the write over: the width does
    // not jump to the new value.
    object->setProperty("width", 100);
    QVERIFY(object->property("width").toReal() < 100);

    // An interceptor registered on the dynamic meta-object itself runs as well.
    CountingInterceptor interceptor;
    const QQmlProperty extra(object, QStringLiteral("extra"));
    interceptor.setTarget(extra);
    QQmlInterceptorMetaObject::get(object)->registerInterceptor(
            QQmlPropertyPrivate::propertyIndex(extra), &interceptor);
    object->setProperty("extra", 2);
    // The write is seen once and then let through, so the property ends at 2. A missing bypass or
    // a lost write would break one of the two checks.
    QCOMPARE(interceptor.writes, 1);
    QCOMPARE(object->property("extra"), QVariant(2));
    // The meta-object refers to the interceptor on the stack, so the object has to go first. Left
    // to cleanup(), it would outlive the interceptor.
    delete object;
    m_created.clear();
}

void tst_CustomDynamicMetaObject::destroyedObjects()
{
    QPointer<QObject> object = create("import QtQml 2.15\nQtObject { property int a: 1 }");
    QVERIFY(object);
    CustomDynamicMetaObjectBuilder(object).addProperty("p", QMetaType::Int, 1).install();
    QVERIFY(CustomDynamicMetaObjectBuilder::CMO_BY_OBJECT.contains(object.data()));
    // Kept aside because the guarded pointer is null after the delete. It serves merely as a key
    // and is not dereferenced.
    const QObject *address = object.data();
    delete object.data();
    // An entry left behind would be found by the next object that happens to be created at this
    // address, and would lead to a meta-object that is not its own.
    QVERIFY(!CustomDynamicMetaObjectBuilder::CMO_BY_OBJECT.contains(address));

    // A builder outlived by nothing: install on a destroyed object does nothing.
    QObject *doomed = create("import QtQml 2.15\nQtObject { }");
    CustomDynamicMetaObjectBuilder late(doomed);
    late.addProperty("p", QMetaType::Int, 1);
    delete doomed;
    // The builder notices that its object is gone and returns null, even though a property was
    // still waiting to be installed.
    QVERIFY(!late.install());

    // An added method that destroys its own object while it runs.
    QObject *selfDestroying = create("import QtQml 2.15\nQtObject { }");
    // A script may call destroy() just on objects that JavaScript is allowed to delete, so the
    // ownership is handed over first.
    QQmlEngine::setObjectOwnership(selfDestroying, QQmlEngine::JavaScriptOwnership);
    const QJSValue destroyIt
            = m_engine->evaluate(QStringLiteral("(function(o) { o.destroy(); return 1 })"));
    CustomDynamicMetaObjectBuilder(selfDestroying).addMethod("go(QObject*)", destroyIt).install();
    QPointer<QObject> guard(selfDestroying);
    // The object is receiver and argument at once. The call has to return through the meta-object
    // of an object whose deletion has just been requested.
    QMetaObject::invokeMethod(selfDestroying, "go", Q_ARG(QObject *, selfDestroying));
    // destroy() deletes later and not at once, and no event loop runs here, so the pending
    // deletion is sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!guard);

    // An object destroyed while a binding of another object still reads its added property.
    QObject *source = create("import QtQml 2.15\nQtObject { }");
    CustomDynamicMetaObjectBuilder(source).addProperty("n", QMetaType::Int, 4).install();
    QObject *reader = create("import QtQml 2.15\n"
                             "QtObject { property QtObject t; property int n: t ? t.n : -1 }");
    reader->setProperty("t", QVariant::fromValue(source));
    QCOMPARE(reader->property("n"), QVariant(4));
    delete source;
    // The property t turns null with its object, which runs the binding again and takes its other
    // branch. It must not read n from the meta-object that went with the source.
    QCOMPARE(reader->property("n"), QVariant(-1));
    // Collects the JavaScript side of the deleted objects while the engine still runs, so a
    // leftover reference to them would show here.
    m_engine->collectGarbage();
}

QTEST_MAIN(tst_CustomDynamicMetaObject)

#include "tst_customdynamicmetaobject.moc"
