/*
 * Tests the Utils functions that change live QML objects: writing, clearing and defaulting
 * properties, resetting anchors, swapping bindings and signal handlers, placing child items and
 * deleting a Behavior. Each test writes a small QML document into a temporary directory, creates
 * it with a real engine, calls Utils on the resulting objects and then looks at the effect, often
 * through a JavaScript expression evaluated in the document's own context. Table-driven tests take
 * their inputs from the function of the same name ending in _data. The directory, the engine and
 * the list of created objects are shared through members that are set up and torn down around
 * every row, so no row sees the state of another.
 */
#include "engine/customdynamicmetaobjectbuilder.h"
#include "log/hot_reload_exception.h"
#include "runtime/utils.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtTest/QtTest>

#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qquickanchors_p.h>
#include <private/qquickanchors_p_p.h>

#include <memory>

namespace {

// Succeeds only if the file opens and every byte is accepted; a short write counts as failure.
// Truncate lets a name be written again without remains of longer old text. The QFile closes when
// the function returns, which flushes its buffer, so the engine can read the whole text right
// afterwards.
bool writeFile(const QString &path, const QByteArray &text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// Lists the children in the order of childItems(), which is what the placement tests compare. An
// item without an objectName shows as "-", so Repeater delegates and the Repeater itself still
// take up a visible position.
QStringList childNames(QQuickItem *parent)
{
    QStringList names;
    const QList<QQuickItem *> children = parent->childItems();
    for (QQuickItem *child : children)
        names << (child->objectName().isEmpty() ? QStringLiteral("-") : child->objectName());
    return names;
}

// Lives at file scope because a Qt message handler is a plain function and cannot carry an object
// along. It outlasts a test row, so it has to be cleared before each use.
QStringList warnings;

// Collects messages instead of printing them. The comparison goes by enum value: QtDebugMsg is 0
// and is dropped, QtWarningMsg is 1, and the critical, fatal and info types lie above it and are
// kept as well.
void countWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type >= QtWarningMsg)
        warnings << message;
}

} // namespace

// Qt Test finds the tests through the meta-object: each private slot is a test, except init,
// cleanup and the _data slots, which it calls itself. A new test therefore has to be declared
// under private slots, and its table needs exactly the test's name plus _data.
class tst_UtilsLiveObjects : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void writeProperty_data();
    void writeProperty();
    void clearProperty_data();
    void clearProperty();
    void resetAnchors_data();
    void resetAnchors();
    void writePropertyDefaultValue_data();
    void writePropertyDefaultValue();
    void defaultValueFollowsDocumentBinding();
    void getDefaultProperty();
    void subPropertyBindings();
    void addBindingFromText_data();
    void addBindingFromText();
    void addBindingErrors_data();
    void addBindingErrors();
    void signalHandlers();
    void signalHandlerInConnections();
    void signalHandlerErrors();
    void insertChildAt_data();
    void insertChildAt();
    void insertChildrenOneAfterAnother_data();
    void insertChildrenOneAfterAnother();
    void insertChildAmongDelegates();
    void deleteBehavior();

private:
    // Returns null if the document cannot be written or created, so callers verify the result
    // before they use it. The object stays owned by the test class and is deleted in cleanup; a
    // test must not keep it beyond its own row.
    QObject *load(const QByteArray &text, const QString &fileName = QStringLiteral("Main.qml"));
    bool check(QObject *object, const QString &expression);

    // Holds the QML documents of the current row. Files in it see each other as types by their
    // file names, which is how Main.qml can use Base.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<QQmlEngine> m_engine;
    // QPointers, because a test may delete an object itself; the entry then turns null instead of
    // dangling.
    QList<QPointer<QObject>> m_created;
};

// Runs before every row, not just once for each test function. A fresh engine matters as much as a
// fresh directory: an engine caches the types it has loaded, so a Base.qml from one row could
// otherwise be used in the next.
void tst_UtilsLiveObjects::init()
{
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    m_engine.reset(new QQmlEngine);
}

// Runs after every row, also when a check has failed and returned early from the test, which is
// why the objects are deleted here and not at the end of each test. The order counts: objects go
// first, while the engine behind their contexts and bindings still exists, and the directory goes
// last.
void tst_UtilsLiveObjects::cleanup()
{
    for (const QPointer<QObject> &object : qAsConst(m_created))
        delete object.data();
    m_created.clear();
    m_engine.reset();
    m_dir.reset();
}

QObject *tst_UtilsLiveObjects::load(const QByteArray &text, const QString &fileName)
{
    const QString path = m_dir->filePath(fileName);
    if (!writeFile(path, text))
        return nullptr;
    // A local file is loaded synchronously here, so create() can be called at once with no wait
    // for the component to become ready. The object outlives this component, which is gone when
    // the function returns.
    QQmlComponent component(m_engine.get(), QUrl::fromLocalFile(path));
    QObject *object = component.create();
    if (!object)
        qWarning() << component.errors();
    // A failed creation adds a null entry, which cleanup deletes without effect.
    m_created << object;
    return object;
}

// Evaluates a JavaScript expression in the object's context.
bool tst_UtilsLiveObjects::check(QObject *object, const QString &expression)
{
    // The object serves as scope as well as the source of the context, so an expression can name
    // both its properties, such as count, and the ids and root properties of its document.
    QQmlExpression evaluation(qmlContext(object), object, expression);
    const QVariant result = evaluation.evaluate();
    if (evaluation.hasError())
        qWarning() << evaluation.error();
    // An expression that throws yields an invalid QVariant, and that converts to false. A mistyped
    // property name in a row thus fails the check instead of passing it, with the error logged
    // above.
    return result.toBool();
}

void tst_UtilsLiveObjects::writeProperty_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("value"); // an expression, evaluated in the root's context
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    QTest::newRow("int") << "count"
                         << "5" << true << "count === 5";
    // The document declares count: 3, but undefined has to give 0, the default of the type int and
    // not the declared initial value.
    QTest::newRow("nothing gives the default") << "count"
                                               << "undefined" << true << "count === 0";
    QTest::newRow("string") << "label"
                            << "'x'" << true << "label === 'x'";
    // The document also sets font.bold, so the expression checks that writing one part of the font
    // leaves the other part alone.
    QTest::newRow("grouped") << "font.pixelSize"
                             << "31" << true << "font.pixelSize === 31 && font.bold";
    QTest::newRow("object") << "buddy"
                            << "other" << true << "buddy === other";
    QTest::newRow("object nothing") << "buddy"
                                    << "undefined" << true << "buddy === null";
    // Writing an object to a list adds it: things starts with one entry, and other becomes the
    // entry at index 1.
    QTest::newRow("list append") << "things"
                                 << "other" << true << "things.length === 2 && things[1] === other";
    // The object is already in the list, so nothing is added a second time, yet the write still
    // counts as done and returns true.
    QTest::newRow("list holds it already") << "things"
                                           << "first" << true << "things.length === 1";
    // Unlike for a plain property, undefined does not reset a list: the call returns false and the
    // one entry stays.
    QTest::newRow("list nothing") << "things"
                                  << "undefined" << false << "things.length === 1";
    // other is a plain QtObject and the list takes Items, so it has to be refused and the list
    // stays empty.
    QTest::newRow("list wrong type") << "items"
                                     << "other" << false << "items.length === 0";
    QTest::newRow("read-only") << "fixed"
                               << "2" << false << "fixed === 1";
    // There is no such property and so nothing to look at afterwards; the expression true leaves
    // the return value and the absence of warnings as the only checks.
    QTest::newRow("invalid") << "nothing"
                             << "2" << false << "true";
    QTest::newRow("anchor line nothing")
            << "anchors.left"
            << "undefined" << true << "anchors.left === undefined || !anchors.left.item";
    // A number written to the anchors is no anchor line: written, with no warning.
    QTest::newRow("anchor margin") << "anchors.leftMargin"
                                   << "4" << true << "anchors.leftMargin === 4";
    QTest::newRow("anchor margins")
            << "anchors.margins"
            << "5" << true << "anchors.margins === 5 && anchors.topMargin === 5";
}

// Each row checks three things: the return value, the state of the object afterwards, and that the
// write logged nothing. The last one holds for refused writes too.
void tst_UtilsLiveObjects::writeProperty()
{
    QFETCH(QString, property);
    QFETCH(QString, value);
    QFETCH(bool, result);
    QFETCH(QString, after);

    QObject *root = load("import QtQuick 2.15\n"
                         "Item {\n"
                         "  property int count: 3\n"
                         "  property string label\n"
                         "  property QtObject buddy\n"
                         "  property QtObject other: QtObject { }\n"
                         "  property QtObject first: firstThing\n"
                         "  property list<QtObject> things: [ QtObject { id: firstThing } ]\n"
                         "  property list<Item> items\n"
                         "  readonly property int fixed: 1\n"
                         "  font.bold: true\n"
                         "  property font font\n"
                         "  anchors.left: parent ? parent.left : undefined\n"
                         "}\n");
    QVERIFY(root);
    // Evaluating the value in the document lets a row name live objects such as other or first.
    // The text undefined gives an invalid QVariant, which is how the rows about nothing reach
    // Utils.
    QQmlExpression valueExpression(qmlContext(root), root, value);
    const QVariant written = valueExpression.evaluate();
    const QQmlProperty target(root, property, qmlContext(root));
    warnings.clear();
    // The handler is exchanged for just this one call. It has to be put back before the first
    // check, because a failing QVERIFY returns from the function and would leave every later
    // message in the list.
    const QtMessageHandler before = qInstallMessageHandler(countWarning);
    const bool wrote = Utils::writeProperty(target, written);
    qInstallMessageHandler(before);
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    QCOMPARE(wrote, result);
    QVERIFY2(check(root, after), qPrintable(after));
}

void tst_UtilsLiveObjects::clearProperty_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    // The list holds first, other, first. Both entries of first have to go, leaving other alone at
    // index 0. The expected return value for a list is false even though entries were removed.
    QTest::newRow("list, twice") << "things" << false
                                 << "things.length === 1 && things[0] === other";
    QTest::newRow("object") << "buddy" << true << "buddy === null";
    QTest::newRow("var") << "anything" << true << "anything === undefined";
    // A read-only property keeps its object, and the call reports false.
    QTest::newRow("read-only") << "fixed" << false << "fixed === first";
}

// Clears one given object, first, out of a property that refers to it. The rows cover the kinds of
// property that can hold an object: a list, an object property, a var and a read-only one.
void tst_UtilsLiveObjects::clearProperty()
{
    QFETCH(QString, property);
    QFETCH(bool, result);
    QFETCH(QString, after);

    QObject *root = load("import QtQml 2.15\n"
                         "QtObject {\n"
                         "  property QtObject first: QtObject { }\n"
                         "  property QtObject other: QtObject { }\n"
                         "  property list<QtObject> things\n"
                         "  property QtObject buddy: first\n"
                         "  property var anything: first\n"
                         "  readonly property QtObject fixed: first\n"
                         "}\n");
    QVERIFY(root);
    QObject *first = root->property("first").value<QObject *>();
    // The list is filled from here because the test needs the same object in it twice, with
    // another one in between.
    QQmlListReference things(root, "things");
    things.append(first);
    things.append(root->property("other").value<QObject *>());
    things.append(first);
    QCOMPARE(Utils::clearProperty(QQmlProperty(root, property), QVariant::fromValue(first)),
             result);
    QVERIFY2(check(root, after), qPrintable(after));
}

void tst_UtilsLiveObjects::resetAnchors_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    // child declares x: 10, y: 20, width: 50, height: 60 under its anchors.
    QTest::newRow("left, right still anchored") << "left" << true
                                                << "!child.anchors.left.item && child.width === 50"
                                                   " && child.x === 150";
    // With top released and bottom still anchored, the declared height of 60 returns, and in a
    // parent 300 high the item then sits at y = 300 - 60 = 240. In the same way the row above
    // gives x = 200 - 50 = 150.
    QTest::newRow("top, bottom still anchored")
            << "top" << true << "!child.anchors.top.item && child.height === 60 && child.y === 240";
    QTest::newRow("fill") << "fill" << true
                          << "child.x === 10 && child.y === 20 && child.width === 50"
                             " && child.height === 60";
    // While centred on other, a 20 by 20 item at the origin, the child lies at x = (20 - 50) / 2 =
    // -15 and y = (20 - 60) / 2 = -20. The reset has to bring back the declared 10 and 20.
    QTest::newRow("centerIn") << "centerIn" << true << "child.x === 10 && child.y === 20";
    // A margin is refused with a warning and must not touch the geometry: x stays at 0, where the
    // earlier anchors left it, and does not return to the declared 10.
    QTest::newRow("margin is no line") << "leftMargin" << false << "child.x === 0";
}

// Checks that giving up an anchor line brings back the position and size the document declares and
// not merely the last anchored geometry. The implicitWidth of 20 differs from the declared width
// of 50, so a fall back to the implicit size would show as well.
void tst_UtilsLiveObjects::resetAnchors()
{
    QFETCH(QString, line);
    QFETCH(bool, result);
    QFETCH(QString, after);

    QObject *root = load("import QtQuick 2.15\n"
                         "Item {\n"
                         "  width: 200; height: 300\n"
                         "  property Item child: kid\n"
                         "  Item { id: other; width: 20; height: 20 }\n"
                         "  Item {\n"
                         "    id: kid\n"
                         "    property int tag\n"
                         "    x: 10; y: 20; width: 50; height: 60\n"
                         "    implicitWidth: 20\n"
                         "    anchors.left: parent.left\n"
                         "    anchors.right: parent.right\n"
                         "    anchors.top: line === 'top' ? parent.top : undefined\n"
                         "    anchors.bottom: line === 'top' ? parent.bottom : undefined\n"
                         "    anchors.fill: line === 'fill' ? parent : undefined\n"
                         "    anchors.centerIn: line === 'centerIn' ? other : undefined\n"
                         "  }\n"
                         "  property string line\n"
                         "}\n");
    QVERIFY(root);
    auto *child = root->property("child").value<QQuickItem *>();
    QVERIFY(child);
    // The anchors that depend on line are undefined while the document is created, since line is
    // still empty. Setting it makes their bindings run again and applies the anchors this row is
    // about.
    root->setProperty("line", line);
    // The lines this row does not reset go first.
    QQuickAnchors *anchors = qvariant_cast<QQuickAnchors *>(child->property("anchors"));
    QVERIFY(anchors);
    if (line != QLatin1String("left")) {
        // These resets act on the anchors directly and so do not restore any declared value. They
        // leave the child at x = 0 with its stretched width, from which the call under test has to
        // start.
        anchors->resetLeft();
        anchors->resetRight();
    }
    if (line == QLatin1String("top"))
        QVERIFY(anchors->top().item);

    // Has to be announced before the call that logs it. Qt Test also fails the row if the
    // announced warning never comes.
    if (!result)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Anchor line not handled:"));
    const QQmlProperty property(child, QStringLiteral("anchors.") + line);
    QCOMPARE(Utils::resetAnchors(anchors, property), result);
    QVERIFY2(check(root, after), qPrintable(after));
}

void tst_UtilsLiveObjects::writePropertyDefaultValue_data()
{
    QTest::addColumn<QByteArray>("base");
    QTest::addColumn<QByteArray>("main");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("after");

    // Main.qml sets red over the blue of Base.qml. The default of the property is what the object
    // has without the value from Main.qml, so blue is expected and not the white of a bare
    // Rectangle.
    QTest::newRow("inherited document value")
            << QByteArray("import QtQuick 2.15\nRectangle { color: 'blue' }\n")
            << QByteArray("import QtQuick 2.15\nBase { color: 'red' }\n") << "color"
            << "Qt.colorEqual(color, 'blue')";
    // Only the pixel size goes back to the 20 of Base.qml. The bold flag is set in both documents,
    // and the false from Main.qml has to survive.
    QTest::newRow("grouped, sibling kept")
            << QByteArray("import QtQuick 2.15\nText { font.bold: true; font.pixelSize: 20 }\n")
            << QByteArray("import QtQuick 2.15\nBase { font.pixelSize: 30; font.bold: false }\n")
            << "font.pixelSize"
            << "font.pixelSize === 20 && !font.bold";
    // No document gives a colour here, so the default comes from the class. A Rectangle starts out
    // white, while a default-constructed QColor would be an invalid colour.
    QTest::newRow("class default, not a default-constructed value")
            << QByteArray("import QtQuick 2.15\nRectangle { }\n")
            << QByteArray("import QtQuick 2.15\nBase { color: 'red' }\n") << "color"
            << "Qt.colorEqual(color, 'white')";
    // The same point for a number: an Item starts with opacity 1, where a default-constructed real
    // would be 0 and make the item vanish.
    QTest::newRow("item default") << QByteArray("import QtQuick 2.15\nItem { }\n")
                                  << QByteArray("import QtQuick 2.15\nBase { opacity: 0.5 }\n")
                                  << "opacity"
                                  << "opacity === 1";
    QTest::newRow("declared, not in any document")
            << QByteArray("import QtQuick 2.15\nItem { property int n }\n")
            << QByteArray("import QtQuick 2.15\nBase { n: 4 }\n") << "n"
            << "n === 0";
}

void tst_UtilsLiveObjects::writePropertyDefaultValue()
{
    QFETCH(QByteArray, base);
    QFETCH(QByteArray, main);
    QFETCH(QString, property);
    QFETCH(QString, after);

    // Base.qml has to exist before Main.qml is loaded, because the type Base is looked up in the
    // directory of Main.qml while that is compiled.
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("Base.qml")), base));
    QObject *root = load(main);
    QVERIFY(root);
    Utils::writePropertyDefaultValue(root, QQmlProperty(root, property, qmlContext(root)));
    QVERIFY2(check(root, after), qPrintable(after));
}

void tst_UtilsLiveObjects::defaultValueFollowsDocumentBinding()
{
    QVERIFY(writeFile(m_dir->filePath(QStringLiteral("Base.qml")),
                      "import QtQuick 2.15\nItem { height: 5; width: height * 2 }\n"));
    QObject *root = load("import QtQuick 2.15\n"
                         "Base { width: 3\n"
                         "  property Item kid: Rectangle { color: 'green' } }\n");
    QVERIFY(root);
    const QQmlProperty width(root, QStringLiteral("width"));
    Utils::writePropertyDefaultValue(root, width);
    // Base.qml binds width to height * 2, and height is 5, so the 3 from Main.qml gives way to 10.
    QCOMPARE(width.read().toReal(), 10.0);
    // Changing height tells a restored binding from a value computed once: with the binding in
    // place width follows to 14, otherwise it would stay at 10.
    root->setProperty("height", 7);
    QCOMPARE(width.read().toReal(), 14.0);

    // An object of the document without a document of its own takes its class's default, not
    // a value of the document's root.
    QObject *kid = root->property("kid").value<QObject *>();
    Utils::writePropertyDefaultValue(kid, QQmlProperty(kid, QStringLiteral("color")));
    QCOMPARE(kid->property("color").value<QColor>(), QColor(Qt::white));
}

// Checks which property takes objects that are nested without a name. An invalid QQmlProperty is
// the answer for a plain Item, for a type without a default property and for a null object, so
// callers have to test isValid() before using the result.
void tst_UtilsLiveObjects::getDefaultProperty()
{
    QObject *root = load("import QtQuick 2.15\n"
                         "Item {\n"
                         "  property QtObject holder: QtObject {\n"
                         "    default property list<QtObject> kids\n"
                         "  }\n"
                         "  property QtObject plain: QtObject { }\n"
                         "  property QtObject hidden: QtObject { default property int gone }\n"
                         "  property Item framed: Item {\n"
                         "    default property alias content: inner.data\n"
                         "    Item { id: inner }\n"
                         "  }\n"
                         "}\n");
    QVERIFY(root);
    // Items take their children through the parent item.
    QVERIFY(!Utils::getDefaultProperty(root).isValid());
    // Unless their type names a default property of its own.
    const QQmlProperty content
            = Utils::getDefaultProperty(root->property("framed").value<QObject *>());
    QVERIFY(content.isValid());
    QCOMPARE(content.name(), QStringLiteral("content"));
    const QQmlProperty kids
            = Utils::getDefaultProperty(root->property("holder").value<QObject *>());
    QVERIFY(kids.isValid());
    QCOMPARE(kids.name(), QStringLiteral("kids"));
    QVERIFY(!Utils::getDefaultProperty(root->property("plain").value<QObject *>()).isValid());
    QVERIFY(!Utils::getDefaultProperty(nullptr).isValid());
}

// Bindings on parts of one value type, here font, have to be found, removed and put back one by
// one. At the start width is 10, so the pixel size is 11 and bold is false.
void tst_UtilsLiveObjects::subPropertyBindings()
{
    QObject *root = load("import QtQuick 2.15\n"
                         "Text {\n"
                         "  width: 10\n"
                         "  font.bold: width > 15\n"
                         "  font.pixelSize: width + 1\n"
                         "}\n");
    QVERIFY(root);
    const QQmlProperty pixelSize(root, QStringLiteral("font.pixelSize"));
    const QQmlProperty bold(root, QStringLiteral("font.bold"));
    QQmlAbstractBinding *pixelSizeBinding = Utils::getPropertyBinding(pixelSize);
    QQmlAbstractBinding *boldBinding = Utils::getPropertyBinding(bold);
    QVERIFY(pixelSizeBinding && boldBinding);
    QVERIFY(pixelSizeBinding != boldBinding);
    // The index has to identify pixelSize inside font, not just font, or the two bindings could
    // not be told apart.
    QCOMPARE(pixelSizeBinding->targetPropertyIndex(),
             QQmlPropertyPrivate::propertyIndex(pixelSize));
    // font.italic has no binding, and the bindings on other parts of the same font must not be
    // returned in its place.
    QVERIFY(!Utils::getPropertyBinding(QQmlProperty(root, QStringLiteral("font.italic"))));

    // Taken off: font.pixelSize stays, font.bold goes on following width.
    const QQmlAbstractBinding::Ptr held(pixelSizeBinding);
    // The held reference above keeps the binding alive once it is off the object; without it, the
    // removal could free the binding and the pointer used further down would dangle. The second
    // removal finds nothing and says so with false.
    QVERIFY(Utils::removePropertyBinding(pixelSize));
    QVERIFY(!Utils::removePropertyBinding(pixelSize));
    // With width at 20 the pixel size stays at 11, while bold turns true because 20 > 15. That
    // shows that one binding was taken off and the other kept running.
    root->setProperty("width", 20);
    QCOMPARE(pixelSize.read().toInt(), 11);
    QCOMPARE(bold.read().toBool(), true);

    // Put back: evaluated at once and live again.
    Utils::addPropertyBinding(pixelSize, held.data());
    // 20 + 1: the value is brought up to date by putting the binding back, without another change
    // of width.
    QCOMPARE(pixelSize.read().toInt(), 21);
    root->setProperty("width", 30);
    QCOMPARE(pixelSize.read().toInt(), 31);
    QCOMPARE(Utils::getPropertyBinding(pixelSize), held.data());
}

void tst_UtilsLiveObjects::addBindingFromText_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second"); // after base becomes 10

    // base starts at 2 and later becomes 10, so this row expects 2 * 3 = 6 and then 10 * 3 = 30.
    QTest::newRow("expression") << "value"
                                << "base * 3" << 6 << 30;
    // A text in braces is a function body and gives its value through return: 2 + 5 = 7, then 15.
    // The leading blanks check that the brace is recognised even when it is not the first
    // character.
    QTest::newRow("block") << "value"
                           << "  { var x = base; return x + 5 }" << 7 << 15;
    QTest::newRow("sub-property") << "font.pixelSize"
                                  << "base + 20" << 22 << 30;
}

void tst_UtilsLiveObjects::addBindingFromText()
{
    QFETCH(QString, property);
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, second);

    QObject *root = load("import QtQuick 2.15\n"
                         "Text { property int base: 2; property int value: 1\n"
                         "  font.bold: base > 5 }\n");
    QVERIFY(root);
    const QQmlProperty target(root, property, qmlContext(root));
    Utils::addPropertyBinding(root, target, qmlContext(root), text,
                              QUrl::fromLocalFile(m_dir->filePath(QStringLiteral("Main.qml"))), 3);
    // The first value has to be there straight after the call, and the second one after base
    // changes, so the text must have become a live binding and not a single assignment.
    QCOMPARE(target.read().toInt(), first);
    root->setProperty("base", 10);
    QCOMPARE(target.read().toInt(), second);
    // A sibling sub-property keeps its own binding.
    QCOMPARE(root->property("font").value<QFont>().bold(), true);
}

void tst_UtilsLiveObjects::addBindingErrors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("warning");

    // This text parses but fails when it runs. The next row fails earlier, as its brace is never
    // closed, and therefore ends in a different message.
    QTest::newRow("reference error") << "missing + 1"
                                     << "Binding has error: ReferenceError: missing is not defined"
                                     << "ReferenceError: missing is not defined";
    QTest::newRow("block without function")
            << "{ return 1 "
            << "Could not instantiate property binding, value is null."
            << "SyntaxError";
}

// A binding text that cannot be used must surface as a hot_reload_exception with a fixed message,
// in addition to the engine's own warning. The row fails if either of the two is absent.
void tst_UtilsLiveObjects::addBindingErrors()
{
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, warning);

    QObject *root = load("import QtQml 2.15\nQtObject { property int value: 1 }\n");
    QVERIFY(root);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    try {
        Utils::addPropertyBinding(root, QQmlProperty(root, QStringLiteral("value")),
                                  qmlContext(root), text, QUrl(), 1);
        // Reached only if the call did not throw. QFAIL records the failure and returns from the
        // test, so the handler below does not come into play.
        QFAIL("no exception");
    } catch (const hot_reload_exception &e) {
        QCOMPARE(QString::fromUtf8(e.what()), message);
    }
}

void tst_UtilsLiveObjects::signalHandlers()
{
    QObject *root = load("import QtQml 2.15\n"
                         "QtObject {\n"
                         "  signal ping(int n, string label)\n"
                         "  property var log: []\n"
                         "  onPing: log.push('compiled ' + n)\n"
                         "}\n");
    QVERIFY(root);
    const QQmlProperty onPing(root, QStringLiteral("onPing"), qmlContext(root));
    // Makes sure the name resolved to a signal handler, which the calls below rely on; the name of
    // an ordinary property would not do.
    QVERIFY(onPing.isSignalProperty());
    // The call stays within one thread, so the handlers have run by the time it returns and the
    // log can be compared without an event loop.
    const auto emitPing = [root](int n) {
        QMetaObject::invokeMethod(root, "ping", Q_ARG(int, n), Q_ARG(QString, QStringLiteral("l")));
    };
    const auto log = [root] { return root->property("log").toStringList(); };

    emitPing(1);
    QCOMPARE(log(), QStringList({"compiled 1"}));

    // Replaced: the compiled handler stops, the new one gets the signal's arguments by name.
    Utils::removeSignalHandlers(root, onPing);
    Utils::addSignalHandler(root, onPing, qmlContext(root), QStringLiteral("log.push(label + n)"),
                            QUrl(), 5, 5);
    // The new text is label + n, and the signal carries "l" and 2, which gives "l2". An entry
    // "compiled 2" would mean that the handler from the document is still connected.
    emitPing(2);
    QCOMPARE(log(), QStringList({"compiled 1", "l2"}));

    // Replaced once more: only the latest runs.
    Utils::removeSignalHandlers(root, onPing);
    Utils::addSignalHandler(root, onPing, qmlContext(root), QStringLiteral("log.push('new ' + n)"),
                            QUrl(), 5, 5);
    emitPing(3);
    QCOMPARE(log(), QStringList({"compiled 1", "l2", "new 3"}));

    // Removed: nothing runs.
    Utils::removeSignalHandlers(root, onPing);
    emitPing(4);
    QCOMPARE(log(), QStringList({"compiled 1", "l2", "new 3"}));
    // Removing once more, with no handler left, has to be harmless.
    Utils::removeSignalHandlers(root, onPing);
}

// The object that owns the handler and the object that emits the signal differ here: onPing
// belongs to root, while the handler is added to, and removed from, the Connections object.
void tst_UtilsLiveObjects::signalHandlerInConnections()
{
    QObject *root = load("import QtQml 2.15\n"
                         "QtObject {\n"
                         "  id: root\n"
                         "  signal ping(int n)\n"
                         "  property int got\n"
                         "  property Connections conn: Connections {\n"
                         "    target: root\n"
                         "    function onPing(n) { got = n }\n"
                         "  }\n"
                         "}\n");
    QVERIFY(root);
    QObject *connections = root->property("conn").value<QObject *>();
    const QQmlProperty onPing(root, QStringLiteral("onPing"), qmlContext(connections));
    Utils::addSignalHandler(connections, onPing, qmlContext(connections),
                            QStringLiteral("got = n * 10"), QUrl(), 1, 1);
    QMetaObject::invokeMethod(root, "ping", Q_ARG(int, 2));
    // ping(2) makes the document's function set got to 2 and the added handler set it to 20, so 20
    // is seen only if the added one writes last.
    QCOMPARE(root->property("got").toInt(), 20);

    // The handler belongs to the Connections object: removed there, and gone with it.
    Utils::removeSignalHandlers(connections, onPing);
    root->setProperty("got", 0);
    QMetaObject::invokeMethod(root, "ping", Q_ARG(int, 3));
    QCOMPARE(root->property("got").toInt(), 3); // the function of the Connections object
    Utils::addSignalHandler(connections, onPing, qmlContext(connections),
                            QStringLiteral("got = n * 100"), QUrl(), 1, 1);
    delete connections;
    QMetaObject::invokeMethod(root, "ping", Q_ARG(int, 4));
    // Neither 4 from the document's function nor 400 from the added handler: deleting the
    // Connections object has ended both, and got keeps the value of the previous signal.
    QCOMPARE(root->property("got").toInt(), 3);
}

// Goes through three ways in which adding a handler fails: a text that does not parse, a property
// that is no signal handler, and a null context. Each has to end in a hot_reload_exception whose
// message names the place or the signal.
void tst_UtilsLiveObjects::signalHandlerErrors()
{
    QObject *root = load("import QtQml 2.15\nQtObject {\n    signal ping()\n"
                         "    signal moved(string name, real by, QtObject to)\n}\n");
    QVERIFY(root);
    const QQmlProperty onPing(root, QStringLiteral("onPing"), qmlContext(root));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SyntaxError"));
    try {
        Utils::addSignalHandler(root, onPing, qmlContext(root), QStringLiteral("x = ;"),
                                QUrl(QStringLiteral("file:///Main.qml")), 3, 2);
        QFAIL("no exception");
    } catch (const hot_reload_exception &e) {
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(
                         QStringLiteral("Signal handler definition has error: file:///Main.qml:3")),
                 e.what());
    }
    try {
        Utils::addSignalHandler(root, QQmlProperty(root, QStringLiteral("objectName")),
                                qmlContext(root), QStringLiteral("x()"), QUrl(), 1, 1);
        QFAIL("no exception");
    } catch (const hot_reload_exception &e) {
        QVERIFY2(QString::fromUtf8(e.what()).startsWith(
                         QStringLiteral("Could not add signal handler for signal objectName")),
                 e.what());
    }
    // The types are named as QML writes them; the root of Main.qml is a Main.
    const QQmlProperty onMoved(root, QStringLiteral("onMoved"), qmlContext(root));
    try {
        Utils::addSignalHandler(root, onMoved, nullptr, QStringLiteral("x()"), QUrl(), 1, 1);
        QFAIL("no exception");
    } catch (const hot_reload_exception &e) {
        // Compared in full, since the types in the signature are the point: real and QtObject are
        // expected, not the C++ names double and QObject*.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("Could not add signal handler for signal onMoved(string,real,"
                                "QtObject) on object of type Main."));
    }
}

void tst_UtilsLiveObjects::insertChildAt_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("reverseIndex");
    QTest::addColumn<QStringList>("order");

    // The reverse index is the number of siblings that follow the item once it is placed: 0 puts
    // it last, and 2 puts x before b and c.
    QTest::newRow("new, last") << "x" << 0 << QStringList({"a", "b", "c", "x"});
    QTest::newRow("new, before two") << "x" << 2 << QStringList({"a", "x", "b", "c"});
    QTest::newRow("new, first") << "x" << 3 << QStringList({"x", "a", "b", "c"});
    // An index beyond the number of siblings is not an error; the item simply goes first.
    QTest::newRow("new, past the start") << "x" << 9 << QStringList({"x", "a", "b", "c"});
    QTest::newRow("from another item, last") << "y" << 0 << QStringList({"a", "b", "c", "y"});
    QTest::newRow("from another item, before two") << "y" << 2 << QStringList({"a", "y", "b", "c"});
    QTest::newRow("from another item, first") << "y" << 3 << QStringList({"y", "a", "b", "c"});
    // An item that is already a child does not count itself. Without a, the siblings are b and c,
    // and none of them may follow, so a ends up behind c.
    QTest::newRow("moved to the end") << "a" << 0 << QStringList({"b", "c", "a"});
    QTest::newRow("moved forward") << "c" << 2 << QStringList({"c", "a", "b"});
    QTest::newRow("in place") << "b" << 1 << QStringList({"a", "b", "c"});
}

void tst_UtilsLiveObjects::insertChildAt()
{
    QFETCH(QString, item);
    QFETCH(int, reverseIndex);
    QFETCH(QStringList, order);

    QObject *root
            = load("import QtQuick 2.15\n"
                   "Item {\n"
                   "  Item { objectName: 'a' } Item { objectName: 'b' } Item { objectName: 'c' }\n"
                   "  property Item loose: Item { objectName: 'x' }\n"
                   "  property Item elsewhere: Item { Item { objectName: 'y' } }\n"
                   "}\n");
    QVERIFY(root);
    auto *parent = qobject_cast<QQuickItem *>(root);
    // x is held by a property and has no parent item, whereas the others are already children of
    // some item: a, b and c of root, and y of the item in elsewhere.
    QQuickItem *moved = item == QLatin1String("x") ? root->property("loose").value<QQuickItem *>()
                                                   : root->findChild<QQuickItem *>(item);
    QVERIFY(moved);
    Utils::insertChildAt(parent, moved, reverseIndex, true);
    QCOMPARE(childNames(parent), order);
    QCOMPARE(moved->parentItem(), parent);

    // Not added when asked not to.
    if (item == QLatin1String("x")) {
        // The last argument says whether an item that is not yet a child may be added. With false
        // this one stays without a parent, so nothing owns it and it is deleted by hand.
        auto *other = new QQuickItem;
        Utils::insertChildAt(parent, other, 0, false);
        QVERIFY(!other->parentItem());
        delete other;
    }
}

// Several items of one parent placed one after another, in and out of their order: what is
// known of the parent's children must follow every change of them.
void tst_UtilsLiveObjects::insertChildrenOneAfterAnother_data()
{
    QTest::addColumn<QStringList>("steps"); // name:reverse index
    QTest::addColumn<QStringList>("order");

    QTest::newRow("in order, all in place")
            << QStringList({"a:3", "b:2", "c:1", "d:0"}) << QStringList({"a", "b", "c", "d"});
    QTest::newRow("out of order, all in place")
            << QStringList({"d:0", "b:2", "a:3", "c:1"}) << QStringList({"a", "b", "c", "d"});
    // After a:0 the order is b, c, d, a. The steps that follow ask for positions the items already
    // have (b has three behind it, c two, d one), so they must change nothing.
    QTest::newRow("moved, then the others asked for")
            << QStringList({"d:0", "a:0", "b:3", "c:2", "d:1", "a:0"})
            << QStringList({"b", "c", "d", "a"});
    // a:0 gives b, c, d, a and c:0 then gives b, d, a, c. Next b and d are already in place with
    // three and two items behind them, and b:0 finally moves b to the end.
    QTest::newRow("moved twice, asked for in between")
            << QStringList({"c:1", "a:0", "c:0", "b:3", "d:2", "b:0"})
            << QStringList({"d", "a", "c", "b"});
    // x:2 gives a, b, x, c, d. From then on x counts as a sibling, so a is in place with four
    // behind it, and x:1 moves x between c and d.
    QTest::newRow("added, then the others asked for")
            << QStringList({"b:2", "x:2", "c:1", "a:4", "d:0", "x:1"})
            << QStringList({"a", "b", "c", "x", "d"});
}

void tst_UtilsLiveObjects::insertChildrenOneAfterAnother()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, order);

    QObject *root = load("import QtQuick 2.15\n"
                         "Item {\n"
                         "  Item { objectName: 'a' } Item { objectName: 'b' }\n"
                         "  Item { objectName: 'c' } Item { objectName: 'd' }\n"
                         "  property Item loose: Item { objectName: 'x' }\n"
                         "}\n");
    QVERIFY(root);
    auto *parent = qobject_cast<QQuickItem *>(root);
    for (const QString &step : steps) {
        // A step such as "b:2" is cut at the colon into the item's name and its reverse index.
        const QString name = step.section(QLatin1Char(':'), 0, 0);
        auto *item = root->findChild<QQuickItem *>(name);
        QVERIFY(item);
        Utils::insertChildAt(parent, item, step.section(QLatin1Char(':'), 1).toInt(), true);
    }
    QCOMPARE(childNames(parent), order);
}

// Items made by a Repeater are children of the same parent but do not appear in the document, so
// positions counted from the document must leave them out. The Repeater itself does appear and
// counts as one sibling.
void tst_UtilsLiveObjects::insertChildAmongDelegates()
{
    QObject *root = load("import QtQuick 2.15\n"
                         "Item {\n"
                         "  Item { objectName: 'a' }\n"
                         "  Repeater { model: 2; Item { } }\n"
                         "  Item { objectName: 'b' }\n"
                         "  property Item loose: Item { objectName: 'x' }\n"
                         "}\n");
    QVERIFY(root);
    auto *parent = qobject_cast<QQuickItem *>(root);
    // The Repeater puts its delegates in front of itself: a, two delegates, the Repeater, b.
    QCOMPARE(childNames(parent), QStringList({"a", "-", "-", "-", "b"}));
    // The Repeater has no name and shows as "-" like its delegates, so the list of names cannot
    // tell them apart. The pointer is kept to check where exactly it stands after each move.
    const QQuickItem *repeater = parent->childItems().at(3);
    QVERIFY(repeater->inherits("QQuickRepeater"));
    auto *x = root->property("loose").value<QQuickItem *>();
    // One document sibling follows x: it goes before b.
    Utils::insertChildAt(parent, x, 1, true);
    QCOMPARE(childNames(parent), QStringList({"a", "-", "-", "-", "x", "b"}));
    QCOMPARE(parent->childItems().at(3), repeater);
    // Two follow: before the Repeater and its delegates, which are passed over uncounted.
    Utils::insertChildAt(parent, x, 2, true);
    QCOMPARE(childNames(parent), QStringList({"a", "x", "-", "-", "-", "b"}));
    // With x now in front of the group, the Repeater has moved from index 3 to 4 and still follows
    // its two delegates.
    QCOMPARE(parent->childItems().at(4), repeater);
}

// Deletes a Behavior while its animation is running, with a further meta-object installed on top
// of the one that knows the Behavior.
void tst_UtilsLiveObjects::deleteBehavior()
{
    QObject *root = load("import QtQuick 2.15\n"
                         "Item {\n"
                         "  property QtObject behavior: b\n"
                         "  Behavior on width { id: b; NumberAnimation { duration: 100000 } }\n"
                         "}\n");
    QVERIFY(root);
    QObject *behavior = root->property("behavior").value<QObject *>();
    QVERIFY(behavior);
    root->setProperty("width", 100);
    // The animation lasts 100 seconds, so a width still below 100 shows that the Behavior has
    // caught the write and not let it straight through.
    QVERIFY(root->property("width").toReal() < 100);

    // Deleted at once and taken out of the interceptor chain (Qt leaves a deleted Behavior in
    // it): the next write lands.
    auto *interceptor = static_cast<QQmlPropertyValueInterceptor *>(
            behavior->qt_metacast("org.qt-project.Qt.QQmlPropertyValueInterceptor"));
    // Fetched now and kept, because get() no longer returns this meta-object once another one is
    // installed on top, and the checks below still need to see its chain.
    QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(root);
    QVERIFY(meta && interceptor);
    QCOMPARE(meta->interceptors, interceptor);
    // Members added by hot reload put a meta-object of their own on top; the Behavior stays
    // registered below it.
    CustomDynamicMetaObjectBuilder(root).addProperty("extra", QMetaType::Int, 1).install();
    // Confirms the situation the test is after: looking only at the topmost meta-object would no
    // longer find the Behavior.
    QVERIFY(QQmlInterceptorMetaObject::get(root) != meta);
    QPointer<QObject> guard(behavior);
    Utils::deleteObject(root, behavior);
    // The guard is already null, so the object was deleted during the call and not left to the
    // event loop.
    QVERIFY(!guard);
    QVERIFY(!meta->interceptors);
    root->setProperty("width", 50);
    // The full 50 arrives at once; a Behavior still in the chain would have been asked to animate
    // this write.
    QCOMPARE(root->property("width").toReal(), 50.0);
}

// Supplies main() with an application object, which fonts and Quick items need. As the class is
// declared in this source file and uses Q_OBJECT, its moc output has to be included below.
QTEST_MAIN(tst_UtilsLiveObjects)

#include "tst_utilsliveobjects.moc"
