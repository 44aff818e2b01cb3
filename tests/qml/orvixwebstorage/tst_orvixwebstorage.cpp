// The synced key/value store and the synced in-app store: the merge rules, and devices of one
// user (each with its own engine and offline-storage folder) against the game network service
// double on 127.0.0.1.
#include <gamenetworkservicedouble.h>
#include <sdkengine.h>
#include <zentoapplication.h>
#include <zentoquicktestcontext.h>

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qtemporarydir.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qtest.h>

#include <memory>

namespace {

// The native utilities' keychain, in memory, one per device.
class KeychainStandIn : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setKeychainValue(const QString &identifier, const QString &value)
    {
        m_values.insert(identifier, value);
    }
    Q_INVOKABLE QString getKeychainValue(const QString &identifier) const
    {
        // An identifier that was never stored, or was cleared, gives a null string.
        return m_values.value(identifier);
    }
    Q_INVOKABLE void clearKeychainValue(const QString &identifier) { m_values.remove(identifier); }
    // Does nothing, so that no dialog can hold up a test run.
    Q_INVOKABLE void displayMessageBox(const QString &, const QString &) { }

private:
    // Belongs to the Device and not to its QML program, so the values outlive Device::restart.
    QHash<QString, QString> m_values;
};

// The system service of one device: the SDK's own, but with the device's own id and app
// identifier. The local databases are named after the identifier, and the process shares one
// database connection per name, so every device needs its own.
class DeviceSystem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString UDID READ udid CONSTANT)
    Q_PROPERTY(QVariant platform READ platform CONSTANT)
    Q_PROPERTY(QVariant desktopPlatform READ desktopPlatform CONSTANT)
    Q_PROPERTY(QVariant debugBuild READ debugBuild CONSTANT)
    Q_PROPERTY(QVariant publishBuild READ publishBuild CONSTANT)
    Q_PROPERTY(QVariant appVersionCode READ appVersionCode CONSTANT)
    Q_PROPERTY(QString appIdentifier READ appIdentifier CONSTANT)
public:
    // The real service is only borrowed: it must live as long as this object, which forwards to it
    // on each read.
    DeviceSystem(QObject *real, const QString &name)
        : m_real(real)
        , m_name(name)
    {
    }

    QString udid() const { return m_name; }
    QVariant platform() const { return m_real->property("platform"); }
    QVariant desktopPlatform() const { return m_real->property("desktopPlatform"); }
    QVariant debugBuild() const { return m_real->property("debugBuild"); }
    QVariant publishBuild() const { return m_real->property("publishBuild"); }
    QVariant appVersionCode() const { return m_real->property("appVersionCode"); }
    // Built from the device name, for example org.zento.test.device-2 for the second device of the
    // process.
    QString appIdentifier() const { return QStringLiteral("org.zento.test.") + m_name; }

    Q_INVOKABLE QVariant getConfigValue(const QString &key) const
    {
        // Answered here so that the configuration agrees with the appIdentifier property; every
        // other key goes to the real service.
        if (key == QLatin1String("identifier"))
            return appIdentifier();
        // Stays invalid if the real service cannot be called.
        QVariant value;
        QMetaObject::invokeMethod(m_real, "getConfigValue", Q_RETURN_ARG(QVariant, value),
                                  Q_ARG(QString, key));
        return value;
    }
    Q_INVOKABLE bool isPlatform(int platform) const
    {
        // Compared as numbers, since the caller hands over the enum value as an int.
        return m_real->property("platform").toInt() == platform;
    }

private:
    QObject *m_real;
    QString m_name;
};

// A JSON value of any kind from its text, for comparisons that ignore the order of map keys.
QJsonValue json(const QString &text)
{
    // The brackets let a bare value through, because fromJson takes only an array or an object at
    // the top: 10 becomes [10], whose first element is 10. Text that does not parse leaves an
    // empty array, and at(0) then gives an undefined value.
    return QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + "]").array().at(0);
}

} // namespace

// One device: an engine set up by the SDK with its own offline storage, running Device.qml.
class Device
{
public:
    // The order matters: the storage folder, the keychain and the device's system object have to
    // be in place before start creates Device.qml, since the program may read them as it loads.
    explicit Device(GameNetworkServiceDouble &service, const QVariantMap &properties = {})
    {
        m_engine = std::make_unique<QQmlEngine>();
        m_app.reset(initializeSdkEngine(m_engine.get()));
        m_engine->setOfflineStoragePath(m_folder.path());
        m_context = std::make_unique<ZentoQuickTestContext>(m_engine.get());
        m_context->setNativeUtils(&m_keychain);
        // Counts over the whole process and not per test, so that no two devices share an
        // identifier and with it a database connection.
        static int devices = 0;
        m_system = std::make_unique<DeviceSystem>(
                m_engine->rootContext()->contextProperty("system").value<QObject *>(),
                QStringLiteral("device-%1").arg(++devices));
        // The context gets a plain pointer; m_system keeps the ownership and has to outlast the
        // engine.
        m_context->replaceContextProperty(QStringLiteral("system"),
                                          QVariant::fromValue<QObject *>(m_system.get()));
        start(service, properties);
    }
    // Takes the QML objects down before what they point to. Left to the member order, the keychain
    // and the system object would go first, as they are declared last, while the engine still
    // refers to them.
    ~Device()
    {
        delete m_root;
        m_context.reset();
        m_engine.reset();
    }

    // Ends the device's program and starts it again on the same storage.
    void restart(GameNetworkServiceDouble &service, const QVariantMap &properties = {})
    {
        // Only the QML root is replaced. The engine, the folder, the keychain and the device name
        // stay, so the new program finds what the old one stored.
        delete m_root;
        m_root = nullptr;
        start(service, properties);
    }

    QObject *root() const { return m_root; }
    // Needs a root: the accessors do not check for null, so a test that doubts the creation asks
    // root() first.
    QObject *storage() const { return m_root->property("storage").value<QObject *>(); }
    QObject *network() const { return m_root->property("network").value<QObject *>(); }
    bool settled() const { return m_root->property("settled").toBool(); }

    // Calls a function of Device.qml with none, one or two arguments. An invalid QVariant means
    // that the argument is not given, so call("f", a) passes one and call("f", a, b) two. QML
    // functions take and return QVariant, which is why the arguments are wrapped that way.
    QVariant call(const char *method, const QVariant &first = QVariant(),
                  const QVariant &second = QVariant()) const
    {
        QVariant result;
        bool ok = false;
        if (!second.isValid() && !first.isValid())
            ok = QMetaObject::invokeMethod(m_root, method, Q_RETURN_ARG(QVariant, result));
        else if (!second.isValid())
            ok = QMetaObject::invokeMethod(m_root, method, Q_RETURN_ARG(QVariant, result),
                                           Q_ARG(QVariant, first));
        else
            ok = QMetaObject::invokeMethod(m_root, method, Q_RETURN_ARG(QVariant, result),
                                           Q_ARG(QVariant, first), Q_ARG(QVariant, second));
        // A failed call only warns and gives an invalid QVariant, which the callers read as false,
        // 0 or an empty string.
        if (!ok)
            qWarning("Device: %s could not be called", method);
        return result;
    }
    void set(const QString &key, const QString &valueJson) { call("setJson", key, valueJson); }
    // The tests expect the text undefined for a key that the device does not know.
    QString get(const QString &key) const { return call("getJson", key).toString(); }
    // Only starts the sync; the caller waits for settled() before looking at the result.
    void synch() const { QMetaObject::invokeMethod(storage(), "synchWithServer"); }

    // Logs in anonymously; the service's user id.
    int logIn()
    {
        // The login runs asynchronously, so its outcome is read by waitForLogin and not from this
        // call.
        QMetaObject::invokeMethod(network(), "authenticateLocalPlayer", Q_ARG(QVariant, false));
        return waitForLogin();
    }
    // Logs in as a further device of the user.
    int takeSessionOf(GameNetworkServiceDouble &service, int userId)
    {
        // The service double issues a second session for the same user, and the device adopts its
        // id and token instead of logging in on its own.
        const QVariantMap session = service.addDeviceSession(userId);
        call("takeSession", session.value("id"), session.value("token"));
        return waitForLogin();
    }

private:
    void start(GameNetworkServiceDouble &service, const QVariantMap &properties)
    {
        QVariantMap all {{"gameId", service.gameId()},
                         {"secret", service.secret()},
                         {"hostingUrl", service.hostingUrl()}};
        // Runs after the defaults are filled in, so a test can replace them: insert overwrites a
        // key that is already there.
        for (auto it = properties.begin(); it != properties.end(); ++it)
            all.insert(it.key(), it.value());
        QQmlComponent component(
                m_engine.get(),
                QUrl::fromLocalFile(QStringLiteral(WEBSTORAGE_TEST_DIR "/Device.qml")));
        // The properties are set as part of the creation, before the component completes, so the
        // program never runs without its game id and address.
        m_root = component.createWithInitialProperties(all);
        if (!m_root)
            qWarning() << component.errors();
    }
    // Waits in two stages, up to five seconds each: first for the login, then for the sync that
    // follows it. Gives 0 if either runs out, which is why the tests check for an id above 0.
    int waitForLogin()
    {
        // Fetched once and captured by the wait below; it belongs to the root, which must not be
        // restarted meanwhile.
        QObject *net = network();
        if (!QTest::qWaitFor([net] { return net->property("authenticated").toBool(); }, 5000))
            return 0;
        if (!QTest::qWaitFor([this] { return settled(); }, 5000))
            return 0;
        return net->property("user").value<QObject *>()->property("userId").toInt();
    }

    // Declared first and so destroyed last: the folder is removed only after the engine that keeps
    // its databases there is gone.
    QTemporaryDir m_folder;
    // Declared before the engine, so that it is destroyed after it.
    std::unique_ptr<ZentoApplication> m_app;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoQuickTestContext> m_context;
    std::unique_ptr<DeviceSystem> m_system;
    KeychainStandIn m_keychain;
    QObject *m_root = nullptr;
};

// Checks the store at two levels. The merge and time rules are called directly in the script
// through a small QML object, while the other tests run whole devices against the service double.
// Those follow one pattern: write on a device, wait until it has settled, then look at the service
// or sync another device.
class tst_OrvixWebStorage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void merge_data();
    void merge();
    void isoTimes_data();
    void isoTimes();
    void mergeIndexes();
    void valueReachesTheOtherDevice();
    void conflictResolvedByStrategy_data();
    void conflictResolvedByStrategy();
    void unchangedValueSendsNothing();
    void clearedKeyDisappearsOnTheOtherDevice();
    void offlineWritesAreSentInOrder();
    void queueSurvivesRestart();
    void networkKeysAreBoundAsParameters();
    void refusedSyncAnswerChangesNothing_data();
    void refusedSyncAnswerChangesNothing();
    void applicationStoreSendsNoToken();
    void syncedStoreTestMode();
    void syncedStoreBalanceFollowsTheUser();

private:
    // Two devices of one user with the given properties, both logged in and synced.
    void twoDevices(std::unique_ptr<Device> *first, std::unique_ptr<Device> *second,
                    const QVariantMap &properties = {});
    static bool bothSettled(const Device &a, const Device &b) { return a.settled() && b.settled(); }

    // Shared by all tests and emptied by init() before each of them.
    GameNetworkServiceDouble m_service;
    std::unique_ptr<QQmlEngine> m_logicEngine;
    std::unique_ptr<ZentoApplication> m_logicApp;
    QObject *m_logic = nullptr;
    // Set by twoDevices(); tests with a single device keep the id in a local variable.
    int m_userId = 0;
};

// Wraps the functions of the script in a QML object, as C++ can call only methods of an object.
// Maps and arrays cross the border as JSON text, so no QVariant conversion can change their types
// on the way.
void tst_OrvixWebStorage::initTestCase()
{
    m_logicEngine = std::make_unique<QQmlEngine>();
    m_logicApp.reset(initializeSdkEngine(m_logicEngine.get()));
    QQmlComponent component(m_logicEngine.get());
    component.setData(
            "import QtQml 2.12\n"
            "import \"qrc:/qml/Orvix/gamenetwork/WebStorageLogic.js\" as Logic\n"
            "QtObject {\n"
            "  function merge(target, source) {\n"
            "    return JSON.stringify(Logic.merge(JSON.parse(target), JSON.parse(source))) }\n"
            "  function time(text) { return Logic.parseIsoDate(text) }\n"
            "  function mergeIndexes(server, local) {\n"
            "    return JSON.stringify(Logic.mergeIndexes(JSON.parse(server), JSON.parse(local))) "
            "}\n"
            "}\n",
            QUrl());
    m_logic = component.create();
    QVERIFY2(m_logic, qPrintable(component.errorString()));
}

void tst_OrvixWebStorage::init()
{
    // Runs before every test function and every data row, so stored values and users do not carry
    // over from one row to the next.
    m_service.reset();
}

// The first device creates the user by an anonymous login; only then can the second one take a
// session of the same user. Both have settled at the end, so requests counted or compared later
// come from the test itself.
void tst_OrvixWebStorage::twoDevices(std::unique_ptr<Device> *first,
                                     std::unique_ptr<Device> *second, const QVariantMap &properties)
{
    first->reset(new Device(m_service, properties));
    QVERIFY((*first)->root());
    m_userId = (*first)->logIn();
    QVERIFY(m_userId > 0);
    second->reset(new Device(m_service, properties));
    QVERIFY((*second)->root());
    // The second device has to report the same user id, otherwise its store would be another
    // user's.
    QCOMPARE((*second)->takeSessionOf(m_service, m_userId), m_userId);
    QTRY_VERIFY(bothSettled(**first, **second));
}

// merge(target, source): the cases of both strategies, as local/service pairs.
void tst_OrvixWebStorage::merge_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("expected");

    const QString mapService = R"({"key1":"value2","key3":3,"boolKey1":false})";
    const QString mapClient = R"({"key1":"value1","key2":2,"boolKey1":true})";
    const QString arrayService = R"([1,2,{"inArrayServerKey":"hi"}])";
    const QString arrayClient = R"([3,4,5,6,7,{"inArrayClientKey":"myClient"}])";
    const QString mixedService = R"({"key1":"value2","key3":3,"array1":[1,2,3,4]})";
    const QString mixedClient = R"({"key1":"value1","key2":2,"array1":[5,6]})";

    // serverDataMergesClientData is merge(client, service); clientDataMergesServerData is
    // merge(service, client).
    QTest::newRow("values, service wins") << "20"
                                          << "10"
                                          << "10";
    QTest::newRow("values, client wins") << "10"
                                         << "20"
                                         << "20";
    QTest::newRow("maps, service wins")
            << mapClient << mapService << R"({"key1":"value2","key2":2,"boolKey1":false,"key3":3})";
    QTest::newRow("maps, client wins")
            << mapService << mapClient << R"({"key1":"value1","key2":2,"boolKey1":true,"key3":3})";
    // Arrays merge by position: the three service elements replace positions 0 to 2, and positions
    // 3 to 5 of the longer client array (6, 7 and the map) stay.
    QTest::newRow("arrays, service wins")
            << arrayClient << arrayService
            << R"([1,2,{"inArrayServerKey":"hi"},6,7,{"inArrayClientKey":"myClient"}])";
    // The client array is the longer one and covers every position, so nothing of the service's
    // array is left; the 5 at position 2 replaces a map.
    QTest::newRow("arrays, client wins") << arrayService << arrayClient << arrayClient;
    QTest::newRow("mixed, service wins")
            << mixedClient << mixedService
            << R"({"key1":"value2","key2":2,"array1":[1,2,3,4],"key3":3})";
    // The two merged elements replace positions 0 and 1 of four, so [5,6] into [1,2,3,4] gives
    // [5,6,3,4].
    QTest::newRow("mixed, client wins")
            << mixedService << mixedClient
            << R"({"key1":"value1","key2":2,"array1":[5,6,3,4],"key3":3})";
    // With the marker as the source, the expected result is the target map with its fields
    // unchanged.
    QTest::newRow("deletion replaces a map") << mapClient << R"("_deleted_")" << mapClient;
    QTest::newRow("deleted value is replaced") << R"("_deleted_")" << mapClient << mapClient;
    QTest::newRow("null target") << "null" << mapClient << mapClient;
    // A null in the source is a value and replaces the map, whereas a field that is absent from
    // the source leaves the target's alone.
    QTest::newRow("null source field") << R"({"a":{"b":1}})"
                                       << R"({"a":null})"
                                       << R"({"a":null})";
    QTest::newRow("map into value field") << R"({"a":1})"
                                          << R"({"a":{"b":2}})"
                                          << R"({"a":{"b":2}})";
    // The merge goes down into the inner map: b is kept, c changes from 2 to 3 and d is added.
    QTest::newRow("nested maps") << R"({"a":{"b":1,"c":2}})"
                                 << R"({"a":{"c":3,"d":4}})"
                                 << R"({"a":{"b":1,"c":3,"d":4}})";
}

void tst_OrvixWebStorage::merge()
{
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(QString, expected);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(m_logic, "merge", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, target), Q_ARG(QVariant, source)));
    QCOMPARE(json(result.toString()), json(expected));
}

void tst_OrvixWebStorage::isoTimes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected"); // NaN for refused text

    // 10:20 UTC on 1 March 2026 in milliseconds; the rows below add to it, for example 30250 for
    // 30.250 seconds.
    const double base = QDateTime(QDate(2026, 3, 1), QTime(10, 20), Qt::UTC).toMSecsSinceEpoch();
    QTest::newRow("minutes") << "2026-03-01T10:20" << base;
    QTest::newRow("seconds") << "2026-03-01T10:20:30" << base + 30000;
    QTest::newRow("fraction") << "2026-03-01T10:20:30.250" << base + 30250;
    // An hour ahead of UTC, so 11:20:30.250 is 10:20:30.250 in UTC.
    QTest::newRow("offset") << "2026-03-01T11:20:30.250+0100" << base + 30250;
    // Behind UTC, so the offset is added: 08:50 plus 1:30 is 10:20.
    QTest::newRow("negative offset") << "2026-03-01T08:50:00-0130" << base;
    QTest::newRow("zero offset") << "2026-03-01T10:20:00+0000" << base;
    QTest::newRow("no time") << "2026-03-01" << qQNaN();
    QTest::newRow("text") << "yesterday" << qQNaN();
}

void tst_OrvixWebStorage::isoTimes()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(m_logic, "time", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, text)));
    // NaN is not equal to itself, so refused text is checked apart from the comparison.
    if (qIsNaN(expected))
        QVERIFY(qIsNaN(result.toDouble()));
    else
        QCOMPARE(result.toDouble(), expected);
}

void tst_OrvixWebStorage::mergeIndexes()
{
    // The times are compared as moments and not as text: 12:00 at +0100 in db_c is the 11:00 at
    // +0000 of the device, and for equal times the service's entry is kept. Only db_a ends up in
    // keysToRead, because there 10:00 at the service is later than 09:00 on the device.
    const QString server = R"({"db_a":{"updatedAt":"2026-03-01T10:00:00+0000"},
                               "db_b":{"updatedAt":"2026-03-01T10:00:00+0000"},
                               "db_c":{"updatedAt":"2026-03-01T12:00:00+0100"},
                               "db_d":{"updatedAt":"2026-03-01T10:00:00+0000"}})";
    const QString local = R"({"db_a":{"updatedAt":"2026-03-01T09:00:00+0000"},
                              "db_b":{"updatedAt":"2026-03-01T10:30:00+0000"},
                              "db_c":{"updatedAt":"2026-03-01T11:00:00+0000"},
                              "db_d":{},
                              "db_e":{"updatedAt":"2026-03-01T10:00:00+0000"}})";
    QVariant result;
    QVERIFY(QMetaObject::invokeMethod(m_logic, "mergeIndexes", Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QVariant, server), Q_ARG(QVariant, local)));
    // a: the service's is newer (read it); b: the device's is newer; c: equal times in other
    // offsets; d: no local time; e: only on the device.
    QCOMPARE(json(result.toString()), json(R"({"index":{
        "db_a":{"updatedAt":"2026-03-01T10:00:00+0000"},
        "db_b":{"updatedAt":"2026-03-01T10:30:00+0000"},
        "db_c":{"updatedAt":"2026-03-01T12:00:00+0100"},
        "db_d":{"updatedAt":"2026-03-01T10:00:00+0000"},
        "db_e":{"updatedAt":"2026-03-01T10:00:00+0000"}}, "keysToRead":["db_a"]})"));
}

void tst_OrvixWebStorage::valueReachesTheOtherDevice()
{
    std::unique_ptr<Device> a, b;
    twoDevices(&a, &b);
    a->set("score", R"({"level":3,"stars":[1,2]})");
    // Read before the device has settled: a write is visible locally at once and does not wait for
    // the service.
    QCOMPARE(a->get("score"), QStringLiteral(R"({"level":3,"stars":[1,2]})"));
    QTRY_VERIFY(a->settled());
    // At the service the key carries the name of the store in front, so score becomes
    // defaultDBName_score.
    QCOMPARE(json(m_service.storedValue(m_userId, "defaultDBName_score")),
             json(R"({"level":3,"stars":[1,2]})"));
    // A device learns of foreign writes only through a sync, so the second one does not know the
    // key yet.
    QCOMPARE(b->get("score"), QStringLiteral("undefined"));
    b->synch();
    QTRY_VERIFY(b->settled());
    QCOMPARE(b->get("score"), QStringLiteral(R"({"level":3,"stars":[1,2]})"));
    // The entry's metadata carries the service's time.
    QVariant meta;
    QMetaObject::invokeMethod(b->storage(), "getMetaValue", Q_RETURN_ARG(QVariant, meta),
                              Q_ARG(QVariant, "score"));
    const QJsonObject metaData = QJsonObject::fromVariantMap(meta.toMap());
    // The time has to be the service's own, since later syncs compare it with the service's index;
    // a device clock could be off.
    QCOMPARE(metaData.value("updatedAt").toString(),
             m_service.storedValueTime(m_userId, "defaultDBName_score"));
    QVERIFY(metaData.value("inServerSync").toBool());
}

void tst_OrvixWebStorage::conflictResolvedByStrategy_data()
{
    QTest::addColumn<QString>("strategy");
    QTest::addColumn<QString>("serverValue");
    QTest::addColumn<QString>("clientValue");
    QTest::addColumn<QString>("expected"); // on the writing device and at the service
    // True where the service is left with the value it had, so that the check at the service uses
    // serverValue instead of expected.
    QTest::addColumn<bool>("serviceKeepsItsValue");

    const struct
    {
        // One pair of values with the outcome of both merge strategies; the loop below makes two
        // rows of each, eight in all.
        const char *name;
        const char *server;
        const char *client;
        const char *serverMerges;
        const char *clientMerges;
    } cases[] = {
            {"values", "10", "20", "10", "20"},
            {"maps", R"({"key1":"value2","key3":3,"boolKey1":false})",
             R"({"key1":"value1","key2":2,"boolKey1":true})",
             R"({"key1":"value2","key2":2,"boolKey1":false,"key3":3})",
             R"({"key1":"value1","key2":2,"boolKey1":true,"key3":3})"},
            {"arrays", R"([1,2,{"inArrayServerKey":"hi"}])",
             R"([3,4,5,6,7,{"inArrayClientKey":"myClient"}])",
             R"([1,2,{"inArrayServerKey":"hi"},6,7,{"inArrayClientKey":"myClient"}])",
             R"([3,4,5,6,7,{"inArrayClientKey":"myClient"}])"},
            {"mixed", R"({"key1":"value2","key3":3,"array1":[1,2,3,4]})",
             R"({"key1":"value1","key2":2,"array1":[5,6]})",
             R"({"key1":"value2","key2":2,"array1":[1,2,3,4],"key3":3})",
             R"({"key1":"value1","key2":2,"array1":[5,6,3,4],"key3":3})"},
    };
    for (const auto &c : cases) {
        QTest::addRow("%s, serverDataMergesClientData", c.name)
                << "serverDataMergesClientData" << c.server << c.client << c.serverMerges << false;
        QTest::addRow("%s, clientDataMergesServerData", c.name)
                << "clientDataMergesServerData" << c.server << c.client << c.clientMerges << false;
    }
    // The writing device gives up its own value, so both sides end with the service's map and the
    // service has nothing to change.
    QTest::newRow("maps, serverDataOverwritesClientData")
            << "serverDataOverwritesClientData" << cases[1].server << cases[1].client
            << cases[1].server << true;
    QTest::newRow("maps, clientDataOverwritesServerData")
            << "clientDataOverwritesServerData" << cases[1].server << cases[1].client
            << cases[1].client << false;
    // Nothing is decided here: the device goes on with its own value, the service keeps the other,
    // and only the conflict is reported.
    QTest::newRow("maps, userResolve")
            << "userResolve" << cases[1].server << cases[1].client << cases[1].client << true;
}

// Both devices know a first value; one device writes the service's value, then the other,
// without syncing first, writes its own: the service answers with a conflict.
void tst_OrvixWebStorage::conflictResolvedByStrategy()
{
    QFETCH(QString, strategy);
    QFETCH(QString, serverValue);
    QFETCH(QString, clientValue);
    QFETCH(QString, expected);
    QFETCH(bool, serviceKeepsItsValue);

    std::unique_ptr<Device> a, b;
    twoDevices(&a, &b, {{"strategy", strategy}});
    // Gives both devices a common starting point, so that the second one later writes on the basis
    // of a state that the service has left behind.
    a->set("data", R"("first")");
    QTRY_VERIFY(a->settled());
    b->synch();
    QTRY_VERIFY(b->settled());
    QCOMPARE(b->get("data"), QStringLiteral(R"("first")"));

    // The second device is not synced after this write, and that is what makes its own write a
    // conflict.
    a->set("data", serverValue);
    QTRY_VERIFY(a->settled());
    b->set("data", clientValue);
    // With userResolve the conflict stays open until the program decides, so the test waits for
    // the report and not for a settled store.
    if (strategy == QLatin1String("userResolve"))
        QTRY_VERIFY(!b->root()->property("conflicts").toList().isEmpty());
    else
        QTRY_VERIFY(b->settled());

    QCOMPARE(json(b->get("data")), json(expected));
    const QString atService = m_service.storedValue(m_userId, "defaultDBName_data");
    // After a merge the result has also been sent back: for values with
    // clientDataMergesServerData, 10 at the service and 20 on the device leave 20 on both sides.
    QCOMPARE(json(atService), json(serviceKeepsItsValue ? serverValue : expected));
    const QJsonArray conflicts = json(b->call("conflictsJson").toString()).toArray();
    // Exactly one: writing the merged value back must not raise a second conflict.
    QCOMPARE(conflicts.size(), 1);
    const QJsonObject conflict = conflicts.at(0).toObject();
    QCOMPARE(conflict.value("key").toString(), QStringLiteral("data"));
    QCOMPARE(conflict.value("usedDataConflictStrategy").toString(), strategy);
    // The report carries both values as they were before the merge.
    QCOMPARE(conflict.value("serverValue"), json(serverValue));
    QCOMPARE(conflict.value("clientValue"), json(clientValue));

    // The other device gets the outcome at its next sync.
    if (strategy != QLatin1String("userResolve")) {
        // Left out for userResolve, where there is no outcome yet that the other device could
        // receive.
        a->synch();
        QTRY_VERIFY(a->settled());
        QCOMPARE(json(a->get("data")), json(serviceKeepsItsValue ? serverValue : expected));
    }
}

void tst_OrvixWebStorage::unchangedValueSendsNothing()
{
    std::unique_ptr<Device> a(new Device(m_service));
    QVERIFY(a->logIn() > 0);
    a->set("k", "[1,2]");
    QTRY_VERIFY(a->settled());
    // Drops the requests of the login and of the first write, so that only the repeated write
    // could show up below.
    m_service.clearReceived();
    a->set("k", "[1,2]");
    // Checked without waiting: writing an equal value must not even make the store busy.
    QVERIFY(a->settled());
    // Leaves time for a request that is sent late, which an immediate look at the log would miss.
    QTest::qWait(50);
    QCOMPARE(m_service.receivedActions(), QStringList());
}

void tst_OrvixWebStorage::clearedKeyDisappearsOnTheOtherDevice()
{
    std::unique_ptr<Device> a, b;
    twoDevices(&a, &b);
    a->set("kept", "1");
    a->set("gone", "2");
    QTRY_VERIFY(a->settled());
    b->synch();
    QTRY_VERIFY(b->settled());
    QCOMPARE(b->get("gone"), QStringLiteral("2"));

    // The second argument is an invalid QVariant, which arrives in the script as undefined.
    QMetaObject::invokeMethod(a->storage(), "clearValue", Q_ARG(QVariant, "gone"),
                              Q_ARG(QVariant, QVariant()));
    QCOMPARE(a->get("gone"), QStringLiteral("undefined"));
    QTRY_VERIFY(a->settled());
    // The service keeps the key with a marker instead of dropping it; without the marker another
    // device could not tell a deleted key from one it has yet to send.
    QCOMPARE(m_service.storedValue(m_userId, "defaultDBName_gone"),
             QStringLiteral(R"("_deleted_")"));
    b->synch();
    QTRY_VERIFY(b->settled());
    QCOMPARE(b->get("gone"), QStringLiteral("undefined"));
    // The key that was not cleared has to survive the same sync.
    QCOMPARE(b->get("kept"), QStringLiteral("1"));
    QVariant keys;
    QMetaObject::invokeMethod(b->storage(), "getAllKeysLocal", Q_RETURN_ARG(QVariant, keys));
    // The cleared key is also gone from the local list, and not merely hidden when it is read.
    QCOMPARE(keys.toStringList(), QStringList {"defaultDBName_kept"});
}

void tst_OrvixWebStorage::offlineWritesAreSentInOrder()
{
    std::unique_ptr<Device> a(new Device(m_service));
    const int userId = a->logIn();
    QVERIFY(userId > 0);
    // Only after the login, which needs the service.
    m_service.setReachable(false);
    a->set("first", "1");
    a->set("second", "2");
    // Writes the first key again on purpose: the queue must send both writes and not fold them
    // into the last one.
    a->set("first", "3");
    QObject *api = a->network()->property("api").value<QObject *>();
    // Waits until a request has really failed, so that the writes are known to have been made
    // offline.
    QTRY_VERIFY(api->property("connectionError").toBool());
    QVERIFY(!a->storage()->property("inServerSync").toBool());
    // Cleared before the service is back, so that the log holds only what is sent after the
    // reconnection.
    m_service.clearReceived();
    m_service.setReachable(true);
    QTRY_VERIFY_WITH_TIMEOUT(a->settled(), 10000);

    QStringList writes;
    for (const QVariant &request : m_service.receivedRequests()) {
        const QVariantMap map = request.toMap();
        // The store also writes its index of keys, whose name ends in ___allKeys; those requests
        // are left out, as their number and place are not the point here.
        if (map.value("action") == "set_user_data"
            && !map.value("key").toString().endsWith("___allKeys"))
            writes << map.value("key").toString() + "=" + map.value("value").toString();
    }
    // The final value alone would not prove the order, so each write is listed: 1, 2 and then 3
    // for the first key.
    QCOMPARE(writes,
             (QStringList {"defaultDBName_first=1", "defaultDBName_second=2",
                           "defaultDBName_first=3"}));
    QCOMPARE(m_service.storedValue(userId, "defaultDBName_first"), QStringLiteral("3"));
    // The store prefix defaultDBName_ followed by ___allKeys gives the four underscores in this
    // key.
    const QJsonObject index
            = json(m_service.storedValue(userId, "defaultDBName____allKeys")).toObject();
    QVERIFY(index.contains("defaultDBName_first"));
    QVERIFY(index.contains("defaultDBName_second"));
}

void tst_OrvixWebStorage::queueSurvivesRestart()
{
    std::unique_ptr<Device> a(new Device(m_service));
    // Kept to check after the restart that the device comes back as the same user; the queued
    // write belongs to that user.
    const int userId = a->logIn();
    QVERIFY(userId > 0);
    m_service.setReachable(false);
    a->set("late", R"({"n":1})");
    QObject *api = a->network()->property("api").value<QObject *>();
    QTRY_VERIFY(api->property("connectionError").toBool());
    // The program ends while the service is away and starts again once it is back.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("restored after a restart"));
    // Happens while the service is still away, so the write can only come from the queue on disk.
    a->restart(m_service);
    m_service.setReachable(true);
    // An anonymous login would otherwise create a new user, and the queued write would have
    // nowhere to go.
    QVERIFY(a->logIn() == userId);
    QTRY_VERIFY(a->settled());
    QCOMPARE(json(m_service.storedValue(userId, "defaultDBName_late")), json(R"({"n":1})"));
}

// A key that came from the service is only ever a bound parameter of the local database: text
// that would end the statement leaves the table and the other keys alone.
void tst_OrvixWebStorage::networkKeysAreBoundAsParameters()
{
    std::unique_ptr<Device> a, b;
    twoDevices(&a, &b);
    // A row in the local table of the second device, which a dropped or emptied table would lose.
    b->set("own", "5");
    QTRY_VERIFY(b->settled());
    // One key closes a single-quoted text and the other a double-quoted one, so both ways of
    // quoting a value in a statement are covered.
    const QString key = QStringLiteral("x'); DROP TABLE settings; --");
    const QString otherKey = QStringLiteral("y\" OR 1=1; DELETE FROM settings; --");
    a->set(key, "1");
    a->set(otherKey, "2");
    QTRY_VERIFY(a->settled());
    // Here the keys reach the second device from the service and are written to its local
    // database.
    b->synch();
    QTRY_VERIFY(b->settled());
    QCOMPARE(b->get(key), QStringLiteral("1"));
    QCOMPARE(b->get(otherKey), QStringLiteral("2"));
    QCOMPARE(b->get("own"), QStringLiteral("5"));
}

void tst_OrvixWebStorage::refusedSyncAnswerChangesNothing_data()
{
    QTest::addColumn<QString>("indexText");
    // A part of the expected log message; it is used as a regular expression, so it has to stay
    // free of special characters.
    QTest::addColumn<QString>("message");

    QString manyKeys = QStringLiteral("{");
    // Twelve characters are the longest entry: six digits, two quotes, a colon, two braces and a
    // comma, as for key 999999. Reserving them avoids growing the string again and again.
    manyKeys.reserve(12 * 1000000);
    for (int i = 0; i < 1000000; ++i)
        manyKeys += QStringLiteral("\"%1\":{},").arg(i);
    // Removes the comma after the last entry, which would make the text invalid JSON and let the
    // row fail for the wrong reason.
    manyKeys.chop(1);
    manyKeys += QLatin1Char('}');
    QTest::newRow("not JSON") << "{not json"
                              << "no JSON text";
    QTest::newRow("a million keys") << manyKeys << "names 1000000 keys";
    QTest::newRow("no map") << "[1,2]"
                            << "is no map";
    // The key lacks the prefix of the store, so taking it over would write to a record that is not
    // one of the store's values.
    QTest::newRow("key outside the store") << R"({"_requestQueue":{"updatedAt":"x"}})"
                                           << "outside the store";
}

void tst_OrvixWebStorage::refusedSyncAnswerChangesNothing()
{
    QFETCH(QString, indexText);
    QFETCH(QString, message);

    std::unique_ptr<Device> a(new Device(m_service));
    const int userId = a->logIn();
    a->set("kept", "7");
    QTRY_VERIFY(a->settled());
    QVariant keysBefore;
    // The local keys before the refused answer, for the comparison at the end.
    QMetaObject::invokeMethod(a->storage(), "getAllKeysLocal", Q_RETURN_ARG(QVariant, keysBefore));

    // Put into the service directly, past the device, so the device meets the text only when it
    // syncs.
    m_service.setStoredValue(userId, "defaultDBName____allKeys", indexText);
    // Has to be announced before the sync. It also is a check, as the test fails if the message
    // does not come.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("answer was refused.*" + message));
    a->synch();
    // Longer than the default of five seconds, because one row sends an index of a million keys.
    QTRY_VERIFY_WITH_TIMEOUT(a->settled(), 10000);
    QCOMPARE(a->get("kept"), QStringLiteral("7"));
    QVariant keysAfter;
    QMetaObject::invokeMethod(a->storage(), "getAllKeysLocal", Q_RETURN_ARG(QVariant, keysAfter));
    QCOMPARE(keysAfter.toStringList(), keysBefore.toStringList());
}

void tst_OrvixWebStorage::applicationStoreSendsNoToken()
{
    // With perUserStore off, the values belong to the application and not to the user who is
    // logged in.
    std::unique_ptr<Device> a(new Device(m_service, {{"perUserStore", false}}));
    QVERIFY(a->logIn() > 0);
    m_service.clearReceived();
    a->set("shared", R"("for everyone")");
    QTRY_VERIFY(a->settled());
    const QVariantList requests = m_service.receivedRequests();
    // Without a request the loop below would check nothing and still pass.
    QVERIFY(!requests.isEmpty());
    for (const QVariant &request : requests) {
        const QVariantMap map = request.toMap();
        // The actions of the application's store; a user's values go through set_user_data
        // instead.
        QVERIFY(map.value("action") == "set_data" || map.value("action") == "get_data");
        QVERIFY(map.value("ignoreToken").toBool());
        QVERIFY(!map.contains("token"));
    }
    // User id 0 addresses the store that all users share.
    QCOMPARE(m_service.storedValue(0, "defaultDBName_shared"), QStringLiteral(R"("for everyone")"));
}

void tst_OrvixWebStorage::syncedStoreTestMode()
{
    std::unique_ptr<Device> a(new Device(m_service, {{"withStore", true}}));
    QVERIFY(a->logIn() > 0);
    QTRY_VERIFY(a->root()->property("storeSettled").toBool());
    // Calls a method of the store by its name; the argument list is handed over as one value, so
    // an empty list stands for a call without arguments.
    auto store = [&a](const char *name, const QVariantList &args) {
        return a->call("storeCall", QString::fromLatin1(name), args);
    };
    auto balance = [&store](const char *itemId) {
        return store("getItemBalance", {QString::fromLatin1(itemId)}).toInt();
    };

    QCOMPARE(balance("coins"), 0);
    QVERIFY(store("giveItem", {"coins", 50}).toBool());
    QCOMPARE(balance("coins"), 50);
    // The balance is also read by a second way through Device.qml, which has to agree with the
    // store's answer.
    QCOMPARE(a->call("storeItemBalance", "coins").toInt(), 50);
    // A pack of five gives five of the good it holds; taking without an amount takes one.
    QVERIFY(store("giveItem", {"potion_pack"}).toBool());
    QCOMPARE(balance("potion"), 5);
    QVERIFY(store("takeItem", {"potion"}).toBool());
    QCOMPARE(balance("potion"), 4);
    // More than the 50 there are: the call is refused as a whole and takes nothing.
    QVERIFY(!store("takeItem", {"coins", 51}).toBool());
    // An amount of 0 is refused as well, and so is an unknown item on the next line; the balance
    // check below shows that neither changed anything.
    QVERIFY(!store("giveItem", {"coins", 0}).toBool());
    QVERIFY(!store("giveItem", {"nothing", 1}).toBool());
    QCOMPARE(balance("coins"), 50);
    // A purchase pays with the currency; a lifetime good is bought once.
    store("buyItem", {"no_ads"});
    // The price is 100 coins and only 50 are there, so the purchase does not happen.
    QCOMPARE(balance("no_ads"), 0);
    store("buyItem", {"potion"});
    QCOMPARE(balance("potion"), 5);
    // The potion cost 10, taking 50 coins to 40 and the potions from 4 to 5.
    QCOMPARE(balance("coins"), 40);
    QVERIFY(store("giveItem", {"coins", 70}).toBool());
    store("buyItem", {"no_ads"});
    QCOMPARE(balance("no_ads"), 1);
    // 40 and the 70 given make 110, and the price of 100 leaves 10.
    QCOMPARE(balance("coins"), 10);
    // A lifetime good that is already owned cannot be given again; the purchase after it must not
    // charge anything either.
    QVERIFY(!store("giveItem", {"no_ads", 1}).toBool());
    store("buyItem", {"no_ads"});
    QCOMPARE(balance("coins"), 10);
    // Each balance event names the kind, the item, the new balance and the change, so currency
    // coins 40 -10 is the payment for the potion. A purchase reports the good first, then the
    // payment and then itself. Refused calls leave no event, apart from notFound for the unknown
    // item.
    QCOMPARE(a->root()->property("storeEvents").toStringList(),
             (QStringList {"currency coins 50 50", "good potion 5 5", "good potion 4 -1",
                           "notFound nothing", "good potion 5 1", "currency coins 40 -10",
                           "purchased potion", "currency coins 110 70", "good no_ads 1 1",
                           "currency coins 10 -100", "purchased no_ads"}));
    // Sets every balance back to 0, including that of the lifetime good.
    store("resetTestMode", {});
    QCOMPARE(balance("coins"), 0);
    QCOMPARE(balance("potion"), 0);
    QCOMPARE(balance("no_ads"), 0);
    QCOMPARE(a->call("storeItemBalance", "coins").toInt(), 0);
}

void tst_OrvixWebStorage::syncedStoreBalanceFollowsTheUser()
{
    std::unique_ptr<Device> a, b;
    twoDevices(&a, &b, {{"withStore", true}});
    QTRY_VERIFY(a->root()->property("storeSettled").toBool());
    QTRY_VERIFY(b->root()->property("storeSettled").toBool());
    QVERIFY(a->call("storeCall", "giveItem", QVariantList {"coins", 30}).toBool());
    // The gift has to be at the service before the second device asks for it.
    QTRY_VERIFY(a->root()->property("storeSettled").toBool());
    // Drops the events of the start, so that the list below holds only what the sync brings.
    b->root()->setProperty("storeEvents", QVariantList());
    b->call("storeCall", "synchWithServer", QVariantList());
    QTRY_VERIFY(b->root()->property("storeSettled").toBool());
    // Retried, since the item's balance may follow a little after the store has settled.
    QTRY_COMPARE(b->call("storeItemBalance", "coins").toInt(), 30);
    QCOMPARE(b->call("storeCall", "getItemBalance", QVariantList {"coins"}).toInt(), 30);
    // One event for the whole step from 0 to 30: the new balance is 30 and the change is 30.
    QCOMPARE(b->root()->property("storeEvents").toStringList(),
             QStringList {"currency coins 30 30"});
}

QTEST_MAIN(tst_OrvixWebStorage)

#include "tst_orvixwebstorage.moc"
