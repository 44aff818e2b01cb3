/*
 * Exercises the helpers that alter a running QML engine, mostly by writing small documents to a
 * temporary folder, loading them and watching how live bindings react. The plain helpers for
 * hashes, type ids, paths and error texts come first, then contexts and ids, imports, and finally
 * singletons, the type loader's cache, component definitions and bindings. Many tests share a
 * pattern: load a document, change the engine or a context through a helper, then read a property
 * whose binding should have followed. The custom main() registers the TestSdk singletons before
 * the tests run, because one of the documents imports them.
 */
#include "engine/compiledunits.h"
#include "engine/contextidtable.h"
#include "engine/qmlcontexts.h"
#include "engine/qmlengineaccess.h"
#include "log/hot_reload_exception.h"
#include "qmlfiletestcase.h"
#include "reader/qmljssimplereader.h"
#include "runtime/utils.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtQml/QQmlExpression>
#include <QtQml/qqml.h>
#include <QtQuick/QQuickItem>
#include <QtTest/QtTest>

#include <private/qqmlabstractbinding_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmltypeloader_p.h>
#include <private/qquickrectangle_p.h>
#include <private/qv4executablecompilationunit_p.h>

#include <memory>

namespace {

// Searches the registered singletons by the URL of their source file. Without a match the result
// is an invalid type, so callers check isValid() before they use its index.
QQmlType singletonTypeFor(const QUrl &url)
{
    const QList<QQmlType> singletons = QQmlMetaType::qmlSingletonTypes();
    for (const QQmlType &type : singletons) {
        if (type.sourceUrl() == url)
            return type;
    }
    return QQmlType();
}

// An empty importId stands for an import without a qualifier. The file name is left unset, as a
// module is found by its URI and version.
QQmlJS::QmlImport moduleImport(const QString &uri, const QString &version,
                               const QString &importId = QString())
{
    QQmlJS::QmlImport import;
    import.uri = uri;
    import.version = version;
    import.importId = importId;
    return import;
}

// The counterpart of moduleImport() for a folder: URI and version stay unset, and the path may be
// relative to the importing document.
QQmlJS::QmlImport fileImport(const QString &fileName, const QString &importId = QString())
{
    QQmlJS::QmlImport import;
    import.fileName = fileName;
    import.importId = importId;
    return import;
}

// A QObject class without a registered pointer type.
class PlainObject : public QObject
{
    Q_OBJECT
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it fills
// the table for the slot that has the same name without the suffix.
class tst_Utils : public QmlFileTestCase
{
    Q_OBJECT

private slots:
    void exception();
    void stringHashCode();
    void stringHashCode16_data();
    void stringHashCode16();
    void qmlTypeToMetaType_data();
    void qmlTypeToMetaType();
    void actualAndMetaType();
    void isInstanceOf();
    void isInsideDirectory_data();
    void isInsideDirectory();
    void getErrorString();

    void ownQmlContext();
    void idSlotsInContext();
    void idSlotsOfManyIds();
    void newNamesInContext();
    void newIdsResolveAheadOfProperties_data();
    void newIdsResolveAheadOfProperties();
    void newIdsAndExistingNames();
    void unresolvedNamesFollowNewId();
    void freeNames_data();
    void freeNames();
    void shadowedIds_data();
    void shadowedIds();
    void importsOfContext();
    void addImports();
    void registerQmlDirEntry();
    void clearSingletons();
    void removeLoadedFileFromCache();
    void removeRememberedAbsence();
    void componentDefinitionObject();
    void propertyBindings();

private:
    QObject *newItem(const QString &name);
};

// Makes an item without a parent and notes it in m_created. The object name lets a test recognise
// the item when it comes back through a QML expression.
QObject *tst_Utils::newItem(const QString &name)
{
    auto *object = new QQuickItem;
    object->setObjectName(name);
    m_created.append(object);
    return object;
}

void tst_Utils::exception()
{
    // Catching by the standard base class shows that generic handlers get the message too. The
    // umlaut shows that what() holds UTF-8, as a Latin-1 text would not survive fromUtf8().
    try {
        throw hot_reload_exception(QStringLiteral("Änderung fehlgeschlagen"));
    } catch (const std::exception &e) {
        QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Änderung fehlgeschlagen"));
    }
}

void tst_Utils::stringHashCode()
{
    QCOMPARE(Utils::stringHashCode(QStringLiteral("qml/Main.qml")).toHex(),
             QByteArray("b90c7df16155d8193b2bd7ebb63bef96"));
    // A null string is hashed like an input of no bytes; it is not an error and still gives a full
    // digest.
    QCOMPARE(Utils::stringHashCode(QString()).toHex(),
             QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
}

void tst_Utils::stringHashCode16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hash");

    QTest::newRow("main") << "qml/Main.qml" << 51420;
    QTest::newRow("empty") << "" << 11102;
    // MD5 of the UTF-8 bytes: 68b88d4a74d6893e96c6edc1144ceb7a
    QTest::newRow("non-latin") << QStringLiteral("\u00dc") << 0x9c2b;
}

void tst_Utils::stringHashCode16()
{
    QFETCH(QString, text);
    QFETCH(int, hash);

    // The short hash is the digest read as eight big-endian 16-bit words, combined with XOR. For
    // "qml/Main.qml" this starts with b90c ^ 7df1 = c4fd and ends at c8dc, which is 51420. The
    // quint8 casts matter: a signed char of 0x80 or more would extend its sign over the upper
    // bits.
    const QByteArray digest = Utils::stringHashCode(text);
    int expected = 0;
    for (int i = 0; i < 16; i += 2)
        expected ^= (quint8(digest.at(i)) << 8) | quint8(digest.at(i + 1));
    // This comparison checks the number in the table against the digest, the next one checks the
    // helper. A failure thus tells whether the row or stringHashCode16() is off.
    QCOMPARE(expected, hash);
    QCOMPARE(Utils::stringHashCode16(text), hash);
}

void tst_Utils::qmlTypeToMetaType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");

    // Both spellings of the untyped property share one id.
    QTest::newRow("var") << "var" << int(QMetaType::QVariant);
    QTest::newRow("variant") << "variant" << int(QMetaType::QVariant);
    QTest::newRow("int") << "int" << int(QMetaType::Int);
    QTest::newRow("bool") << "bool" << int(QMetaType::Bool);
    QTest::newRow("real") << "real" << 6;
    QTest::newRow("string") << "string" << int(QMetaType::QString);
    QTest::newRow("url") << "url" << int(QMetaType::QUrl);
    QTest::newRow("color") << "color" << 67;
    QTest::newRow("font") << "font" << 64;
    QTest::newRow("time") << "time" << int(QMetaType::QTime);
    QTest::newRow("date") << "date" << int(QMetaType::QDate);
    QTest::newRow("datetime") << "datetime" << int(QMetaType::QDateTime);
    QTest::newRow("rect") << "rect" << int(QMetaType::QRectF);
    QTest::newRow("point") << "point" << int(QMetaType::QPointF);
    QTest::newRow("size") << "size" << int(QMetaType::QSizeF);
    QTest::newRow("vector2d") << "vector2d" << 82;
    QTest::newRow("vector3d") << "vector3d" << 83;
    QTest::newRow("vector4d") << "vector4d" << 84;
    QTest::newRow("matrix4x4") << "matrix4x4" << 81;
    QTest::newRow("quaternion") << "quaternion" << 85;
    // From here on the names have no entry of their own and share the result 39, whether they are
    // an object type such as "Item" or another word such as "double". Case counts: "int" gives
    // QMetaType::Int, "Int" ends up here.
    QTest::newRow("double") << "double" << 39;
    QTest::newRow("list") << "list" << 39;
    QTest::newRow("Item") << "Item" << 39;
    QTest::newRow("case") << "Int" << 39;
}

void tst_Utils::qmlTypeToMetaType()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(Utils::qmlTypeToMetaType(name), type);
}

void tst_Utils::actualAndMetaType()
{
    // The second number counts when the first is UserType; otherwise it is ignored, so Int with
    // 1234 stays Int.
    QCOMPARE(Utils::getActualType(QVariant::UserType, 1234), 1234);
    QCOMPARE(Utils::getActualType(QVariant::Int, 1234), int(QVariant::Int));
    QCOMPARE(Utils::getActualType(QVariant(QColor(Qt::red))), int(QMetaType::QColor));
    // A list of URLs has no built-in id. Its id is handed out at run time, which is why the
    // expected value is read from the variant and not written as a constant.
    const QVariant userValue = QVariant::fromValue(QList<QUrl>());
    QCOMPARE(Utils::getActualType(userValue), userValue.userType());

    QCOMPARE(Utils::getMetaType(QVariant(5)), int(QMetaType::Int));
    QQuickItem item;
    // The pointer type must be known to the meta type system by name; otherwise
    // QMetaType::type("QQuickItem*") would give 0 and the comparisons below would mean nothing.
    qRegisterMetaType<QQuickItem *>();
    // The variant is declared to hold a QObject pointer, yet the result follows the class of the
    // object it points to.
    QCOMPARE(Utils::getMetaType(QVariant::fromValue<QObject *>(&item)),
             QMetaType::type("QQuickItem*"));
    QCOMPARE(Utils::getMetaType(QVariant::fromValue(&item)), QMetaType::type("QQuickItem*"));
    // The pointer type of this class is not registered, so the result falls back to the plain
    // QObject pointer. A null pointer has no class to ask and takes the same way.
    PlainObject plain;
    QCOMPARE(Utils::getMetaType(QVariant::fromValue<QObject *>(&plain)),
             int(QMetaType::QObjectStar));
    QCOMPARE(Utils::getMetaType(QVariant::fromValue<QObject *>(nullptr)),
             int(QMetaType::QObjectStar));
}

void tst_Utils::isInstanceOf()
{
    // This file has to exist before Main.qml is loaded, which uses MyLoader as a type from its own
    // folder.
    QVERIFY(load("MyLoader.qml", "import QtQuick 2.15\nLoader { }\n"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    property Item plain: Loader { }\n"
                         "    property Item derived: MyLoader { }\n"
                         "    property Item rect: Rectangle { }\n"
                         "}\n");
    QVERIFY(root);
    QObject *plain = root->property("plain").value<QObject *>();
    QObject *derived = root->property("derived").value<QObject *>();
    QObject *rect = root->property("rect").value<QObject *>();

    QVERIFY(Utils::isInstanceOf(plain, QStringLiteral("QQuickLoader")));
    QVERIFY(Utils::isInstanceOf(derived, QStringLiteral("QQuickLoader")));
    // An object of a QML-defined type reports a class name of its own. Comparing just that name
    // would miss it, so the match above has to come from a base class.
    QVERIFY(QString::fromLatin1(derived->metaObject()->className()) != "QQuickLoader");
    QVERIFY(!Utils::isInstanceOf(rect, QStringLiteral("QQuickLoader")));
    QVERIFY(Utils::isInstanceOf(rect, QStringLiteral("QQuickItem")));
    // Class names are compared with case, and a null object is an instance of nothing.
    QVERIFY(!Utils::isInstanceOf(rect, QStringLiteral("qquickitem")));
    QVERIFY(!Utils::isInstanceOf(nullptr, QStringLiteral("QObject")));
}

void tst_Utils::isInsideDirectory_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<bool>("inside");

    QTest::newRow("plain") << QUrl("file:///project/qml/Main.qml") << "/project/" << true;
    QTest::newRow("outside") << QUrl("file:///sdk/qml/Main.qml") << "/project/" << false;
    // Dot segments are resolved before the folder is compared: /project/../sdk/A.qml is /sdk/A.qml
    // and lies outside, although its text starts with /project/. The next row is the reverse case.
    QTest::newRow("dot-dot out") << QUrl("file:///project/../sdk/A.qml") << "/project/" << false;
    QTest::newRow("dot-dot in") << QUrl("file:///sdk/../project/./A.qml") << "/project/" << true;
    // The URL's path is compared in decoded form, so %20 matches the blank in the folder name.
    QTest::newRow("encoded") << QUrl("file:///my%20project/A.qml") << "/my project/" << true;
    QTest::newRow("case") << QUrl("file:///Project/A.qml") << "/project/" << false;
    // The path decides and the scheme does not, so a resource URL can be inside a folder as well.
    QTest::newRow("qrc") << QUrl("qrc:/project/A.qml") << "/project/" << true;
}

void tst_Utils::isInsideDirectory()
{
    QFETCH(QUrl, url);
    QFETCH(QString, directory);
    QFETCH(bool, inside);
    QCOMPARE(Utils::isInsideDirectory(url, directory), inside);
}

void tst_Utils::getErrorString()
{
    QCOMPARE(Utils::getErrorString({}, QStringLiteral("/cache/")), QString());
    // A default-constructed error is not valid and adds no line, so a list of nothing else gives
    // an empty text.
    QCOMPARE(Utils::getErrorString({QQmlError()}, QString()), QString());

    QQmlError first;
    first.setUrl(QUrl("file:///home/u/cache/p1/qml/Main.qml"));
    first.setLine(3);
    first.setColumn(5);
    first.setDescription(QStringLiteral("Type Foo unavailable"));
    QQmlError second;
    second.setDescription(QStringLiteral("No file"));

    // The invalid error in the middle is dropped without leaving an empty line. The others keep
    // their order, and each ends with a line break, the last one included.
    const QList<QQmlError> errors = {first, QQmlError(), second};
    QCOMPARE(Utils::getErrorString(errors, QString()),
             QStringLiteral("file:///home/u/cache/p1/qml/Main.qml:3:5: Type Foo unavailable\n"
                            "<Unknown File>: No file\n"));
    QCOMPARE(Utils::getErrorString(errors, QStringLiteral("home/u/cache/p1/")),
             QStringLiteral("qml/Main.qml:3:5: Type Foo unavailable\n"
                            "<Unknown File>: No file\n"));
}

void tst_Utils::ownQmlContext()
{
    // A component from outside the project folder, used by a project document.
    QVERIFY(writeFile(m_dir->filePath("sdk/Widget.qml"),
                      "import QtQuick 2.15\nItem { Item { objectName: \"widgetChild\" } }\n"));
    // The import of ../sdk makes Widget known, so the tree mixes objects declared in a project
    // document with objects declared outside the project folder.
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "import \"../sdk\"\n"
                         "Item {\n"
                         "    Item { objectName: \"child\" }\n"
                         "    Widget { objectName: \"widget\" }\n"
                         "}\n");
    QVERIFY(root);
    QObject *child = root->findChild<QObject *>("child");
    QObject *widget = root->findChild<QObject *>("widget");
    QObject *widgetChild = root->findChild<QObject *>("widgetChild");
    QVERIFY(child && widget && widgetChild);

    const QString projectDir = m_dir->filePath("project") + QLatin1Char('/');
    QQmlContext *mainContext = qmlContext(root);

    // Objects without parent: their context.
    QCOMPARE(Utils::ownQmlContext(root, projectDir), mainContext);
    QCOMPARE(Utils::ownQmlContext(nullptr, projectDir), nullptr);
    // This object was not created by QML and has no context, which gives null just as a null
    // object does.
    QObject loose;
    QCOMPARE(Utils::ownQmlContext(&loose, projectDir), nullptr);

    // The context of the document the object belongs to.
    QCOMPARE(Utils::ownQmlContext(child, QString()), mainContext);
    // The root object of Widget.qml is described by one document and placed by another. With no
    // folder given, the answer is the document that describes it.
    QQmlContext *widgetContext = Utils::ownQmlContext(widget, QString());
    QVERIFY(widgetContext);
    QVERIFY(widgetContext != mainContext);
    QCOMPARE(widgetContext->baseUrl().fileName(), QStringLiteral("Widget.qml"));
    QCOMPARE(Utils::ownQmlContext(widgetChild, QString()), widgetContext);

    // Bounded by the project folder: the project document that declares the object.
    QCOMPARE(Utils::ownQmlContext(widget, projectDir), mainContext);
    // This item is declared in Widget.qml, which lies outside the project folder. The answer is
    // therefore project/Main.qml, the document that uses the widget.
    QCOMPARE(Utils::ownQmlContext(widgetChild, projectDir), mainContext);
    // Once the sdk folder is the bound, Widget.qml itself qualifies. The folder is passed without
    // a closing slash here, unlike projectDir, and both forms have to work.
    QCOMPARE(Utils::ownQmlContext(widget, m_dir->filePath("sdk")), widgetContext);
}

void tst_Utils::idSlotsInContext()
{
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    id: root\n"
                         "    property QtObject ref: target\n"
                         "    Item { id: target; objectName: \"target\" }\n"
                         "}\n");
    QVERIFY(root);
    QQmlContext *context = qmlContext(root);
    QQmlContextData *data = QQmlContextData::get(context);

    // Ids are kept as numbered slots plus a hash of names. The loop goes from slot to name, and
    // the sort keeps the test independent of the order in which slots were given out.
    QStringList ids;
    for (int i = 0; i < data->idValueCount; ++i)
        ids << QmlContexts::findId(data->propertyNames(), i);
    ids.sort();
    QCOMPARE(ids, QStringList({"root", "target"}));
    // A slot number that is not in use gives a null string instead of some other id.
    QVERIFY(QmlContexts::findId(data->propertyNames(), 99).isNull());

    // An existing id now names another object; bindings that use it follow.
    auto *replacement = new QQuickItem;
    replacement->setObjectName("replacement");
    m_created.append(replacement);
    // The last argument lists contexts to pass over; it is empty here, so the search starts in the
    // given context.
    Utils::addObjectToContext(replacement, QStringLiteral("target"), context, {});
    QCOMPARE(context->contextProperty("target").value<QObject *>(), replacement);
    // Nothing re-evaluates the binding by hand: filling the slot has to notify those who use the
    // id.
    QCOMPARE(root->property("ref").value<QObject *>(), replacement);
    // An object named by an id must not be deleted by the JavaScript garbage collector while C++
    // code still holds it.
    QCOMPARE(QQmlEngine::objectOwnership(replacement), QQmlEngine::CppOwnership);
    // The name has to stay within its document; as a property of the root context it would be
    // visible to the engine's other documents too.
    QVERIFY(!m_engine->rootContext()->contextProperty("target").isValid());

    // From a child context, the id slot is found in the parent.
    QQmlContext childContext(context);
    Utils::addObjectToContext(root, QStringLiteral("target"), &childContext, {});
    QCOMPARE(context->contextProperty("target").value<QObject *>(), root);

    // A null object clears the name; an empty name does nothing.
    Utils::addObjectToContext(nullptr, QStringLiteral("target"), context, {});
    // The slot stays and holds null, so the binding reads null and does not fail on an unknown
    // name.
    QCOMPARE(root->property("ref").value<QObject *>(), nullptr);
    Utils::addObjectToContext(root, QString(), context, {});
    QCOMPARE(root->property("ref").value<QObject *>(), nullptr);
}

void tst_Utils::idSlotsOfManyIds()
{
    // Enough ids that the context's name hash grows and wraps around.
    QString text = QStringLiteral("import QtQuick 2.15\nItem {\n    id: root\n"
                                  "    property QtObject first: i0\n"
                                  "    property QtObject last: i299\n");
    for (int i = 0; i < 300; ++i)
        text += QStringLiteral("    Item { id: i%1; objectName: \"i%1\" }\n").arg(i);
    QObject *root = load("Main.qml", (text + QStringLiteral("}\n")).toUtf8());
    QVERIFY(root);
    QQmlContext *context = qmlContext(root);
    // The 300 generated items and the root make 301 ids.
    QCOMPARE(QQmlContextData::get(context)->idValueCount, 301);

    // Each id names its own slot: swapping two objects' ids reaches both bindings.
    QObject *i0 = root->findChild<QObject *>("i0");
    QObject *i299 = root->findChild<QObject *>("i299");
    // After this first call the object i299 sits in two slots. The second call overwrites the slot
    // i299 and completes the swap, so the names are compared after both calls. The two pointers
    // were fetched beforehand, and their object names do not change.
    Utils::addObjectToContext(i299, QStringLiteral("i0"), context, {});
    Utils::addObjectToContext(i0, QStringLiteral("i299"), context, {});
    QCOMPARE(root->property("first").value<QObject *>(), i299);
    QCOMPARE(root->property("last").value<QObject *>(), i0);
    QCOMPARE(context->nameForObject(i299), QStringLiteral("i0"));
    QCOMPARE(context->nameForObject(root->findChild<QObject *>("i150")), QStringLiteral("i150"));

    // A name that is no id of the context (a property of its object) takes no slot.
    Utils::addObjectToContext(i0, QStringLiteral("first"), context, {});
    // The object is still listed under the id it got in the swap. The new name became a property
    // of the root context, as the next line shows.
    QCOMPARE(context->nameForObject(i0), QStringLiteral("i299"));
    QCOMPARE(m_engine->rootContext()->contextProperty("first").value<QObject *>(), i0);
}

void tst_Utils::newNamesInContext()
{
    // Widget.qml does not define "fresh" itself. Its binding first finds the property of that name
    // in Main.qml, which is null, so the test can tell when a nearer name takes over.
    QVERIFY(writeFile(m_dir->filePath("Widget.qml"),
                      "import QtQuick 2.15\n"
                      "Item { property QtObject seen: fresh; property QtObject other: null }\n"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Item {\n"
                         "    property var fresh: null\n"
                         "    Widget { objectName: \"widget\" }\n"
                         "}\n");
    QVERIFY(root);
    QObject *widget = root->findChild<QObject *>("widget");
    QVERIFY(widget);
    QQmlContext *mainContext = qmlContext(root);
    QQmlContext *widgetContext = Utils::ownQmlContext(widget, QString());
    // The cases below depend on this flag: the widget's context was made by the engine, not by a
    // caller with a context object of its own.
    QVERIFY(QQmlContextData::get(widgetContext)->isInternal);

    // The document's own context belongs to the top object: the name goes to the root context.
    auto *first = new QObject;
    Utils::addObjectToContext(first, QStringLiteral("topName"), mainContext, {});
    QCOMPARE(m_engine->rootContext()->contextProperty("topName").value<QObject *>(), first);
    // The outcome differs from an object placed in an id slot, which ends up with CppOwnership in
    // idSlotsInContext().
    QCOMPARE(QQmlEngine::objectOwnership(first), QQmlEngine::JavaScriptOwnership);
    m_created.append(first);

    // An internal context of a component instance gets a context of its own above it.
    auto *second = new QObject;
    m_created.append(second);
    Utils::addObjectToContext(second, QStringLiteral("fresh"), widgetContext, {});
    QCOMPARE(widgetContext->contextProperty("fresh").value<QObject *>(), second);
    QCOMPARE(widget->property("seen").value<QObject *>(), second);
    // The new context sits between the widget's context and the document's context. The widget
    // finds the name on its way up, while the document above does not see it.
    QQmlContext *holder = widgetContext->parentContext();
    QVERIFY(holder != mainContext);
    QCOMPARE(holder->parentContext(), mainContext);
    // As a child of the root object, the added context is deleted together with the document's
    // object tree.
    QCOMPARE(holder->parent(), root);
    QVERIFY(!m_engine->rootContext()->contextProperty("fresh").isValid());
    // The document's own property "fresh" keeps its value: the name is hidden from the widget's
    // point of view, not overwritten.
    QCOMPARE(root->property("fresh").value<QObject *>(), nullptr);

    // Skipped contexts pass the name on to their parents.
    auto *third = new QObject;
    m_created.append(third);
    // With the widget's context passed over, the search goes on with its parent. That is the
    // context added for "fresh", which takes this name as well.
    Utils::addObjectToContext(third, QStringLiteral("skippedName"), widgetContext,
                              {QPointer<QQmlContext>(widgetContext)});
    QCOMPARE(holder->contextProperty("skippedName").value<QObject *>(), third);
}

void tst_Utils::newIdsResolveAheadOfProperties_data()
{
    QTest::addColumn<int>("compiledIds");
    QTest::addColumn<int>("newIds");

    // The rows vary how many ids the compiled document has and how many are added, so that both
    // small and large name tables have to take in a few or many new names.
    QTest::newRow("one id, one new") << 1 << 1;
    QTest::newRow("one id, the table grows") << 1 << 40;
    QTest::newRow("many ids, a few new") << 300 << 3;
    QTest::newRow("many ids, many new") << 300 << 300;
}

void tst_Utils::newIdsResolveAheadOfProperties()
{
    QFETCH(int, compiledIds);
    QFETCH(int, newIds);

    // The sum uses the first and the last compiled id; with one compiled id both are i0. The
    // condition guards against a null id, whose width could not be read.
    QString text = QStringLiteral("import QtQuick 2.15\nItem {\n    id: root\n"
                                  "    property QtObject first: i0\n"
                                  "    property real sum: i0.width + (i%1 ? i%1.width : 0)\n")
                           .arg(compiledIds - 1);
    for (int i = 0; i < compiledIds; ++i)
        text += QStringLiteral("    Item { id: i%1; objectName: \"i%1\"; width: 1 }\n").arg(i);
    QObject *root = load("Main.qml", (text + QStringLiteral("}\n")).toUtf8());
    QVERIFY(root);
    QQmlContext *context = qmlContext(root);
    QQmlContextData *data = QQmlContextData::get(context);
    const int before = data->idValueCount;

    // x is a property of every item; as an id it is found ahead of the scope object's x.
    QStringList names {QStringLiteral("x")};
    for (int i = 1; i < newIds; ++i)
        names << QStringLiteral("n%1").arg(i);
    QList<QObject *> objects;
    for (const QString &name : qAsConst(names)) {
        // Declaring comes before assigning. It appends a slot, and addObjectToContext() then finds
        // the name as an existing id and fills that slot. Without the declaration, a new name in a
        // document's context would go to the root context, as newNamesInContext() shows.
        ContextIdTable::declare(context, name, {});
        // A new id takes the last slot. Code compiled earlier refers to ids by slot number, so the
        // existing numbers must not move.
        QCOMPARE(ContextIdTable::slot(context, name), data->idValueCount - 1);
        objects << newItem(name);
        Utils::addObjectToContext(objects.last(), name, context, {});
    }
    QCOMPARE(data->idValueCount, before + newIds);
    // The lookup runs in both directions once the additions are done, as a table that grew on the
    // way could have lost an earlier name.
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(context->contextProperty(names.at(i)).value<QObject *>(), objects.at(i));
        QCOMPARE(context->nameForObject(objects.at(i)), names.at(i));
    }
    // The scope object i0 has a numeric x, and a number has no objectName. The text "x" can
    // therefore come just from the item named by the id.
    QQmlExpression expression(context, root->findChild<QObject *>("i0"), "x.objectName");
    QCOMPARE(expression.evaluate().toString(), QStringLiteral("x"));

    // The compiled ids kept their objects, and bindings that use them still follow them.
    QObject *last = root->findChild<QObject *>(QStringLiteral("i%1").arg(compiledIds - 1));
    QCOMPARE(context->contextProperty(last->objectName()).value<QObject *>(), last);
    auto *other = qobject_cast<QQuickItem *>(newItem(QStringLiteral("other")));
    other->setWidth(5);
    Utils::addObjectToContext(other, QStringLiteral("i0"), context, {});
    QCOMPARE(root->property("first").value<QObject *>(), other);
    // The replacement is 5 wide. With one compiled id it counts twice, 5 + 5 = 10; with 300 it is
    // added to the last item, 5 + 1 = 6.
    QCOMPARE(root->property("sum").toReal(), compiledIds == 1 ? 10.0 : 6.0);
    // The binding must have moved its dependency to the new object's width, beyond reading it
    // once: 7 + 7 = 14, or 7 + 1 = 8.
    other->setWidth(7);
    QCOMPARE(root->property("sum").toReal(), compiledIds == 1 ? 14.0 : 8.0);
}

void tst_Utils::newIdsAndExistingNames()
{
    QObject *root
            = load("Main.qml", "import QtQuick 2.15\nItem { id: root\n    Item { id: inner } }\n");
    QVERIFY(root);
    QQmlContext *context = qmlContext(root);
    QQmlContextData *data = QQmlContextData::get(context);
    QCOMPARE(data->idValueCount, 2);

    // An id the document has, or an empty name, takes no new slot.
    ContextIdTable::declare(context, QStringLiteral("inner"), {});
    ContextIdTable::declare(context, QString(), {});
    QCOMPARE(data->idValueCount, 2);

    // Nor does a context of one's own: its names are context properties.
    QQmlContext own(context);
    ContextIdTable::declare(&own, QStringLiteral("fresh"), {});
    QCOMPARE(data->idValueCount, 2);
    QCOMPARE(ContextIdTable::slot(&own, QStringLiteral("fresh")), -1);

    // From a child context, the id the parent has is found there; a skipped context passes a
    // new name on to the document's context.
    ContextIdTable::declare(&own, QStringLiteral("inner"), {});
    QCOMPARE(data->idValueCount, 2);
    ContextIdTable::declare(&own, QStringLiteral("fresh"), {QPointer<QQmlContext>(&own)});
    QCOMPARE(data->idValueCount, 3);
    // Slots count from 0, so the third id of the document is slot 2.
    QCOMPARE(ContextIdTable::slot(context, QStringLiteral("fresh")), 2);
    // A declared id without an object reads as null until addObjectToContext() fills it.
    QCOMPARE(context->contextProperty(QStringLiteral("fresh")).value<QObject *>(), nullptr);
}

void tst_Utils::unresolvedNamesFollowNewId()
{
    // The warning has to be announced before loading, as the binding runs for the first time then
    // and does not find the name. Qt Test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("later is not defined"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\nItem {\n    id: root\n"
                         "    property QtObject seen: later\n"
                         "    Item { objectName: \"child\" } }\n");
    QVERIFY(root);
    QObject *child = root->findChild<QObject *>("child");
    QQmlContext *context = qmlContext(root);

    ContextIdTable::declare(context, QStringLiteral("later"), {});
    QCOMPARE(root->property("seen").value<QObject *>(), nullptr);
    // The binding was compiled and evaluated when the name did not exist. It still has to react to
    // the new id, although its first evaluation ended in an error.
    Utils::addObjectToContext(child, QStringLiteral("later"), context, {});
    QCOMPARE(root->property("seen").value<QObject *>(), child);
    Utils::addObjectToContext(nullptr, QStringLiteral("later"), context, {});
    QCOMPARE(root->property("seen").value<QObject *>(), nullptr);
}

void tst_Utils::freeNames_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("names");

    // The expected names are in sorted order, in which "$" comes before the letters. Digits, "_"
    // and "$" belong to a name, so b_2 and $c stay whole.
    QTest::newRow("expression") << "a.width + b_2 * $c" << QStringList {"$c", "a", "b_2"};
    QTest::newRow("members left out") << "root.input.length" << QStringList {"root"};
    // The result is wider than the truly free names: keywords and the local variable v are in it
    // too. Callers have to accept such extra names. A repeated name like v appears once.
    QTest::newRow("block") << "{ var v = f(x); return v }"
                           << QStringList {"f", "return", "v", "var", "x"};
    QTest::newRow("no code") << "" << QStringList();
}

void tst_Utils::freeNames()
{
    QFETCH(QString, code);
    QFETCH(QStringList, names);

    // The names come as a set without a fixed order, so they are sorted before the comparison.
    QStringList found = ContextIdTable::freeNames(code).values();
    found.sort();
    QCOMPARE(found, names);
}

void tst_Utils::shadowedIds_data()
{
    QTest::addColumn<QStringList>("code");
    QTest::addColumn<QString>("shadowed");

    // The document has the ids root, radius, box and mapToItem. An id is reported when the code
    // uses it and one of the given objects has a member of the same name; here it is the
    // rectangle's radius.
    QTest::newRow("id named like a property") << QStringList {"radius.width + 1"} << "radius";
    // Methods hide an id just as properties do. The empty first entry shows that the search goes
    // on to the later pieces of code.
    QTest::newRow("id named like a method") << QStringList {"", "{ mapToItem.x }"} << "mapToItem";
    QTest::newRow("id that no object has") << QStringList {"box.width * 2"} << "";
    // After a dot, radius is looked up in box, so the id of the same name is not meant. An empty
    // expected name stands for no shadowed id.
    QTest::newRow("member access is no id") << QStringList {"box.radius"} << "";
    // Both names are properties of the items, but the document has no such ids, so there is
    // nothing to hide.
    QTest::newRow("property that is no id") << QStringList {"width + opacity"} << "";
    QTest::newRow("no code") << QStringList() << "";
}

void tst_Utils::shadowedIds()
{
    QFETCH(QStringList, code);
    QFETCH(QString, shadowed);

    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\nItem {\n    id: root\n"
                         "    Item { id: radius }\n    Item { id: box }\n"
                         "    Item { id: mapToItem } }\n");
    QVERIFY(root);
    auto *rectangle = new QQuickRectangle;
    m_created.append(rectangle);
    // The ids are in the parent of this context, so the check has to look further up than the
    // context it is given.
    QQmlContext child(qmlContext(root));
    // The null entry must be skipped. The plain item has mapToItem but no radius, which it takes
    // the rectangle to provide.
    QCOMPARE(ContextIdTable::shadowedId(&child, code, {nullptr, newItem("item"), rectangle}),
             shadowed);
}

void tst_Utils::importsOfContext()
{
    QVERIFY(writeFile(m_dir->filePath("parts/Part.qml"), "import QtQuick 2.15\nItem { }\n"));
    QObject *root = load("Main.qml",
                         "import QtQuick 2.12\n"
                         "import QtQuick.Window 2.2 as W\n"
                         "import \"parts\" as P\n"
                         "Item { }\n");
    QVERIFY(root);
    QQmlContext *context = qmlContext(root);

    // A module import counts as present when the major version is the same and the minor version
    // is no higher than the imported one. Imported is 2.12, so 2.12, 2.0 and a bare 2 match, while
    // 2.13 and 1.0 do not.
    QVERIFY(Utils::qmlImportExists(context, moduleImport("QtQuick", "2.12")));
    QVERIFY(Utils::qmlImportExists(context, moduleImport("QtQuick", "2.0")));
    QVERIFY(Utils::qmlImportExists(context, moduleImport("QtQuick", "2")));
    QVERIFY(!Utils::qmlImportExists(context, moduleImport("QtQuick", "2.13")));
    QVERIFY(!Utils::qmlImportExists(context, moduleImport("QtQuick", "1.0")));
    // The qualifier is part of the identity of an import. QtQuick came in without one, so asking
    // for it as Q fails; further down, QtQuick.Window fails without its W.
    QVERIFY(!Utils::qmlImportExists(context, moduleImport("QtQuick", "2.12", "Q")));
    QVERIFY(Utils::qmlImportExists(context, moduleImport("QtQuick.Window", "2.2", "W")));
    QVERIFY(!Utils::qmlImportExists(context, moduleImport("QtQuick.Window", "2.2")));
    QVERIFY(!Utils::qmlImportExists(context, moduleImport("QtQuick.Layouts", "1.0")));
    QVERIFY(Utils::qmlImportExists(context, fileImport("parts", "P")));
    // Paths are cleaned before they are compared, so a detour through the parent folder still
    // names the same import.
    QVERIFY(Utils::qmlImportExists(context, fileImport("./parts/../parts", "P")));
    QVERIFY(!Utils::qmlImportExists(context, fileImport("parts")));
    QVERIFY(!Utils::qmlImportExists(context, fileImport("other", "P")));
    QVERIFY(!Utils::qmlImportExists(nullptr, moduleImport("QtQuick", "2.12")));

    QQmlContextData *data = QQmlContextData::get(context);
    QVERIFY(data->imports);
}

void tst_Utils::addImports()
{
    QVERIFY(writeFile(m_dir->filePath("parts/Part.qml"),
                      "import QtQuick 2.15\nItem { property int marker: 7 }\n"));
    QObject *root = load("Main.qml", "import QtQuick 2.15\nItem { }\n");
    QVERIFY(root);
    QQmlContext *context = qmlContext(root);

    const QQmlJS::QmlImport window = moduleImport("QtQuick.Window", "2.15", "W");
    // Makes sure the later success comes from addQmlImport() and not from an import that was there
    // already.
    QVERIFY(!Utils::qmlImportExists(context, window));
    QList<QQmlError> errors;
    QVERIFY(Utils::addQmlImport(context, window, &errors));
    QVERIFY2(errors.isEmpty(), qPrintable(Utils::getErrorString(errors, QString())));
    QVERIFY(Utils::qmlImportExists(context, window));

    // The qualifier resolves in new expressions of the context.
    QQmlExpression expression(context, root, QStringLiteral("W.Window.FullScreen"));
    QCOMPARE(expression.evaluate().toInt(), 5);
    QVERIFY(!expression.hasError());

    const QQmlJS::QmlImport parts = fileImport("parts", "P");
    QVERIFY(!Utils::qmlImportExists(context, parts));
    QVERIFY(Utils::addQmlImport(context, parts, &errors));
    QVERIFY(Utils::qmlImportExists(context, parts));

    QList<QQmlError> failures;
    // A module that cannot be found gives false and at least one error. The separate list keeps
    // this expected failure apart from the errors of the imports that should succeed.
    QVERIFY(!Utils::addQmlImport(context, moduleImport("No.Such.Module", "1.0"), &failures));
    QVERIFY(!failures.isEmpty());
}

void tst_Utils::registerQmlDirEntry()
{
    const QString path = m_dir->filePath("RegTheme.qml");
    QVERIFY(writeFile(path, "pragma Singleton\nimport QtQml 2.15\nQtObject { }\n"));
    const QUrl url = QUrl::fromLocalFile(path);
    // The type must be unknown at first, otherwise the checks below could pass without any
    // registration.
    QVERIFY(!QQmlMetaType::qmlType(url).isValid());

    QVERIFY(QmlEngineAccess::registerQmlDirEntry(true, path, 1, 0, QStringLiteral("RegTheme")));
    const QQmlType singleton = QQmlMetaType::qmlType(url);
    QVERIFY(singleton.isValid());
    QVERIFY(singleton.isCompositeSingleton());
    QCOMPARE(singleton.elementName(), QStringLiteral("RegTheme"));

    // Same kind again: nothing new.
    QVERIFY(QmlEngineAccess::registerQmlDirEntry(true, path, 1, 0, QStringLiteral("RegTheme")));
    // The same index means the same registered type: repeating the call succeeds without adding a
    // second entry for the file.
    QCOMPARE(QQmlMetaType::qmlType(url).index(), singleton.index());

    // The other kind replaces the registration.
    QVERIFY(QmlEngineAccess::registerQmlDirEntry(false, path, 1, 0, QStringLiteral("RegTheme")));
    const QQmlType plain = QQmlMetaType::qmlType(url);
    // The lookup by URL must now lead to the new plain type and no longer to the singleton
    // registered before.
    QVERIFY(plain.isValid());
    QVERIFY(!plain.isCompositeSingleton());

    // An invalid type name cannot be registered.
    const QString other = m_dir->filePath("lower.qml");
    QVERIFY(writeFile(other, "import QtQml 2.15\nQtObject { }\n"));
    // A QML type name has to start with a capital letter, so registering "lower" fails with two
    // warnings. Both are announced before the call, since an unexpected or a missing one would
    // show in the test result.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("Could not register singleton QML type.*lower"));
    QVERIFY(!QmlEngineAccess::registerQmlDirEntry(false, other, 1, 0, QStringLiteral("lower")));
}

void tst_Utils::clearSingletons()
{
    // The qmldir entry makes Theme a singleton that Main.qml finds in its own folder without an
    // import.
    QVERIFY(writeFile(m_dir->filePath("project/qmldir"), "singleton Theme 1.0 Theme.qml\n"));
    const QString themePath = m_dir->filePath("project/Theme.qml");
    QVERIFY(writeFile(themePath,
                      "pragma Singleton\nimport QtQml 2.15\nQtObject { property string tone: "
                      "\"blue\" }\n"));
    // Reading a property of a singleton creates its instance, so after loading there is one from a
    // project file, one from a resource and one from C++ code.
    QObject *root = load("project/Main.qml",
                         "import QtQuick 2.15\n"
                         "import TestSdk 1.0\n"
                         "Item {\n"
                         "    property string tone: Theme.tone\n"
                         "    property string sdkTone: SdkTheme.tone\n"
                         "    property string nativeName: NativeSingleton.objectName\n"
                         "}\n");
    QVERIFY(root);
    QCOMPARE(root->property("tone").toString(), QStringLiteral("blue"));
    QCOMPARE(root->property("sdkTone").toString(), QStringLiteral("green"));
    QCOMPARE(root->property("nativeName").toString(), QStringLiteral("native"));

    // Loading Main.qml registered the Theme type, so it can be looked up from here on.
    const QQmlType themeType = singletonTypeFor(QUrl::fromLocalFile(themePath));
    const QQmlType sdkType = singletonTypeFor(QUrl("qrc:/sdk/SdkTheme.qml"));
    QVERIFY(themeType.isValid());
    QVERIFY(sdkType.isValid());
    // A QPointer turns null when its object is deleted, which is how the test sees which instances
    // were cleared.
    QPointer<QObject> theme = m_engine->singletonInstance<QObject *>(themeType.index());
    QPointer<QObject> sdkTheme = m_engine->singletonInstance<QObject *>(sdkType.index());
    // The C++ singleton has no source file to search by, so it is looked up by module, version and
    // name.
    const int nativeId = qmlTypeId("TestSdk", 1, 0, "NativeSingleton");
    QPointer<QObject> native = m_engine->singletonInstance<QObject *>(nativeId);
    QVERIFY(theme && sdkTheme && native);

    // Resource singletons survive unless asked for; native singletons always do.
    QmlEngineAccess::clearQmlSingletons(m_engine.get(), false);
    QVERIFY(!theme);
    QVERIFY(sdkTheme);
    QVERIFY(native);

    // The next use creates the instance again, from the file as it is now.
    QVERIFY(writeFile(themePath,
                      "pragma Singleton\nimport QtQml 2.15\nQtObject { property string tone: "
                      "\"red\" }\n"));
    // Clearing the instance does not drop the compiled file. Without this call the loader would
    // build the next instance from its cache, and the tone would still be "blue".
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(), QUrl::fromLocalFile(themePath)));
    // The type index from before is used again: clearing removes the instance and leaves the type
    // registered.
    theme = m_engine->singletonInstance<QObject *>(themeType.index());
    QVERIFY(theme);
    QCOMPARE(theme->property("tone").toString(), QStringLiteral("red"));

    QmlEngineAccess::clearQmlSingletons(m_engine.get(), true);
    QVERIFY(!theme);
    QVERIFY(!sdkTheme);
    QVERIFY(native);
    QmlEngineAccess::clearQmlSingletons(nullptr, true);
}

void tst_Utils::removeLoadedFileFromCache()
{
    const QString path = m_dir->filePath("Value.qml");
    QVERIFY(writeFile(path, "import QtQml 2.15\nQtObject { property int value: 1 }\n"));
    const QUrl url = QUrl::fromLocalFile(path);
    QQmlTypeLoader &loader = QQmlEnginePrivate::get(m_engine.get())->typeLoader;

    // Each call makes a new component, so the value depends on what the loader has for the URL and
    // not on an earlier component. -1 stands for a file that could not be created.
    auto valueOf = [this, &url]() {
        QQmlComponent component(m_engine.get(), url);
        std::unique_ptr<QObject> object(component.create());
        return object ? object->property("value").toInt() : -1;
    };
    QCOMPARE(valueOf(), 1);
    QVERIFY(loader.isTypeLoaded(url));

    // The loader keeps serving the compiled file until it is removed from its cache.
    QVERIFY(writeFile(path, "import QtQml 2.15\nQtObject { property int value: 2 }\n"));
    QCOMPARE(valueOf(), 1);

    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(), url));
    QVERIFY(!loader.isTypeLoaded(url));
    // Creating the component again compiles the file as it is now and puts it back into the cache,
    // as the next check confirms.
    QCOMPARE(valueOf(), 2);
    QVERIFY(loader.isTypeLoaded(url));

    // Nothing to forget for a file that neither is loaded nor was asked for.
    QVERIFY(!QmlEngineAccess::removeFileFromCache(m_engine.get(),
                                        QUrl::fromLocalFile(m_dir->filePath("Missing.qml"))));
    // A missing engine is reported as nothing removed.
    QVERIFY(!QmlEngineAccess::removeFileFromCache(nullptr, url));
}

void tst_Utils::removeRememberedAbsence()
{
    const QString mainPath = m_dir->filePath("app/Main.qml");
    const QString laterPath = m_dir->filePath("app/Later.qml");
    const QUrl mainUrl = QUrl::fromLocalFile(mainPath);
    const QUrl laterUrl = QUrl::fromLocalFile(laterPath);
    QVERIFY(writeFile(mainPath, "import QtQuick 2.15\nItem { Later { } }\n"));

    auto loadMain = [this, &mainUrl]() {
        QQmlComponent component(m_engine.get(), mainUrl);
        std::unique_ptr<QObject> object(component.create());
        return object != nullptr;
    };
    // Main.qml uses a type whose file is not there yet. This attempt leaves two things behind in
    // the loader: the failed document and the knowledge that Later.qml is missing.
    QVERIFY(!loadMain());

    // The file appears, but the loader remembers that it did not exist.
    QVERIFY(writeFile(laterPath, "import QtQuick 2.15\nItem { }\n"));
    // Forgetting just the failed document is not enough. It is compiled again, but Later.qml still
    // counts as missing.
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(), mainUrl));
    QVERIFY(!loadMain());

    // A remembered absence counts as something to remove, so the result is true although Later.qml
    // was not loaded. Main.qml has to be removed again too, because the attempt before failed and
    // was kept as well.
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(), laterUrl));
    QVERIFY(QmlEngineAccess::removeFileFromCache(m_engine.get(), mainUrl));
    QVERIFY(loadMain());
}

void tst_Utils::componentDefinitionObject()
{
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Text {\n"
                         "    property Component inner: Component { Rectangle { } }\n"
                         "}\n");
    QVERIFY(root);
    // Gives the type name that the component's definition starts with. The compiled object holds
    // an index, which has to be resolved in the string table of the same compilation unit. An
    // empty text means there is no definition.
    auto typeName = [](QQmlComponent *component) {
        const QV4::CompiledData::Object *object = CompiledUnits::getComponentDefinitionObject(component);
        if (!object)
            return QString();
        return QQmlComponentPrivate::get(component)->compilationUnit->stringAt(
                int(object->inheritedTypeNameIndex));
    };

    QQmlComponent whole(m_engine.get(), QUrl::fromLocalFile(m_dir->filePath("Main.qml")));
    QCOMPARE(typeName(&whole), QStringLiteral("Text"));
    // The inner component is part of Main.qml, so its definition must be the object inside it and
    // not the root object of the document, which would give "Text".
    QCOMPARE(typeName(root->property("inner").value<QQmlComponent *>()),
             QStringLiteral("Rectangle"));
    QVERIFY(!CompiledUnits::getComponentDefinitionObject(nullptr));
    // A component that has not been given a document has no compiled data, and the helper must
    // give null instead of reaching into it.
    QQmlComponent notLoaded(m_engine.get());
    QVERIFY(!CompiledUnits::getComponentDefinitionObject(&notLoaded));
}

void tst_Utils::propertyBindings()
{
    QObject *root = load("Main.qml",
                         "import QtQuick 2.15\n"
                         "Text {\n"
                         "    width: 10\n"
                         "    property int twice: width * 2\n"
                         "    font.pixelSize: width + 1\n"
                         "}\n");
    QVERIFY(root);
    const QQmlProperty twice(root, "twice");
    QQmlAbstractBinding *binding = Utils::getPropertyBinding(twice);
    QVERIFY(binding);
    // The binding belongs to font.pixelSize, yet asking for the group property "font" finds it.
    // The width has a constant value and therefore no binding.
    QVERIFY(Utils::getPropertyBinding(QQmlProperty(root, "font")));
    QVERIFY(!Utils::getPropertyBinding(QQmlProperty(root, "width")));
    try {
        // An invalid property has no object to ask. This is reported by an exception, so callers
        // can tell it from a property without a binding, which gives null.
        Utils::getPropertyBinding(QQmlProperty());
        QFAIL("no exception");
    } catch (const hot_reload_exception &e) {
        QCOMPARE(QByteArray(e.what()),
                 QByteArray("Could not get property binding, object is null."));
    }

    // A binding taken off its property is put back, evaluated at once and live again.
    const QQmlAbstractBinding::Ptr held(binding);
    // The counted reference taken above keeps the binding alive; without it, removing the binding
    // from the property could delete it before it is put back.
    QQmlPropertyPrivate::removeBinding(twice);
    QVERIFY(!Utils::getPropertyBinding(twice));
    root->setProperty("width", 20);
    // 20 is the old result of 10 * 2. A live binding would have given 40 for the new width.
    QCOMPARE(root->property("twice").toInt(), 20);

    Utils::addPropertyBinding(twice, held.data());
    QCOMPARE(Utils::getPropertyBinding(twice), held.data());
    // The width changed while the binding was off, so it has to be evaluated when it is put back:
    // 20 * 2 = 40. The next change to 30 gives 60 and shows that it listens again.
    QCOMPARE(root->property("twice").toInt(), 40);
    root->setProperty("width", 30);
    QCOMPARE(root->property("twice").toInt(), 60);
}

// Replaces the usual Qt Test macro, as the TestSdk module must be registered before a document
// imports it. The application object comes first because the tests create Qt Quick items.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    qmlRegisterSingletonType(QUrl("qrc:/sdk/SdkTheme.qml"), "TestSdk", 1, 0, "SdkTheme");
    // The function runs when the singleton is first needed in an engine. The object name it sets
    // is what the nativeName property in clearSingletons() reads.
    qmlRegisterSingletonType<QObject>("TestSdk", 1, 0, "NativeSingleton",
                                      [](QQmlEngine *, QJSEngine *) -> QObject * {
                                          auto *object = new QObject;
                                          object->setObjectName(QStringLiteral("native"));
                                          return object;
                                      });
    tst_Utils test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_utils.moc"
