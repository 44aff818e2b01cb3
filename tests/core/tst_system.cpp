/*
 * Exercises one System object, created in initTestCase and shared by the tests, through its C++
 * getters, its Qt properties and QML. Network names come from a callback that returns m_networks,
 * so a test decides what the object sees. The online tests invoke the object's slots by name
 * instead of waiting for network or timer signals. State carries over from test to test, so the
 * two transition tests first bring the object to the state they start from.
 */
#include "system.h"

#include <QtCore/qhash.h>
#include <QtCore/qlibraryinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qtimer.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

// System in this process, without any "qml/config.json": the configuration reads as empty.
class tst_System : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void defaultsWithoutConfiguration();
    void facts_data();
    void facts();
    void environment_data();
    void environment();
    void macAddressAndUdid();
    void logOutputSwitch();
    void callableFromQml();

    void onlineState_data();
    void onlineState();
    void goingOnlineIsConfirmedByTheRecheck();
    void goingOfflineIsReportedAtOnce();

private:
    bool currentOnlineState();
    void setNetworks(const QStringList &names);

    // Declared before m_system so that it is destroyed after it; the object is constructed with a
    // pointer to this engine.
    QQmlEngine m_engine;
    std::unique_ptr<System> m_system;
    // What the network source returns whenever System asks; empty means no active configuration.
    QStringList m_networks;
};

void tst_System::initTestCase()
{
    // The variables are set before System is constructed, so they are in place whenever it reads
    // the environment. They cover a number, plain text, an object, a boolean and text that only
    // begins like JSON.
    qputenv("ZENTO_TEST_NUMBER", "5");
    qputenv("ZENTO_TEST_WORD", "hello");
    qputenv("ZENTO_TEST_OBJECT", R"({"a": [1, "b"]})");
    qputenv("ZENTO_TEST_BOOL", "true");
    qputenv("ZENTO_TEST_BROKEN", "{not json");

    // The first lookup reads the file; System then installs the default message handler.
    QTest::ignoreMessage(QtWarningMsg, "Zento [WARNING]: Can't find config.json file");
    // The expected warning has to be registered before this construction, because that is when it
    // is printed; Qt Test fails the function if it never arrives.
    m_system = std::make_unique<System>(&m_engine);
    // The lambda reads the member at call time, so a later setNetworks takes effect without
    // installing the source again.
    m_system->setNetworkConfigurationSource([this] { return m_networks; });
}

void tst_System::defaultsWithoutConfiguration()
{
    // With no configuration, texts read as empty, the version code as -1 and an unknown key as an
    // invalid QVariant.
    QCOMPARE(m_system->appIdentifier(), QString());
    QCOMPARE(m_system->appVersionCode(), -1);
    QCOMPARE(m_system->appVersionName(), QString());
    QCOMPARE(m_system->screenOrientation(), System::ScreenOrientationAuto);
    QVERIFY(!System::publishBuild());
    QVERIFY(m_system->logOutputEnabled());
    QVERIFY(!System::getConfigValue(QStringLiteral("title")).isValid());

    // The table is not read again: a second object finds it filled.
    System second(&m_engine);
    QCOMPARE(second.appVersionCode(), -1);
}

void tst_System::facts_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");

    // The orvix and zento spellings of the version properties must give equal values, so both rows
    // of a pair change together.
    QTest::newRow("orvixVersionNumber") << "orvixVersionNumber" << QVariant(3110);
    QTest::newRow("zentoVersionNumber") << "zentoVersionNumber" << QVariant(3110);
    QTest::newRow("orvixVersion") << "orvixVersion" << QVariant("3.11.0");
    QTest::newRow("zentoVersion") << "zentoVersion" << QVariant("3.11.0");
    QTest::newRow("orvixVersionRef") << "orvixVersionRef" << QVariant("7ea5efdc9");
    QTest::newRow("zentoVersionRef") << "zentoVersionRef" << QVariant("7ea5efdc9");
    QTest::newRow("zentoBuildId") << "zentoBuildId" << QVariant(4114);
    QTest::newRow("zentoBuildBranch") << "zentoBuildBranch" << QVariant("zento3");
    QTest::newRow("zentoBuildDate") << "zentoBuildDate" << QVariant("2023-10-09.12:11:11.+0200");
    // Taken from the running Qt library, so the row holds for whichever Qt the test is run with.
    QTest::newRow("qtVersion") << "qtVersion" << QVariant(QString::fromLatin1(qVersion()));
    QTest::newRow("maxTextureSize") << "maxTextureSize" << QVariant(2048);
    QTest::newRow("platform") << "platform" << QVariant(int(System::Linux));
    QTest::newRow("desktopPlatform") << "desktopPlatform" << QVariant(true);
    QTest::newRow("cocosRenderer") << "cocosRenderer" << QVariant(false);
    QTest::newRow("gamePaused") << "gamePaused" << QVariant(false);
    QTest::newRow("osType") << "osType" << QVariant(QSysInfo::productType());
    // Tells how the Qt library was built, not how this test was built.
    QTest::newRow("debugBuild") << "debugBuild" << QVariant(QLibraryInfo::isDebugBuild());
}

void tst_System::facts()
{
    QFETCH(QString, property);
    QFETCH(QVariant, expected);

    const QVariant value = m_system->property(qPrintable(property));
    // QObject::property returns an invalid QVariant for an unknown name, so a renamed property
    // fails here and not in the comparison.
    QVERIFY(value.isValid());
    // Integer rows are compared as plain ints, so a property that holds an enum, such as platform,
    // can match the int given in its row.
    if (expected.userType() == QMetaType::Int)
        QCOMPARE(value.toInt(), expected.toInt());
    else
        QCOMPARE(value, expected);
}

void tst_System::environment_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("number") << "ZENTO_TEST_NUMBER" << QVariant(5.0);
    QTest::newRow("word") << "ZENTO_TEST_WORD" << QVariant("hello");
    // Nested values are converted as well: the array inside the object becomes a list holding a
    // number and a text.
    QTest::newRow("object") << "ZENTO_TEST_OBJECT"
                            << QVariant(QVariantMap {{QStringLiteral("a"),
                                                      QVariantList {1.0, QStringLiteral("b")}}});
    QTest::newRow("boolean") << "ZENTO_TEST_BOOL" << QVariant(true);
    QTest::newRow("broken json stays text") << "ZENTO_TEST_BROKEN" << QVariant("{not json");
}

void tst_System::environment()
{
    QFETCH(QString, name);
    QFETCH(QVariant, expected);

    const QVariant value = m_system->property("env").toMap().value(name);
    // Equality of QVariants may convert between types, for instance int 5 equals double 5.0, so
    // the type is checked separately below.
    QCOMPARE(value, expected);
    // Numbers may come as int or double; texts, booleans and maps keep their kind.
    const bool isNumber
            = value.userType() == QMetaType::Int || value.userType() == QMetaType::Double;
    if (expected.userType() == QMetaType::Double)
        QVERIFY2(isNumber, value.typeName());
    else
        QCOMPARE(value.userType(), expected.userType());
    // The C++ getter and the env property must deliver the same value.
    QCOMPARE(m_system->environment().value(name), value);
}

void tst_System::macAddressAndUdid()
{
    const QString mac = m_system->macAddress();
    // A machine without a usable address may give an empty text. Otherwise at least two uppercase
    // hex pairs joined by colons are required, in the form 0A:1B. The letter case matters because
    // the identifier below is a hash of this exact text.
    QVERIFY2(mac.isEmpty()
                     || QRegularExpression(QStringLiteral("^[0-9A-F]{2}(:[0-9A-F]{2})+$"))
                                .match(mac)
                                .hasMatch(),
             qPrintable(mac));
    // The device identifier is the seed-0 string hash of that text.
    QCOMPARE(m_system->property("UDID").toString(), QString::number(qHash(mac, 0)));
}

void tst_System::logOutputSwitch()
{
    QSignalSpy changed(m_system.get(), &System::logOutputEnabledChanged);
    // setProperty returns false if the property is missing or not writable, so this checks the
    // QML-facing path as well as the setter.
    QVERIFY(m_system->setProperty("logOutputEnabled", false));
    QVERIFY(!m_system->logOutputEnabled());
    // Setting the value it already has must not emit again: the count stays at 1.
    m_system->setLogOutputEnabled(false);
    QCOMPARE(changed.count(), 1);
    // Also restores the switch for the tests that follow on the same object.
    m_system->setLogOutputEnabled(true);
    QVERIFY(m_system->logOutputEnabled());
    QCOMPARE(changed.count(), 2);
}

void tst_System::callableFromQml()
{
    // The registration gives QML the enum values, such as System.Linux, but no way to create the
    // type. The live object is passed in as the context property "system".
    qmlRegisterUncreatableType<System>("ZentoTest", 1, 0, "System", QStringLiteral("service"));
    QQmlContext context(&m_engine);
    context.setContextProperty(QStringLiteral("system"), m_system.get());

    QQmlComponent component(&m_engine);
    // Each binding tests one conversion between C++ and JavaScript; the results are read back
    // after creation.
    component.setData("import QtQml 2.15\n"
                      "import ZentoTest 1.0\n"
                      "QtObject {\n"
                      "    property bool missingIsUndefined: "
                      "system.getConfigValue('nothing') === undefined\n"
                      "    property bool linux: system.isPlatform(System.Linux)\n"
                      "    property bool android: system.isPlatform(System.Android)\n"
                      "    property var number: system.env.ZENTO_TEST_NUMBER + 1\n"
                      "    property var list: system.env.ZENTO_TEST_OBJECT.a\n"
                      "    property var parsed: system.parse('{\"k\": [true]}').k[0]\n"
                      "    property int landscape: System.ScreenOrientationLandscape\n"
                      "}\n",
                      QUrl(QStringLiteral("file:///app/qml/Main.qml")));
    // Null if the text does not compile, and errorString then tells why. Declared after the
    // context, so the object is destroyed before the context its bindings use.
    const std::unique_ptr<QObject> object(component.create(&context));
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(object->property("missingIsUndefined").toBool());
    QVERIFY(object->property("linux").toBool());
    QVERIFY(!object->property("android").toBool());
    // The variable holds 5 and arrives as a number, so adding 1 gives 6; a text would have been
    // joined to "51".
    QCOMPARE(object->property("number").toInt(), 6);
    QCOMPARE(object->property("list").toList().size(), 2);
    QCOMPARE(object->property("parsed"), QVariant(true));
    QCOMPARE(object->property("landscape").toInt(), 1);
}

// Calls System's method through the meta-object, which finds it by name and return type. The
// result is false if the call could not be made.
bool tst_System::currentOnlineState()
{
    bool online = false;
    const bool invoked = QMetaObject::invokeMethod(m_system.get(), "currentOnlineState",
                                                   Q_RETURN_ARG(bool, online));
    return invoked && online;
}

// Only swaps the list; System learns of it when one of its methods next asks the source.
void tst_System::setNetworks(const QStringList &names)
{
    m_networks = names;
}

// Interfaces named utun followed by a number do not count as a connection by themselves; one other
// interface beside them is enough.
void tst_System::onlineState_data()
{
    QTest::addColumn<QStringList>("networks");
    QTest::addColumn<bool>("online");

    QTest::newRow("no active configuration") << QStringList() << false;
    QTest::newRow("wired interface") << QStringList {"enp3s0"} << true;
    QTest::newRow("onboard wired interface") << QStringList {"eno1"} << true;
    QTest::newRow("wireless interface") << QStringList {"wlan0"} << true;
    QTest::newRow("tunnel only") << QStringList {"utun0", "utun1"} << false;
    QTest::newRow("tunnel and wired") << QStringList {"utun0", "eth0"} << true;
}

void tst_System::onlineState()
{
    QFETCH(QStringList, networks);
    QFETCH(bool, online);

    setNetworks(networks);
    QCOMPARE(currentOnlineState(), online);
}

void tst_System::goingOnlineIsConfirmedByTheRecheck()
{
    // Begin offline, whatever the tests before have left behind.
    setNetworks({});
    QMetaObject::invokeMethod(m_system.get(), "networkUpdateCompleted");
    QVERIFY(!m_system->isOnline());

    // The timer has no name to search for, so it is found as a direct QTimer child of System.
    // Another such child could be returned in its place.
    auto *recheck = m_system->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(recheck);
    QSignalSpy changed(m_system.get(), &System::isOnlineChanged);

    setNetworks({QStringLiteral("enp3s0")});
    QMetaObject::invokeMethod(m_system.get(), "networkUpdateCompleted");
    // A network is present now, but the update alone only leaves the timer running; the state and
    // the signal wait for the recheck.
    QVERIFY(!m_system->isOnline());
    QVERIFY(recheck->isActive());
    QCOMPARE(recheck->interval(), 1000);
    QCOMPARE(changed.count(), 0);

    // Calls the timer's handler directly instead of waiting out the 1000 ms. No event loop runs in
    // between, so the timer cannot fire by itself and disturb the signal count.
    QMetaObject::invokeMethod(m_system.get(), "isOnlineTimerTriggered");
    QVERIFY(m_system->isOnline());
    QVERIFY(m_system->property("isOnline").toBool());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), true);

    // While online the recheck keeps running and reports nothing new.
    QMetaObject::invokeMethod(m_system.get(), "isOnlineTimerTriggered");
    QVERIFY(recheck->isActive());
    QCOMPARE(changed.count(), 1);
}

void tst_System::goingOfflineIsReportedAtOnce()
{
    // Going online takes both steps, the update and then the recheck.
    setNetworks({QStringLiteral("enp3s0")});
    QMetaObject::invokeMethod(m_system.get(), "networkUpdateCompleted");
    QMetaObject::invokeMethod(m_system.get(), "isOnlineTimerTriggered");
    QVERIFY(m_system->isOnline());

    auto *recheck = m_system->findChild<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    // Created once the object is online, so it counts only the change to offline.
    QSignalSpy changed(m_system.get(), &System::isOnlineChanged);
    // A tunnel alone counts as offline, which contradicts the true passed below.
    setNetworks({QStringLiteral("utun3")});
    // The argument of the manager's signal is not trusted; the state is computed again.
    QMetaObject::invokeMethod(m_system.get(), "networkOnlineChanged", Q_ARG(bool, true));
    QVERIFY(!m_system->isOnline());
    // Unlike going online, the change needs no recheck, and the timer is stopped with it.
    QVERIFY(!recheck->isActive());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toBool(), false);
}

// Runs on a QCoreApplication, so no display is needed; the QML used here has only non-visual
// types.
QTEST_GUILESS_MAIN(tst_System)
#include "tst_system.moc"
