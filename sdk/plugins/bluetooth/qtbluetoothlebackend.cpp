/*
 * Implements the backend interface on top of Qt Bluetooth by wrapping each Qt object in a small
 * adapter. Calls go straight down to the Qt object, and its signals are passed up as signals of
 * the interface. Characteristics cross this border as copied records and are addressed by UUID, so
 * callers hold no Qt characteristic handles. At the end, instance() picks the backend in use,
 * which setInstance() can replace.
 */
#include "qtbluetoothlebackend_p.h"

#include <QtBluetooth/qlowenergydescriptor.h>

namespace {

// Connects signal to signal, so the adapter's events reach listeners with the same arguments and
// no code in between.
class QtLocalDevice : public BluetoothLeLocalDevice
{
public:
    QtLocalDevice()
    {
        connect(&m_device, &QBluetoothLocalDevice::hostModeStateChanged, this,
                &BluetoothLeLocalDevice::hostModeStateChanged);
        connect(&m_device, &QBluetoothLocalDevice::error, this, &BluetoothLeLocalDevice::error);
    }
    QString name() const override { return m_device.name(); }
    QBluetoothLocalDevice::HostMode hostMode() const override { return m_device.hostMode(); }

private:
    QBluetoothLocalDevice m_device;
};

class QtDiscoveryAgent : public BluetoothLeDiscoveryAgent
{
public:
    QtDiscoveryAgent()
    {
        connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::deviceDiscovered, this,
                &BluetoothLeDiscoveryAgent::deviceDiscovered);
        connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::deviceUpdated, this,
                &BluetoothLeDiscoveryAgent::deviceUpdated);
        // Qt reports a scan that ran to its end and one that was stopped by different signals, and
        // the difference is kept.
        connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::finished, this,
                &BluetoothLeDiscoveryAgent::finished);
        connect(&m_agent, &QBluetoothDeviceDiscoveryAgent::canceled, this,
                &BluetoothLeDiscoveryAgent::canceled);
        // In this Qt class error names both a getter and a signal, so the overload has to be
        // picked by its argument type. The local device above has just the signal and needs no
        // such help.
        connect(&m_agent,
                QOverload<QBluetoothDeviceDiscoveryAgent::Error>::of(
                        &QBluetoothDeviceDiscoveryAgent::error),
                this, &BluetoothLeDiscoveryAgent::error);
    }
    // Restricts the scan to low energy, which makes the low-energy timeout the one that applies.
    void start() override { m_agent.start(QBluetoothDeviceDiscoveryAgent::LowEnergyMethod); }
    void stop() override { m_agent.stop(); }
    bool isActive() const override { return m_agent.isActive(); }
    int lowEnergyDiscoveryTimeout() const override { return m_agent.lowEnergyDiscoveryTimeout(); }
    // Qt may ignore the value, so callers have to read it back to learn what is in force.
    void setLowEnergyDiscoveryTimeout(int milliseconds) override
    {
        m_agent.setLowEnergyDiscoveryTimeout(milliseconds);
    }

private:
    QBluetoothDeviceDiscoveryAgent m_agent;
};

// Makes a snapshot: later changes on the device do not show up in the returned record. An invalid
// characteristic gives a record with valid set to false.
BluetoothLeCharacteristicInfo toInfo(const QLowEnergyCharacteristic &c)
{
    BluetoothLeCharacteristicInfo info;
    info.valid = c.isValid();
    info.uuid = c.uuid();
    info.name = c.name();
    info.value = c.value();
    info.properties = c.properties();
    const auto descriptors = c.descriptors();
    for (const QLowEnergyDescriptor &d : descriptors)
        info.descriptors.append({d.uuid(), d.name(), d.value()});
    return info;
}

// Takes over a Qt service, which must not be null, and frees it together with itself.
class QtServiceObject : public BluetoothLeServiceObject
{
public:
    explicit QtServiceObject(QLowEnergyService *service)
        : m_service(service)
    {
        m_service->setParent(this);
        connect(m_service, &QLowEnergyService::stateChanged, this,
                &BluetoothLeServiceObject::stateChanged);
        // Replaces the Qt characteristic by its UUID, the key used throughout the interface.
        // Passing this as context ends the connection when the wrapper goes away.
        connect(m_service, &QLowEnergyService::characteristicChanged, this,
                [this](const QLowEnergyCharacteristic &c, const QByteArray &value) {
                    emit characteristicChanged(c.uuid(), value);
                });
        connect(m_service, &QLowEnergyService::characteristicRead, this,
                [this](const QLowEnergyCharacteristic &c, const QByteArray &value) {
                    emit characteristicRead(c.uuid(), value);
                });
    }
    QBluetoothUuid serviceUuid() const override { return m_service->serviceUuid(); }
    QString serviceName() const override { return m_service->serviceName(); }
    QLowEnergyService::ServiceState state() const override { return m_service->state(); }
    // Returns at once; progress arrives through stateChanged, and the characteristics are there
    // once the state is ServiceDiscovered.
    void discoverDetails() override { m_service->discoverDetails(); }
    // Copies the whole list on each call, so keep the result when it is needed more than once. It
    // is empty until the details are discovered.
    QList<BluetoothLeCharacteristicInfo> characteristics() const override
    {
        QList<BluetoothLeCharacteristicInfo> result;
        const auto list = m_service->characteristics();
        for (const QLowEnergyCharacteristic &c : list)
            result.append(toInfo(c));
        return result;
    }
    // For a UUID the service does not have, Qt returns an invalid characteristic, so the record's
    // valid flag is false.
    BluetoothLeCharacteristicInfo characteristic(const QBluetoothUuid &uuid) const override
    {
        return toInfo(m_service->characteristic(uuid));
    }
    // The value is not returned here but arrives later through characteristicRead.
    void readCharacteristic(const QBluetoothUuid &uuid) override
    {
        m_service->readCharacteristic(m_service->characteristic(uuid));
    }
    void writeCharacteristic(const QBluetoothUuid &uuid, const QByteArray &value,
                             QLowEnergyService::WriteMode mode) override
    {
        m_service->writeCharacteristic(m_service->characteristic(uuid), value, mode);
    }
    // If either UUID is unknown, the lookup ends in an invalid descriptor and nothing is written,
    // without an error being reported.
    void writeDescriptor(const QBluetoothUuid &characteristicUuid,
                         const QBluetoothUuid &descriptorUuid, const QByteArray &value) override
    {
        const QLowEnergyDescriptor descriptor
                = m_service->characteristic(characteristicUuid).descriptor(descriptorUuid);
        if (descriptor.isValid())
            m_service->writeDescriptor(descriptor, value);
    }

private:
    // Owned through the parent link set in the constructor, hence no delete here.
    QLowEnergyService *m_service;
};

class QtController : public BluetoothLeController
{
public:
    // Passing this as parent is allowed in the initializer list because the QObject base is
    // already constructed; it ties the Qt controller's life to the wrapper.
    explicit QtController(const QBluetoothDeviceInfo &device)
        : m_controller(QLowEnergyController::createCentral(device, this))
    {
        connect(m_controller, &QLowEnergyController::connected, this,
                &BluetoothLeController::connected);
        connect(m_controller, &QLowEnergyController::disconnected, this,
                &BluetoothLeController::disconnected);
        // Here too error is a getter as well as a signal, so the signal is chosen explicitly.
        connect(m_controller,
                QOverload<QLowEnergyController::Error>::of(&QLowEnergyController::error), this,
                &BluetoothLeController::error);
        connect(m_controller, &QLowEnergyController::serviceDiscovered, this,
                &BluetoothLeController::serviceDiscovered);
        connect(m_controller, &QLowEnergyController::discoveryFinished, this,
                &BluetoothLeController::discoveryFinished);
    }
    // This call and the two after it just start an operation; the outcome comes through the
    // connected signals.
    void connectToDevice() override { m_controller->connectToDevice(); }
    void disconnectFromDevice() override { m_controller->disconnectFromDevice(); }
    void discoverServices() override { m_controller->discoverServices(); }
    // Qt returns null for a service it cannot provide, such as a UUID that was not discovered.
    // That null is passed on, since the wrapper's constructor would dereference it. A returned
    // wrapper has no parent, so the caller has to take ownership.
    BluetoothLeServiceObject *createServiceObject(const QBluetoothUuid &uuid) override
    {
        QLowEnergyService *service = m_controller->createServiceObject(uuid);
        return service ? new QtServiceObject(service) : nullptr;
    }

private:
    QLowEnergyController *m_controller;
};

} // namespace

// Like the other two factory functions, returns a new object without a parent, which the caller
// has to own; the manager puts its two into unique pointers.
BluetoothLeLocalDevice *QtBluetoothLeBackend::createLocalDevice()
{
    return new QtLocalDevice;
}

BluetoothLeDiscoveryAgent *QtBluetoothLeBackend::createDiscoveryAgent()
{
    return new QtDiscoveryAgent;
}

BluetoothLeController *QtBluetoothLeBackend::createCentral(const QBluetoothDeviceInfo &device)
{
    return new QtController(device);
}

// Not owned: whoever installs a backend has to keep it alive while it is in use.
static BluetoothLeBackend *installedBackend = nullptr;

// The Qt backend is built on the first call, even if another one is installed, and lasts until the
// program ends.
BluetoothLeBackend *BluetoothLeBackend::instance()
{
    static QtBluetoothLeBackend qtBackend;
    return installedBackend ? installedBackend : &qtBackend;
}

// Passing null goes back to the Qt backend. Objects already created are not exchanged, so a
// manager built earlier keeps the ones it has.
void BluetoothLeBackend::setInstance(BluetoothLeBackend *backend)
{
    installedBackend = backend;
}
