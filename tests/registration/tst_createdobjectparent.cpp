/*
 * Builds a small QML document for each data row, has it call createObject() with a chosen parent,
 * and checks both the parent the new object got and whether the scene warning was logged. init()
 * gives each row a fresh engine and application and then installs a message handler, which
 * cleanup() takes out again. The handler and the test share one list of warnings, guarded by a
 * mutex and emptied just before the creation under test.
 */
#include <sdkengine.h>
#include <zentoapplication.h>

#include <QtCore/qmutex.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

#include <memory>

// Objects that QML creates with Component.createObject(parent) on the SDK's engine once Qt 3D's
// types are in use (a scene with a Scene3D): the non-visual ones belong to their parent without
// a word, while a visual item given a parent outside the scene is still reported.
class tst_CreatedObjectParent : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void createdWithParent_data();
    void createdWithParent();

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
};

namespace {

QMutex messagesLock;
QStringList messages;
QtMessageHandler previousHandler = nullptr;

// Qt may call a message handler from any thread, so the list is changed under the lock. Messages
// of every type are passed on afterwards, with the lock already released, so the test log stays
// complete.
void collectMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg) {
        QMutexLocker locker(&messagesLock);
        messages.append(message);
    }
    previousHandler(type, context, message);
}

// Compared with whole messages, not searched for inside them, so it has to match Qt's wording to
// the last full stop.
const char NotPlaced[] = "QQmlComponent: Created graphical object was not placed in the graphics "
                         "scene.";

} // namespace

void tst_CreatedObjectParent::init()
{
    m_engine = std::make_unique<QQmlEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
    previousHandler = qInstallMessageHandler(collectMessages);
    QMutexLocker locker(&messagesLock);
    messages.clear();
}

void tst_CreatedObjectParent::cleanup()
{
    // The handler goes first, so warnings from the teardown are not collected. The engine is then
    // destroyed before the application; left to the members' own destruction, the order would be
    // the other way round.
    qInstallMessageHandler(previousHandler);
    m_engine.reset();
    m_application.reset();
}

void tst_CreatedObjectParent::createdWithParent_data()
{
    QTest::addColumn<QString>("created");
    // The name of a property of the test document's root. It serves twice: as the argument of
    // createObject() in the QML text and as the property read back to find the expected parent.
    QTest::addColumn<QString>("parent");
    QTest::addColumn<bool>("warned");
    QTest::addColumn<bool>("parented");

    // What the SDK's own components create: style objects in the theme, menu items in a menu,
    // plugin parameters in a map item.
    QTest::newRow("object in an object") << "QtObject {}"
                                         << "holder" << false << true;
    QTest::newRow("object in an item") << "QtObject {}"
                                       << "item" << false << true;
    QTest::newRow("timer in an item") << "Timer {}"
                                      << "item" << false << true;
    QTest::newRow("item in an item") << "Item {}"
                                     << "item" << false << true;
    QTest::newRow("pointer handler in an item") << "TapHandler {}"
                                                << "item" << false << true;
    QTest::newRow("3D node in a 3D node") << "Entity {}"
                                          << "entity" << false << true;
    // A visual item or a 3D node whose parent cannot show it is left outside its scene.
    QTest::newRow("item in an object") << "Item {}"
                                       << "holder" << true << true;
    // Warned and parented together: the object still gets its QObject parent although it is in no
    // scene.
    QTest::newRow("3D node in an item") << "Entity {}"
                                        << "item" << true << true;
}

void tst_CreatedObjectParent::createdWithParent()
{
    QFETCH(QString, created);
    QFETCH(QString, parent);
    QFETCH(bool, warned);
    QFETCH(bool, parented);

    QQmlComponent component(m_engine.get());
    // For "timer in an item" the template becomes "Component { Timer {} }" and
    // "made.createObject(item)". The Scene3D is there to bring Qt 3D's types into use.
    component.setData(QStringLiteral("import QtQuick 2.12\n"
                                     "import Qt3D.Core 2.12\n"
                                     "import Zento 3.0\n"
                                     "Item {\n"
                                     "    property QtObject holder: QtObject {}\n"
                                     "    property Item item: Item {}\n"
                                     "    property QtObject entity: Entity {}\n"
                                     "    property Component made: Component { %1 }\n"
                                     "    function make() { return made.createObject(%2) }\n"
                                     "    Scene3D { width: 10; height: 10 }\n"
                                     "}\n")
                              .arg(created, parent)
                              .toUtf8(),
                      QUrl(QStringLiteral("file:///created.qml")));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    {
        // Drops whatever loading the document logged. The lock must end with this block: the
        // handler takes the same non-recursive mutex, so a warning from make() would otherwise
        // deadlock.
        QMutexLocker locker(&messagesLock);
        messages.clear();
    }

    QVariant made;
    QVERIFY(QMetaObject::invokeMethod(root.get(), "make", Q_RETURN_ARG(QVariant, made)));
    QObject *object = made.value<QObject *>();
    QVERIFY(object);
    QObject *expectedParent = root->property(qPrintable(parent)).value<QObject *>();
    QCOMPARE(object->parent() == expectedParent, parented);

    QMutexLocker locker(&messagesLock);
    QCOMPARE(messages.contains(QLatin1String(NotPlaced)), warned);
}

QTEST_MAIN(tst_CreatedObjectParent)
#include "tst_createdobjectparent.moc"
