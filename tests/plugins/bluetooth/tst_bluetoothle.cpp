/*
 * Runs the Bluetooth LE items against the fake backend, so no adapter is needed. For each test run
 * init() builds a fresh backend, engine and application; the test then loads a small QML tree or
 * creates an item directly, emits signals on the fakes as a radio would, and compares the items'
 * properties, their signal counts and the requests the fakes recorded. Backend settings have to be
 * in place before the tree is loaded or the device connected, because the fakes copy them when
 * they are created. Connecting and detail discovery answer through the event loop, hence the QTRY
 * macros there.
 */
#include "fakebluetoothbackend.h"

#include <bluetoothhelper.h>
#include <bluetoothlecharacteristic.h>
#include <bluetoothledevice.h>
#include <bluetoothlemanager.h>
#include <bluetoothleservice.h>
#include <sdkengine.h>
#include <zentoapplication.h>

#include <QtCore/qregularexpression.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

using Char = BluetoothLeCharacteristic;

namespace {

const QBluetoothUuid batteryService(quint16(0x180F));
const QBluetoothUuid batteryLevel(quint16(0x2A19));
const QBluetoothUuid heartService(quint16(0x180D));
const QBluetoothUuid heartRate(quint16(0x2A37));
const QBluetoothUuid controlPoint(quint16(0x2A39));
const QBluetoothUuid cccd(quint16(0x2902));
const QBluetoothUuid formatDescriptor(quint16(0x2904));
// The same UUIDs as toString() spells them: the 16-bit number is padded to the first group of the
// Bluetooth base UUID, so 0x180F becomes 0000180f, in lower case and with braces.
const QString batteryText = QStringLiteral("{0000180f-0000-1000-8000-00805f9b34fb}");
const QString levelText = QStringLiteral("{00002a19-0000-1000-8000-00805f9b34fb}");

// Builds what the radio would report for one characteristic. A format of -1 leaves the format
// descriptor out; otherwise it is added with the format code in the first of its seven bytes, so 4
// gives 04 followed by six zero bytes. By default a configuration descriptor follows, which is
// what a subscription is written to.
BluetoothLeCharacteristicInfo characteristic(const QBluetoothUuid &uuid, int properties,
                                             const QByteArray &value = QByteArray(),
                                             int format = -1, bool configurable = true)
{
    BluetoothLeCharacteristicInfo c;
    c.valid = true;
    c.uuid = uuid;
    // Four hex digits padded with zeros, so 0x2A19 gives "char-2a19".
    c.name = QStringLiteral("char-%1").arg(uuid.toUInt16(), 4, 16, QLatin1Char('0'));
    c.value = value;
    c.properties = QLowEnergyCharacteristic::PropertyTypes(properties);
    if (format >= 0)
        c.descriptors.append({formatDescriptor, QStringLiteral("format"),
                              QByteArray(1, char(format)) + QByteArray(6, '\0')});
    if (configurable)
        c.descriptors.append({cccd, QStringLiteral("config"), QByteArray(2, '\0')});
    return c;
}

// Describes a found device. The battery service is listed as a complete set of service UUIDs,
// which the discovery test expects to see again as "services" and "completeness" in the record.
QBluetoothDeviceInfo leDevice(const QString &address, const QString &name, qint16 rssi = -60)
{
    QBluetoothDeviceInfo info(QBluetoothAddress(address), name, 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    info.setRssi(rssi);
    // Completeness can be given only through the older call.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    info.setServiceUuids({batteryService}, QBluetoothDeviceInfo::DataComplete);
    QT_WARNING_POP
    return info;
}

int characteristicCount(BluetoothLeService *service)
{
    // The list property is read through its own count function, as the QML engine would do it. The
    // function must exist, since the pointer is called unchecked.
    QQmlListProperty<BluetoothLeCharacteristic> list = service->characteristics();
    return list.count(&list);
}

} // namespace

// One instance serves all tests, so whatever a test leaves in the members would reach the next
// one; init() and cleanup() keep them apart. A slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row with init() and cleanup() around each.
class tst_BluetoothLe : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void parseUuid_data();
    void parseUuid();
    void decodeValue_data();
    void decodeValue();

    void discoveryRecordsAndTimeout();
    void adapterAndAgentErrors_data();
    void adapterAndAgentErrors();
    void discoveryWithoutAdapter_data();
    void discoveryWithoutAdapter();
    void discoveryTimeoutReadsWhatTheAgentTook_data();
    void discoveryTimeoutReadsWhatTheAgentTook();
    void roleChangeDropsDevices();

    void connectDiscoverAndBind();
    void notificationsAndReads();
    void readWritePropertyChecks_data();
    void readWritePropertyChecks();
    void rediscoveryAndOwnership();
    void controllerErrors();

private:
    QObject *load(const QByteArray &qml);
    QVariant evaluate(QObject *scope, const QString &expression);
    void connectBatteryDevice();

    std::unique_ptr<FakeBluetoothBackend> m_backend;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<ZentoApplication> m_application;
    // Owns the tree made by load(); pointers to items within it die with the next load() or reset.
    std::unique_ptr<QObject> m_root;
};

void tst_BluetoothLe::initTestCase()
{
    // QSignalSpy stores signal arguments as QVariant, so these enums have to be known to the meta
    // type system before a spy on such a signal is created.
    qRegisterMetaType<BluetoothLeManager::Role>();
    qRegisterMetaType<BluetoothLeDevice::Error>();
    qRegisterMetaType<Char::CharacteristicReadWriteError>();
}

void tst_BluetoothLe::init()
{
    // The backend comes first, so it is registered before anything asks for an adapter or agent.
    // The new one is constructed before the old one would be deleted, and that destructor clears
    // the registered instance; this works because cleanup() has already emptied the pointer.
    m_backend = std::make_unique<FakeBluetoothBackend>();
    m_engine = std::make_unique<QQmlEngine>();
    m_application.reset(initializeSdkEngine(m_engine.get()));
}

void tst_BluetoothLe::cleanup()
{
    // Order matters: the items go while their engine still exists, and the backend goes last, so
    // it stays registered while the items are being destroyed.
    m_root.reset();
    m_engine.reset();
    m_application.reset();
    m_backend.reset();
}

// Creates the tree from source text and keeps it in m_root; the caller gets a borrowed pointer. On
// a QML error the messages are printed and null is returned, which is why the tests check the
// result before using it.
QObject *tst_BluetoothLe::load(const QByteArray &qml)
{
    QQmlComponent component(m_engine.get());
    // The import takes up the first line, so line numbers in QML errors are one higher than in the
    // text passed in.
    component.setData("import Orvix 3.0\n" + qml, QUrl(QStringLiteral("qrc:/test/Tree.qml")));
    m_root.reset(component.create());
    if (!m_root)
        qWarning() << component.errors();
    return m_root.get();
}

// Runs the expression in the QML context of the scope object, so its ids and properties can be
// used by name, as in "battery.characteristics.length". An expression that throws prints a warning
// and gives an invalid QVariant, which then converts to 0, false or an empty list.
QVariant tst_BluetoothLe::evaluate(QObject *scope, const QString &expression)
{
    QQmlExpression e(qmlContext(scope), scope, expression);
    const QVariant result = e.evaluate();
    if (e.hasError())
        qWarning() << e.error();
    return result;
}

void tst_BluetoothLe::parseUuid_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    // The text of a null UUID is the expected result for every input that must be refused.
    const QString null = QBluetoothUuid().toString();
    QTest::newRow("16-bit number") << QVariant(0x180F) << batteryText;
    QTest::newRow("32-bit number")
            << QVariant(0x12345) << QStringLiteral("{00012345-0000-1000-8000-00805f9b34fb}");
    // Case does not matter on input; the result comes back in lower case.
    QTest::newRow("braced text") << QVariant(levelText.toUpper()) << levelText;
    // The braced text has 38 characters; taking 36 from index 1 removes just the braces, so the
    // missing braces alone make the input invalid.
    QTest::newRow("unbraced text") << QVariant(levelText.mid(1, 36)) << null;
    QTest::newRow("braced non-UUID") << QVariant(QStringLiteral("{battery}")) << null;
    // 6159 is 0x180F, the battery service, so the fraction is the sole reason for refusal: the
    // number must not be rounded or cut to a valid UUID.
    QTest::newRow("fraction") << QVariant(6159.5) << null;
    QTest::newRow("empty") << QVariant() << null;
}

void tst_BluetoothLe::parseUuid()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    QCOMPARE(BluetoothHelper::parseUuidFromVariant(value).toString(), expected);
}

// Each row gives a format code, the raw bytes and the expected value with its exact type. Many
// rows carry more bytes than the format needs, to show that the surplus is ignored.
void tst_BluetoothLe::decodeValue_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QVariant>("expected");
    const QByteArray ff8(8, char(0xFF));
    QTest::newRow("boolean") << 1 << QByteArray::fromHex("03") << QVariant(true);
    // The formats narrower than a byte take the low bits of the first byte: 0xFF gives 3 for two
    // bits and 15 for four.
    QTest::newRow("2bit") << 2 << QByteArray::fromHex("ff00") << QVariant(quint64(3));
    QTest::newRow("nibble") << 3 << QByteArray::fromHex("ff00") << QVariant(quint64(15));
    QTest::newRow("uint8") << 4 << QByteArray::fromHex("57ff") << QVariant(87);
    QTest::newRow("uint12") << 5 << QByteArray::fromHex("ffff") << QVariant(0xFFF);
    // Bytes are little-endian: 34 12 reads as 0x1234, and the trailing ff is not looked at.
    QTest::newRow("uint16") << 6 << QByteArray::fromHex("3412ff") << QVariant(0x1234);
    QTest::newRow("uint24") << 7 << QByteArray::fromHex("563412ff") << QVariant(quint32(0x123456));
    QTest::newRow("uint32") << 8 << QByteArray::fromHex("78563412ff")
                            << QVariant(quint32(0x12345678));
    QTest::newRow("uint48") << 9 << ff8 << QVariant(quint64(0xFFFFFFFFFFFF));
    QTest::newRow("uint64") << 10 << ff8 << QVariant(quint64(~quint64(0)));
    QTest::newRow("sint8") << 12 << QByteArray::fromHex("feff") << QVariant(qint64(-2));
    // The sign is bit 11. The bytes ff 0f give 0xFFF, with that bit set, hence -1; ff 07 in the
    // next row gives 0x7FF, without it, hence 2047.
    QTest::newRow("sint12") << 13 << QByteArray::fromHex("ff0f") << QVariant(qint64(-1));
    QTest::newRow("sint12 positive") << 13 << QByteArray::fromHex("ff07") << QVariant(qint64(2047));
    // 00 80 is 0x8000, the lowest 16-bit value; the extra 7f would change the result if it were
    // read.
    QTest::newRow("sint16") << 14 << QByteArray::fromHex("00807f") << QVariant(qint64(-32768));
    QTest::newRow("sint24") << 15 << QByteArray::fromHex("feffff00") << QVariant(qint64(-2));
    QTest::newRow("sint32") << 16 << QByteArray::fromHex("ffffffff00") << QVariant(qint64(-1));
    QTest::newRow("sint48") << 17 << QByteArray::fromHex("ffffffffffff0000")
                            << QVariant(qint64(-1));
    QTest::newRow("sint64") << 18 << ff8 << QVariant(qint64(-1));
    // The missing high byte counts as zero, so the value is 0x00FF, or 255, and not the -1 that
    // extending the sign from the one byte present would give.
    QTest::newRow("short sint16") << 14 << QByteArray::fromHex("ff") << QVariant(qint64(255));
    // Little-endian again: the bytes form 0x3FC00000, which is 1.5 as an IEEE 754 single.
    QTest::newRow("float32") << 20 << QByteArray::fromHex("0000c03f") << QVariant(1.5);
    QTest::newRow("float64") << 21 << QByteArray::fromHex("000000000000f8bf") << QVariant(-1.5);
    QTest::newRow("utf8s") << 25 << QByteArray("gr\xc3\xbc\xc3\x9f")
                           << QVariant(QStringLiteral("grüß"));
    QTest::newRow("utf16s") << 26 << QByteArray::fromHex("41004200")
                            << QVariant(QStringLiteral("AB"));
    // No bytes at all still gives a zero of the right type, not an invalid value.
    QTest::newRow("empty uint32") << 8 << QByteArray() << QVariant(quint32(0));
    // Codes without a decoder, and -1 for no format, give an invalid QVariant even though there
    // are plenty of bytes.
    for (int format : {-1, 0, 11, 19, 22, 23, 24, 27, 28})
        QTest::addRow("no decoding %d", format) << format << ff8 << QVariant();
}

void tst_BluetoothLe::decodeValue()
{
    QFETCH(int, format);
    QFETCH(QByteArray, raw);
    QFETCH(QVariant, expected);
    const QVariant value = Char::decodeValue(raw, format);
    // Compared separately because QVariant may convert between numeric types when testing
    // equality: an int 87 could pass for a quint64 87, while QML and C++ users would see another
    // type.
    QCOMPARE(value.userType(), expected.userType());
    QCOMPARE(value, expected);
}

// Follows one manager through a whole scan: start, records, an update, the end by timeout, a
// restart and a stop. The spies count over the whole test, so each expected number includes the
// signals of the earlier steps.
void tst_BluetoothLe::discoveryRecordsAndTimeout()
{
    QObject *root = load("BluetoothLeManager { discoveryTimeout: 50\n"
                         "  BluetoothLeDevice { objectName: \"11:22:33:44:55:66\" }\n"
                         "  BluetoothLeDevice { }\n"
                         "}");
    QVERIFY(root);
    auto *manager = qobject_cast<BluetoothLeManager *>(root);
    QCOMPARE(manager->property("discoveryTimeout").toInt(), 50);
    // The value set in QML has reached the agent by the time the tree is complete; its 50 ms keep
    // the wait for the end of the scan short.
    QCOMPARE(m_backend->agent->timeout, 50);
    QCOMPARE(manager->property("localDeviceName").toString(), QStringLiteral("fake-adapter"));
    const QList<QObject *> devices
            = evaluate(root, QStringLiteral("devices")).value<QList<QObject *>>();
    QCOMPARE(evaluate(root, QStringLiteral("devices.length")).toInt(), 2);
    auto *declared
            = qobject_cast<BluetoothLeDevice *>(evaluate(root, "devices[0]").value<QObject *>());
    auto *unnamed
            = qobject_cast<BluetoothLeDevice *>(evaluate(root, "devices[1]").value<QObject *>());
    QVERIFY(declared && unnamed);
    // Before any scan the item with an address for its object name counts as discovered. Starting
    // a scan takes this back until the radio reports that address.
    QVERIFY(declared->isDiscovered());

    QSignalSpy running(manager, &BluetoothLeManager::discoveryRunningChanged);
    QSignalSpy records(manager, &BluetoothLeManager::discoveredDevicesChanged);
    QSignalSpy found(manager, &BluetoothLeManager::deviceDiscovered);
    manager->setProperty("discoveryRunning", true);
    QVERIFY(manager->property("discoveryRunning").toBool());
    QCOMPARE(manager->state(), BluetoothLeManager::PoweredOn);
    QCOMPARE(running.count(), 1);
    QVERIFY(!declared->isDiscovered() && !unnamed->isDiscovered());
    // Starting announces the record list once, already emptied.
    QCOMPARE(records.count(), 1);
    QVERIFY(records.at(0).at(0).toList().isEmpty());

    // The same address is reported twice. The second report is dropped, so there are two found
    // devices, not three, and the record keeps the first signal strength, -51.
    emit m_backend->agent->deviceDiscovered(leDevice("11:22:33:44:55:66", "band", -51));
    emit m_backend->agent->deviceDiscovered(leDevice("11:22:33:44:55:66", "band", -40));
    emit m_backend->agent->deviceDiscovered(leDevice("AA:BB:CC:DD:EE:FF", "scale"));
    QCOMPARE(found.count(), 2);
    const QVariantList list = manager->discoveredDevices();
    QCOMPARE(list.size(), 2);
    const QVariantMap record = list.at(0).toMap();
    QCOMPARE(record.value("name").toString(), QStringLiteral("band"));
    QCOMPARE(record.value("address").toString(), QStringLiteral("11:22:33:44:55:66"));
    QCOMPARE(record.value("services").toStringList(), QStringList {batteryText});
    QCOMPARE(record.value("rssi").toInt(), -51);
    QCOMPARE(record.value("completeness").toString(), QStringLiteral("complete"));
    // The record carries a pointer to the device info as well; setDevice() is later given this
    // same map.
    QVERIFY(record.value("deviceInfo").value<QBluetoothDeviceInfo *>());
    QVERIFY(declared->isDiscovered());
    QVERIFY(!unnamed->isDiscovered());

    // Updates reach the device item by address; records stay as first seen.
    QSignalSpy rssi(declared, &BluetoothLeDevice::rssiChanged);
    // The spy is already in place, so the single change counted below covers both this call and
    // the update: handing over a record does not add a signal of its own.
    declared->setDevice(record);
    emit m_backend->agent->deviceUpdated(leDevice("11:22:33:44:55:66", "band", -30),
                                         QBluetoothDeviceInfo::Field::RSSI);
    QCOMPARE(rssi.count(), 1);
    QCOMPARE(int(declared->rssi()), -30);
    QCOMPARE(manager->discoveredDevices().at(0).toMap().value("rssi").toInt(), -51);

    // The agent ends the scan by itself after the timeout.
    QTRY_VERIFY(!manager->property("discoveryRunning").toBool());
    // One change for the start and one for the end. The records outlive the scan.
    QCOMPARE(running.count(), 2);
    QCOMPARE(manager->discoveredDevices().size(), 2);

    // A new run starts over; starting while running starts the agent again, silently.
    manager->setDeviceDiscovery(true);
    manager->setDeviceDiscovery(true);
    // One start from the first run and two from the calls just made; the running signal, in
    // contrast, grows by one for the pair.
    QCOMPARE(m_backend->agent->starts, 3);
    QCOMPARE(running.count(), 3);
    QVERIFY(manager->discoveredDevices().isEmpty());
    manager->setDeviceDiscovery(false);
    QVERIFY(!manager->property("discoveryRunning").toBool());
    // An explicit stop is announced like a timeout: on, off, on, off makes four.
    QCOMPARE(running.count(), 4);
    Q_UNUSED(devices)
}

// The code is an int because its enum depends on the source column: an agent error, an adapter
// error or a host mode. The rows show three patterns: an agent report ends the discovery, even one
// of NoError; an adapter error leaves it running; a host mode sets state and running but leaves
// the error alone.
void tst_BluetoothLe::adapterAndAgentErrors_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("running");
    using M = BluetoothLeManager;
    // Each row starts from a running discovery, state PoweredOn and error UnknownError.
    QTest::newRow("agent no error") << "agent" << int(QBluetoothDeviceDiscoveryAgent::NoError)
                                    << int(M::PoweredOn) << int(M::NoError) << false;
    QTest::newRow("agent powered off")
            << "agent" << int(QBluetoothDeviceDiscoveryAgent::PoweredOffError) << int(M::PoweredOff)
            << int(M::PoweredOffError) << false;
    QTest::newRow("agent input/output")
            << "agent" << int(QBluetoothDeviceDiscoveryAgent::InputOutputError) << int(M::PoweredOn)
            << int(M::InputOutputError) << false;
    QTest::newRow("agent invalid adapter")
            << "agent" << int(QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError)
            << int(M::PoweredOff) << int(M::InvalidBluetoothAdapterError) << false;
    QTest::newRow("adapter no error") << "adapter" << int(QBluetoothLocalDevice::NoError)
                                      << int(M::PoweredOn) << int(M::NoError) << true;
    QTest::newRow("adapter pairing") << "adapter" << int(QBluetoothLocalDevice::PairingError)
                                     << int(M::PoweredOn) << int(M::PairingError) << true;
    QTest::newRow("host powered off") << "host" << int(QBluetoothLocalDevice::HostPoweredOff)
                                      << int(M::PoweredOff) << int(M::UnknownError) << false;
    // Connectable alone is not enough for this manager: it reports PoweredOff and stops, just as
    // with the adapter off. Discoverable counts as powered on.
    QTest::newRow("host connectable") << "host" << int(QBluetoothLocalDevice::HostConnectable)
                                      << int(M::PoweredOff) << int(M::UnknownError) << false;
    QTest::newRow("host discoverable") << "host" << int(QBluetoothLocalDevice::HostDiscoverable)
                                       << int(M::PoweredOn) << int(M::UnknownError) << true;
}

void tst_BluetoothLe::adapterAndAgentErrors()
{
    QFETCH(QString, source);
    QFETCH(int, code);
    QFETCH(int, state);
    QFETCH(int, error);
    QFETCH(bool, running);
    // Made without QML. Its adapter and agent come from the backend, which is how the test reaches
    // them.
    BluetoothLeManager manager;
    QSignalSpy runningSpy(&manager, &BluetoothLeManager::discoveryRunningChanged);
    manager.setDeviceDiscovery(true);
    // Puts the error at a known value other than NoError, so a row that expects NoError proves
    // that the error was really reset, and the host rows prove that it was kept.
    emit m_backend->localDevice->error(QBluetoothLocalDevice::UnknownError);
    QCOMPARE(manager.error(), BluetoothLeManager::UnknownError);

    if (source == QLatin1String("agent"))
        emit m_backend->agent->error(QBluetoothDeviceDiscoveryAgent::Error(code));
    else if (source == QLatin1String("adapter"))
        emit m_backend->localDevice->error(QBluetoothLocalDevice::Error(code));
    else
        emit m_backend->localDevice->hostModeStateChanged(QBluetoothLocalDevice::HostMode(code));
    QCOMPARE(int(manager.state()), state);
    QCOMPARE(int(manager.error()), error);
    // The first signal is the start; a second one follows just in the rows that end the discovery.
    QCOMPARE(runningSpy.count(), running ? 1 : 2);
    QCOMPARE(runningSpy.last().at(0).toBool(), running);
}

void tst_BluetoothLe::discoveryWithoutAdapter_data()
{
    QTest::addColumn<int>("agentError");
    QTest::addColumn<int>("error");
    using M = BluetoothLeManager;
    QTest::newRow("no adapter") << int(QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError)
                                << int(M::InvalidBluetoothAdapterError);
    // What Qt reports where the Bluetooth service cannot be reached.
    QTest::newRow("no service") << int(QBluetoothDeviceDiscoveryAgent::InputOutputError)
                                << int(M::InputOutputError);
    // This agent error is reported as the general UnknownError.
    QTest::newRow("unsupported") << int(QBluetoothDeviceDiscoveryAgent::UnsupportedPlatformError)
                                 << int(M::UnknownError);
}

// Starting discovery where the agent fails at once: the error is reported, and neither a
// powered-on state nor a running discovery is announced.
void tst_BluetoothLe::discoveryWithoutAdapter()
{
    QFETCH(int, agentError);
    QFETCH(int, error);
    // Has to precede load(): the agent copies the value when the manager has it created.
    m_backend->agentStartError = QBluetoothDeviceDiscoveryAgent::Error(agentError);
    // The handlers log in the order the signals come, so a brief "running" or "state" entry would
    // show up even if the final values were right.
    QObject *root = load("BluetoothLeManager {\n"
                         "  property var log: []\n"
                         "  onDiscoveryRunningChanged: log.push(\"running \" + deviceDiscovery"
                         "    + \" reads \" + discoveryRunning)\n"
                         "  onStateChanged: log.push(\"state \" + state)\n"
                         "  onErrorChanged: log.push(\"error \" + error)\n"
                         "}");
    QVERIFY(root);
    evaluate(root, "discoveryRunning = true");
    // The fake counts the attempt although it failed. The error is emitted from within start(), so
    // everything is settled here and no waiting is needed.
    QCOMPARE(m_backend->agent->starts, 1);
    QCOMPARE(evaluate(root, "discoveryRunning").toBool(), false);
    QCOMPARE(evaluate(root, "state").toInt(), int(BluetoothLeManager::PoweredOff));
    QCOMPARE(evaluate(root, "error").toInt(), error);
    // Exactly one entry: the error. A start that fails at once must not look like an on and off to
    // a QML handler.
    QCOMPARE(evaluate(root, "log").toStringList(),
             QStringList {QStringLiteral("error %1").arg(error)});
}

void tst_BluetoothLe::discoveryTimeoutReadsWhatTheAgentTook_data()
{
    QTest::addColumn<bool>("supported");
    QTest::addColumn<int>("assigned");
    QTest::addColumn<int>("expected");
    // Entries have the form "signal argument reads property". Equal halves show that the property
    // already had its new value when the signal was emitted.
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QString>("warning"); // a value not taken is warned about
    // The one row in which the agent accepts the value, so it is also the one row with a signal
    // and without a warning.
    QTest::newRow("taken") << true << 30000 << 30000 << QStringList {"30000 reads 30000"}
                           << QString();
    // The manager's own 5000, given to the agent when the component completed, stays.
    QTest::newRow("negative refused") << true << -5 << 5000 << QStringList()
                                      << "discoveryTimeout -5 not taken, it stays 5000 \\(it "
                                         "must not be negative\\)";
    // The agent reports -1 before and after the assignment, so nothing has changed and nothing is
    // announced.
    QTest::newRow("adapter without timeout")
            << false << 30000 << -1 << QStringList()
            << "discoveryTimeout 30000 not taken, it stays -1 \\(the adapter has no discovery "
               "timeout\\)";
}

// Whatever is assigned, discoveryTimeout reads the agent's value and announces only changes of it.
void tst_BluetoothLe::discoveryTimeoutReadsWhatTheAgentTook()
{
    QFETCH(bool, supported);
    QFETCH(int, assigned);
    QFETCH(int, expected);
    QFETCH(QStringList, announced);
    QFETCH(QString, warning);
    // Copied into the agent on creation, so it has to be set before the tree is loaded.
    m_backend->agentTimeoutSupported = supported;
    // Inside the handler the plain name discoveryTimeout is the signal's argument; the id is
    // needed to read the property itself.
    QObject *root = load("BluetoothLeManager {\n"
                         "  id: manager\n"
                         "  property var log: []\n"
                         "  onDiscoveryTimeoutChanged: log.push(discoveryTimeout + \" reads \""
                         "    + manager.discoveryTimeout)\n"
                         "}");
    QVERIFY(root);
    // Drops whatever was logged while the tree was being created, so that just the assignment
    // below is judged.
    evaluate(root, "log = []");
    // The text is used as a regular expression, which is why the rows escape their parentheses.
    // QtTest fails the test if an expected message does not come.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));
    evaluate(root, QStringLiteral("discoveryTimeout = %1").arg(assigned));
    QCOMPARE(evaluate(root, "discoveryTimeout").toInt(), expected);
    QCOMPARE(m_backend->agent->lowEnergyDiscoveryTimeout(), expected);
    QCOMPARE(evaluate(root, "log").toStringList(), announced);
}

// Changing the role empties the device list at once, while the items themselves are destroyed
// later. Assigning the role already in effect does nothing.
void tst_BluetoothLe::roleChangeDropsDevices()
{
    QObject *root = load("BluetoothLeManager { BluetoothLeDevice { } BluetoothLeDevice { } }");
    QVERIFY(root);
    QPointer<QObject> first = evaluate(root, "devices[0]").value<QObject *>();
    QVERIFY(first);
    // The string form is used because root is a plain QObject pointer; the argument type must be
    // spelled just as the signal declares it.
    QSignalSpy role(root, SIGNAL(roleChanged(BluetoothLeManager::Role)));
    // The manager starts out as Central, so no signal is due.
    root->setProperty("role", BluetoothLeManager::Central);
    QCOMPARE(role.count(), 0);
    root->setProperty("role", BluetoothLeManager::Peripheral);
    QCOMPARE(role.count(), 1);
    QCOMPARE(evaluate(root, "devices.length").toInt(), 0);
    // The list is empty already, but the item goes only when the event loop runs, hence the wait
    // on the guarded pointer.
    QTRY_VERIFY(!first);
    // Peripheral: discovery follows the adapter's host mode.
    m_backend->localDevice->mode = QBluetoothLocalDevice::HostDiscoverable;
    // No signal told the manager about the new mode, so the value must come from asking the
    // adapter when the property is read.
    QVERIFY(root->property("discoveryRunning").toBool());
}

// The aliases let tests fetch the inner items as properties of the root. The format 6 given here
// differs from the 4 that several tests put into the descriptor, so it shows which of the two is
// used.
static const char batteryTree[]
        = "BluetoothLeManager {\n"
          "  property alias device: device\n"
          "  property alias battery: battery\n"
          "  property alias level: level\n"
          "  BluetoothLeDevice { id: device\n"
          "    BluetoothLeService { id: battery; uuid: 0x180F\n"
          "      BluetoothLeCharacteristic { id: level; uuid: 0x2A19; dataFormat: 6 }\n"
          "    }\n"
          "  }\n"
          "}";

// Brings the battery tree to the point where its device starts connecting. The caller must have
// filled the backend's services, since the controller copies them, and must still wait for the
// connection. A failed check in here leaves just this helper, so the test itself goes on unless it
// asks currentTestFailed().
void tst_BluetoothLe::connectBatteryDevice()
{
    QObject *root = load(batteryTree);
    QVERIFY(root);
    emit m_backend->agent->deviceDiscovered(leDevice("11:22:33:44:55:66", "band"));
    // The second argument asks for a connection as well; without it the item would merely take
    // over the device data.
    evaluate(root, QStringLiteral("device.setDevice(discoveredDevices[0], true)"));
}

void tst_BluetoothLe::connectDiscoverAndBind()
{
    // The battery service is declared in the QML tree and the heart service is not, which covers
    // both ways an item comes about: binding a declared one and creating one for what the radio
    // reports.
    m_backend->services = {
            {batteryService,
             QStringLiteral("Battery Service"),
             {characteristic(batteryLevel, Char::Read | Char::Notify, QByteArray::fromHex("57"), 4),
              characteristic(controlPoint, Char::Read | Char::Write, QByteArray(), -1, true)}},
            {heartService,
             QStringLiteral("Heart Rate"),
             {characteristic(heartRate, Char::Indicate)}},
    };
    // Has to stand before the call that prints the warning, and requires it too: the test fails if
    // the message is missing.
    QTest::ignoreMessage(QtWarningMsg, "CharacteristicPresentationFormat not found for \"\"");
    connectBatteryDevice();
    QVERIFY(!QTest::currentTestFailed());
    auto *device = m_root->property("device").value<BluetoothLeDevice *>();
    auto *battery = m_root->property("battery").value<BluetoothLeService *>();
    auto *level = m_root->property("level").value<BluetoothLeCharacteristic *>();
    QCOMPARE(device->address(), QStringLiteral("11:22:33:44:55:66"));
    QCOMPARE(device->name(), QStringLiteral("band"));
    QCOMPARE(m_backend->controllerDevices.size(), 1);
    QCOMPARE(m_backend->controllerDevices.at(0).name(), QStringLiteral("band"));
    // Until the service is found the item returns the UUID as it was assigned in QML: 0x180F is
    // 6159. After discovery it is the full text.
    QCOMPARE(battery->uuid().toString(), QStringLiteral("6159"));
    QVERIFY(!battery->isValid());

    QTRY_VERIFY(device->isConnected());
    // One of the two is the declared level item; the other was added for the control point, which
    // has no item in the tree.
    QTRY_COMPARE(evaluate(m_root.get(), "battery.characteristics.length").toInt(), 2);
    QVERIFY(battery->isValid());
    QCOMPARE(battery->uuid().toString(), batteryText);
    QCOMPARE(battery->name(), QStringLiteral("Battery Service"));
    QCOMPARE(evaluate(m_root.get(), "device.services.length").toInt(), 2);
    // Items made for undeclared services carry the UUID text as their object name, so they can be
    // found by it.
    auto *heart = device->findChild<BluetoothLeService *>(QBluetoothUuid(heartService).toString());
    QVERIFY(heart);
    QCOMPARE(heart->name(), QStringLiteral("Heart Rate"));
    // Nobody assigned a UUID to this item, and this property stays empty even though the service
    // is known.
    QCOMPARE(heart->uuid().toString(), QString());
    // Each service discovers its details by itself, so the battery being ready says nothing about
    // this one.
    QTRY_COMPARE(characteristicCount(heart), 1);

    // The declared characteristic was bound; the descriptor's format wins over dataFormat.
    QVERIFY(level->isValid());
    QCOMPARE(level->format(), 4);
    QCOMPARE(level->name(), QStringLiteral("char-2a19"));
    // The flags come as separate list entries: Read is 2 and Notify is 16, not a combined 18.
    QCOMPARE(level->properties(), (QVariantList {2, 16}));
    // The format and the configuration descriptor, both added by the characteristic() helper.
    QCOMPARE(level->descriptors().size(), 2);
    QCOMPARE(level->uuidText().toString(), levelText);
    QCOMPARE(level->valueRaw(), QByteArray::fromHex("57"));

    // Notifications were asked for only where the characteristic sends them.
    auto *batteryObject = static_cast<FakeServiceObject *>(battery->service());
    // The control point has a configuration descriptor as well, but neither notifies nor
    // indicates, so one write is expected and not two. The cast below and above holds because the
    // fake controller makes no other kind of service object.
    QCOMPARE(batteryObject->descriptorWrites.size(), 1);
    QCOMPARE(std::get<0>(batteryObject->descriptorWrites.at(0)), batteryLevel);
    QCOMPARE(std::get<1>(batteryObject->descriptorWrites.at(0)), cccd);
    // The configuration value is little-endian: 01 00 turns on notifications, while 02 00, checked
    // for the heart rate below, turns on indications.
    QCOMPARE(std::get<2>(batteryObject->descriptorWrites.at(0)), QByteArray::fromHex("0100"));
    auto *heartObject = static_cast<FakeServiceObject *>(heart->service());
    QCOMPARE(heartObject->descriptorWrites.size(), 1);
    QCOMPARE(std::get<2>(heartObject->descriptorWrites.at(0)), QByteArray::fromHex("0200"));

    // A second connect reuses the controller.
    device->connect();
    QCOMPARE(m_backend->controllers.size(), 1);
    // The request is passed on although the device is already connected: one connect from
    // setDevice() and one from here, on the same controller.
    QCOMPARE(m_backend->controllers.at(0)->connects, 2);
}

void tst_BluetoothLe::notificationsAndReads()
{
    // The level sends notifications but cannot be read, and the rate can be read but sends none,
    // so each value can have come by just one route. The rate also has no item in the tree.
    m_backend->services = {
            {batteryService,
             QString(),
             {characteristic(batteryLevel, Char::Notify, QByteArray(), 4),
              characteristic(heartRate, Char::Read, QByteArray::fromHex("3412"), 6)}},
    };
    QTest::ignoreMessage(QtWarningMsg, "CharacteristicPresentationFormat not found for \"\"");
    connectBatteryDevice();
    auto *battery = m_root->property("battery").value<BluetoothLeService *>();
    auto *level = m_root->property("level").value<BluetoothLeCharacteristic *>();
    QTRY_COMPARE(characteristicCount(battery), 2);
    QCOMPARE(battery->name(), QString());
    // This item was created during discovery, so it has to be looked up by its UUID text.
    auto *rate
            = battery->findChild<BluetoothLeCharacteristic *>(QBluetoothUuid(heartRate).toString());
    QVERIFY(rate);
    auto *object = static_cast<FakeServiceObject *>(battery->service());

    QSignalSpy levelRaw(level, &Char::valueRawChanged);
    QSignalSpy levelBase64(level, &Char::valueBase64Changed);
    QSignalSpy levelValue(level, &Char::valueChanged);
    QSignalSpy rateValue(rate, &Char::valueChanged);
    // One byte, 0x57, must show up in all three forms: raw, as "Vw==" in Base64, and as 87 decoded
    // with format 4. The rate item, which has another UUID, must stay untouched.
    emit object->characteristicChanged(batteryLevel, QByteArray::fromHex("57"));
    QCOMPARE(levelRaw.count(), 1);
    QCOMPARE(levelBase64.at(0).at(0).toString(), QStringLiteral("Vw=="));
    QCOMPARE(levelValue.at(0).at(0), QVariant(87));
    QCOMPARE(rateValue.count(), 0);
    QCOMPARE(evaluate(m_root.get(), "level.value").toInt(), 87);
    QCOMPARE(level->valueBase64(), QStringLiteral("Vw=="));
    // Values for characteristics without an item are dropped.
    emit object->characteristicChanged(QBluetoothUuid(quint16(0x2A00)), "x");

    rate->read();
    // The fake answers within read(), so request and result can be checked at once. The bytes 34
    // 12 with format 6 decode to 0x1234.
    QCOMPARE(object->reads, QList<QBluetoothUuid> {heartRate});
    QCOMPARE(rateValue.count(), 1);
    QCOMPARE(rate->value(), QVariant(0x1234));

    // Without a format the value is invalid, but every signal still comes.
    rate->setFormat(-1);
    emit object->characteristicRead(heartRate, "ab");
    // One more than before, so the signal came from the reported bytes and not from changing the
    // format.
    QCOMPARE(rateValue.count(), 2);
    QVERIFY(!rate->value().isValid());
    // The emitted "ab" never went into the fake's service data, and valueRaw() returns what the
    // service object holds.
    QCOMPARE(rate->valueRaw(), QByteArray::fromHex("3412")); // as Qt holds it
}

// The modes are 0 for a write with response, 1 for one without and 2 for a signed one; each needs
// its own property flag. The refused rows offer other flags, to show that these do not stand in
// for the one required.
void tst_BluetoothLe::readWritePropertyChecks_data()
{
    QTest::addColumn<int>("properties");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("written");
    QTest::newRow("write with response") << int(Char::Write) << 0 << true;
    // The default mode does not fall back to a write without response, even where that is all the
    // characteristic offers.
    QTest::newRow("no response only, default mode") << int(Char::WriteNoResponse) << 0 << false;
    QTest::newRow("no response") << int(Char::WriteNoResponse) << 1 << true;
    QTest::newRow("signed without flag") << int(Char::Write | Char::WriteNoResponse) << 2 << false;
    QTest::newRow("signed") << int(Char::WriteSigned) << 2 << true;
    // Refused despite all three write flags, so the mode itself is the reason.
    QTest::newRow("unknown mode") << int(Char::Write | Char::WriteNoResponse | Char::WriteSigned)
                                  << 3 << false;
}

void tst_BluetoothLe::readWritePropertyChecks()
{
    QFETCH(int, properties);
    QFETCH(int, mode);
    QFETCH(bool, written);
    // No format and no configuration descriptor: values stay undecoded and there is nothing to
    // subscribe to.
    m_backend->services = {{batteryService,
                            QString(),
                            {characteristic(batteryLevel, properties, "v", -1, false)}}};
    // Expected twice, as this setup prints the warning two times; each call covers one message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CharacteristicPresentationFormat"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("CharacteristicPresentationFormat"));
    connectBatteryDevice();
    auto *battery = m_root->property("battery").value<BluetoothLeService *>();
    auto *level = m_root->property("level").value<BluetoothLeCharacteristic *>();
    QTRY_VERIFY(level->isValid());
    auto *object = static_cast<FakeServiceObject *>(battery->service());

    QSignalSpy errors(battery, &BluetoothLeService::readWriteError);
    if (mode == 3)
        QTest::ignoreMessage(QtWarningMsg, "Characteristic write refused: unknown write mode 3");
    evaluate(m_root.get(), QStringLiteral("level.write(\"hi\", %1)").arg(mode));
    // A refused write must not reach the radio at all.
    QCOMPARE(object->writes.size(), written ? 1 : 0);
    if (written) {
        QCOMPARE(std::get<1>(object->writes.at(0)), QByteArray("hi"));
        QCOMPARE(std::get<2>(object->writes.at(0)), mode);
    } else {
        // The service reports the refusal on behalf of its characteristic: argument 1 names the
        // characteristic by UUID text and argument 2 holds the error.
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(1).toString(), levelText);
        QCOMPARE(errors.at(0).at(2).value<Char::CharacteristicReadWriteError>(),
                 Char::WriteNotAllowed);
    }

    // None of these can be read: each read reports ReadNotAllowed once.
    errors.clear();
    QVERIFY(level->valueRaw().isEmpty());
    QVERIFY(!level->value().isValid());
    // One report from valueRaw() and one from value(): both getters check the Read flag on every
    // call.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(errors.at(1).at(2).value<Char::CharacteristicReadWriteError>(), Char::ReadNotAllowed);

    // Assigning valueRaw or valueBase64 from QML writes nothing; a refused one is also warned
    // about.
    const bool writable = properties & Char::Write;
    // Here the plain Write flag alone decides. A characteristic with just WriteNoResponse or
    // WriteSigned refuses the assignment, although write() accepts it with the matching mode.
    errors.clear();
    if (!writable)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("valueRaw refused"));
    level->setProperty("valueRaw", QByteArray("x"));
    QCOMPARE(errors.count(), writable ? 0 : 1);
    errors.clear();
    if (!writable)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("valueBase64 refused"));
    evaluate(m_root.get(), "level.valueBase64 = 12");
    QCOMPARE(errors.count(), writable ? 0 : 1);
    // Still the count from the write() call above, so the two assignments sent nothing.
    QCOMPARE(object->writes.size(), written ? 1 : 0);
}

void tst_BluetoothLe::rediscoveryAndOwnership()
{
    m_backend->services = {
            {batteryService, QString(), {characteristic(batteryLevel, Char::Read, "v", 4)}},
    };
    QTest::ignoreMessage(QtWarningMsg, "CharacteristicPresentationFormat not found for \"\"");
    connectBatteryDevice();
    auto *device = m_root->property("device").value<BluetoothLeDevice *>();
    auto *battery = m_root->property("battery").value<BluetoothLeService *>();
    auto *level = m_root->property("level").value<BluetoothLeCharacteristic *>();
    QTRY_VERIFY(level->isValid());
    // Guarded pointers, so that the test can see when the items free these objects.
    QPointer<FakeController> controller = m_backend->controllers.at(0);
    QPointer<FakeServiceObject> first = controller->created.at(0);

    // Reconnect: the items are bound to fresh service objects, the old one is freed.
    device->disconnect();
    // The fake reports the disconnect through the event loop. Connecting again before that would
    // not test a real reconnect.
    QTRY_VERIFY(!device->isConnected());
    device->connect();
    // The controller is the same one, and its list keeps a null entry for the freed object, so two
    // means one new service object.
    QTRY_COMPARE(controller->created.size(), 2);
    QVERIFY(!first);
    QPointer<FakeServiceObject> second = controller->created.at(1);
    QCOMPARE(battery->service(), second.data());
    // The new object starts undiscovered, so its details have to arrive before the characteristics
    // are counted.
    QTRY_COMPARE(second->serviceState, QLowEnergyService::ServiceDiscovered);
    // One and not two: the second discovery binds the existing item again instead of adding
    // another.
    QCOMPARE(characteristicCount(battery), 1);

    // One refused write is reported once, not once per discovery.
    QSignalSpy errors(battery, &BluetoothLeService::readWriteError);
    // The characteristic can only be read, so the write is refused. If each discovery connected
    // the error signal once more, two reports would arrive here.
    level->write("x");
    QCOMPARE(errors.count(), 1);

    // The device item frees its controller and service objects.
    m_root.reset();
    // Checked right after the reset without running the event loop, so both must be deleted
    // directly along with the tree.
    QVERIFY(!controller);
    QVERIFY(!second);
}

// Uses a device item on the stack, without a manager or QML, so just the device's own handling of
// controller errors is tested.
void tst_BluetoothLe::controllerErrors()
{
    BluetoothLeDevice device(leDevice("11:22:33:44:55:66", "band"));
    QCOMPARE(device.objectName(), QStringLiteral("11:22:33:44:55:66"));
    QTest::ignoreMessage(QtWarningMsg, "Null QBluetoothDeviceInfo");
    // An empty map holds no device info. That is warned about, and there is still exactly one
    // controller afterwards.
    device.setDevice(QVariantMap(), true);
    QCOMPARE(m_backend->controllers.size(), 1);
    QSignalSpy errors(&device, &BluetoothLeDevice::errorChanged);
    emit m_backend->controllers.at(0)->error(QLowEnergyController::RemoteHostClosedError);
    emit m_backend->controllers.at(0)->error(QLowEnergyController::RemoteHostClosedError);
    // The same error twice gives two signals, unlike a usual property change: each failure is
    // reported, even when the value stays the same.
    QCOMPARE(errors.count(), 2);
    QCOMPARE(device.error(), BluetoothLeDevice::RemoteHostClosedError);
}

// Provides main() with an application object, whose event loop the fakes' timers depend on. The
// moc output is included after it because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(tst_BluetoothLe)
#include "tst_bluetoothle.moc"
