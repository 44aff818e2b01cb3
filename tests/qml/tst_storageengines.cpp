// A value that one engine's Storage wrote is read by a second engine on the same offline
// storage, as after a restart of the program.
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qtemporarydir.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

// Each test writes through one engine, destroys it completely, and reads through a second engine
// that is given the same temporary folder. StorageEngine bundles an engine, its application object
// and one QML store object, and takes them down in a fixed order. The folder is all that the two
// instances are given in common, so it must outlive both, and the first must be gone before the
// second is made.
class tst_StorageEngines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondEngineReadsFirstEnginesValue();
    void secondEngineReadsFirstEnginesSettings();
};

namespace {

// One SDK engine on the given offline storage with a Storage object "sharedstore".
struct StorageEngine
{
    // The type is the source of one QML object, so the same setup serves Storage and Settings. If
    // it can't be created, the errors are logged and store stays null, which the tests check
    // first.
    explicit StorageEngine(const QString &storagePath,
                           const QByteArray &type = "Storage { databaseName: \"sharedstore\" }")
    {
        engine = std::make_unique<QQmlEngine>();
        application.reset(initializeSdkEngine(engine.get()));
        // Set before the QML object is created, so that a store opened during creation already
        // uses this folder.
        engine->setOfflineStoragePath(storagePath);
        QQmlComponent component(engine.get());
        component.setData("import Zento 3.0\n" + type + "\n",
                          QUrl::fromLocalFile(storagePath + QStringLiteral("/storage.qml")));
        store.reset(component.create());
        if (!store)
            qWarning() << component.errors();
    }
    ~StorageEngine()
    {
        // The store goes before its engine; the application object follows as a member, after this
        // body.
        store.reset();
        engine.reset();
    }

    // Two arguments are passed either way; without b the second is an invalid QVariant. The result
    // stays invalid if the call fails.
    QVariant call(const char *method, const QVariant &a, const QVariant &b = QVariant())
    {
        QVariant result;
        if (b.isValid())
            QMetaObject::invokeMethod(store.get(), method, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a), Q_ARG(QVariant, b));
        else
            QMetaObject::invokeMethod(store.get(), method, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, a), Q_ARG(QVariant, QVariant()));
        return result;
    }

    std::unique_ptr<ZentoApplication> application;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QObject> store;
};

} // namespace

void tst_StorageEngines::secondEngineReadsFirstEnginesValue()
{
    QTemporaryDir storage;
    QVERIFY(storage.isValid());
    // Both kinds of quotes and a nested map check that escaping and structure survive the round
    // trip.
    const QVariantMap value {{QStringLiteral("name"), QStringLiteral("it's \"quoted\"")},
                             {QStringLiteral("level"), 3}};
    {
        // The inner scope ends the first engine before the second one starts.
        StorageEngine first(storage.path());
        QVERIFY(first.store);
        QCOMPARE(first.call("setValue", QStringLiteral("progress"), value).toInt(), 1);
    }
    StorageEngine second(storage.path());
    QVERIFY(second.store);
    QVariant read = second.call("getValue", QStringLiteral("progress"));
    // A script object can arrive wrapped in a QJSValue, so it is unwrapped before it is compared
    // as a map.
    if (read.userType() == qMetaTypeId<QJSValue>())
        read = read.value<QJSValue>().toVariant();
    QCOMPARE(read.toMap(), value);
}

// The game settings of a first start, stored together with the defaults, are what the next
// start loads.
void tst_StorageEngines::secondEngineReadsFirstEnginesSettings()
{
    QTemporaryDir storage;
    QVERIFY(storage.isValid());
    {
        StorageEngine first(storage.path(), "Settings {}");
        QVERIFY(first.store);
        QVERIFY(first.store->property("fullyCompleted").toBool());
        // setProperty() returns false for a property that the type doesn't declare, so a wrong
        // name fails here.
        QVERIFY(first.store->setProperty("musicEnabled", false));
        QVERIFY(first.store->setProperty("maximumHighscore", 42));
    }
    StorageEngine second(storage.path(), "Settings {}");
    QVERIFY(second.store);
    QCOMPARE(second.store->property("musicEnabled").toBool(), false);
    QCOMPARE(second.store->property("maximumHighscore").toInt(), 42);
    // The first run left the sound setting alone, so this is the default, unaffected by the two
    // changed values.
    QCOMPARE(second.store->property("soundEnabled").toBool(), true);
    QCOMPARE(second.call("getValue", QStringLiteral("particlesEnabled")).toBool(), true);
    const QVariant username = second.call("getValue", QStringLiteral("username"));
    // The type is checked as well, because toString() on an invalid QVariant also gives an empty
    // string.
    QCOMPARE(username.userType(), int(QMetaType::QString));
    QCOMPARE(username.toString(), QString());
}

QTEST_MAIN(tst_StorageEngines)
#include "tst_storageengines.moc"
