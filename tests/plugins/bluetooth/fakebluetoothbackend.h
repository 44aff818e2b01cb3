/*
 * Replaces the real radio below the Bluetooth LE items with objects that a test controls.
 * Constructing the backend registers it as the BluetoothLeBackend instance, and its create methods
 * then hand out adapter, agent and controller fakes. Settings travel by copy: the backend's
 * service list goes into each new controller, and one entry of it into each new service object, so
 * a test has to fill in the backend before these are created. Replies come either inside the call
 * or through a zero timer, which needs a running event loop. What the create methods return
 * belongs to the caller, as the backend keeps guarded pointers and deletes none of it.
 */
#ifndef FAKEBLUETOOTHBACKEND_H
#define FAKEBLUETOOTHBACKEND_H

#include <bluetoothlebackend.h>

#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>

#include <tuple>

// A radio for the tests: the test decides which devices, services, characteristics, values,
// notifications and errors the items see, and reads back what they asked of the radio.

class FakeLocalDevice : public BluetoothLeLocalDevice
{
public:
    QString name() const override { return QStringLiteral("fake-adapter"); }
    QBluetoothLocalDevice::HostMode hostMode() const override { return mode; }
    // Assigning this emits nothing; a test that wants the change announced emits
    // hostModeStateChanged itself.
    QBluetoothLocalDevice::HostMode mode = QBluetoothLocalDevice::HostPoweredOff;
};

class FakeDiscoveryAgent : public BluetoothLeDiscoveryAgent
{
public:
    FakeDiscoveryAgent()
    {
        // One scan gives one finished(); a repeating timer would emit it again every timeout.
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, this, [this] { emit finished(); });
    }
    // Like Qt's agent without a usable adapter, a start error is reported from start() and
    // the agent stays inactive.
    void start() override
    {
        // Counted before the error check, so a start that fails is counted too.
        ++starts;
        if (startError != QBluetoothDeviceDiscoveryAgent::NoError) {
            emit error(startError);
            return;
        }
        // On a timer that is already running this begins the interval anew, so a second start()
        // prolongs the scan.
        timer.start(timeout);
    }
    void stop() override
    {
        // Stopping an idle agent is silent: canceled() is emitted just for a scan that was under
        // way.
        if (timer.isActive()) {
            timer.stop();
            emit canceled();
        }
    }
    bool isActive() const override { return timer.isActive(); }
    // Like Qt's agent: -1 where the adapter has no scan timeout; negative values are refused.
    int lowEnergyDiscoveryTimeout() const override { return timeoutSupported ? timeout : -1; }
    void setLowEnergyDiscoveryTimeout(int milliseconds) override
    {
        if (timeoutSupported && milliseconds >= 0)
            timeout = milliseconds;
    }

    QTimer timer;
    int timeout = 40000;
    int starts = 0;
    QBluetoothDeviceDiscoveryAgent::Error startError = QBluetoothDeviceDiscoveryAgent::NoError;
    bool timeoutSupported = true;
};

struct FakeServiceSpec
{
    QBluetoothUuid uuid;
    QString name;
    QList<BluetoothLeCharacteristicInfo> characteristics;
};

class FakeServiceObject : public BluetoothLeServiceObject
{
public:
    explicit FakeServiceObject(const FakeServiceSpec &spec)
        : spec(spec)
    {
    }
    QBluetoothUuid serviceUuid() const override { return spec.uuid; }
    QString serviceName() const override { return spec.name; }
    QLowEnergyService::ServiceState state() const override { return serviceState; }
    void discoverDetails() override
    {
        // Deferred to the event loop, so the caller sees the old state until it returns. With this
        // as the context, the call is dropped if the object is deleted first.
        QTimer::singleShot(0, this, [this] {
            serviceState = QLowEnergyService::ServiceDiscovered;
            emit stateChanged(serviceState);
        });
    }
    QList<BluetoothLeCharacteristicInfo> characteristics() const override
    {
        return spec.characteristics;
    }
    BluetoothLeCharacteristicInfo characteristic(const QBluetoothUuid &uuid) const override
    {
        for (const BluetoothLeCharacteristicInfo &c : spec.characteristics) {
            if (c.uuid == uuid)
                return c;
        }
        // An unknown UUID yields a default-constructed info, whose value readCharacteristic() then
        // reports.
        return BluetoothLeCharacteristicInfo();
    }
    void readCharacteristic(const QBluetoothUuid &uuid) override
    {
        reads.append(uuid);
        // Answered before the call returns, so tests can check the result of a read without
        // waiting.
        emit characteristicRead(uuid, characteristic(uuid).value);
    }
    void writeCharacteristic(const QBluetoothUuid &uuid, const QByteArray &value,
                             QLowEnergyService::WriteMode mode) override
    {
        // Just recorded: no reply is emitted and the value in spec stays as it was.
        writes.append(std::make_tuple(uuid, value, int(mode)));
    }
    void writeDescriptor(const QBluetoothUuid &characteristicUuid,
                         const QBluetoothUuid &descriptorUuid, const QByteArray &value) override
    {
        descriptorWrites.append(std::make_tuple(characteristicUuid, descriptorUuid, value));
    }

    FakeServiceSpec spec;
    QLowEnergyService::ServiceState serviceState = QLowEnergyService::DiscoveryRequired;
    QList<QBluetoothUuid> reads;
    QList<std::tuple<QBluetoothUuid, QByteArray, int>> writes;
    QList<std::tuple<QBluetoothUuid, QBluetoothUuid, QByteArray>> descriptorWrites;
};

class FakeController : public BluetoothLeController
{
public:
    explicit FakeController(const QList<FakeServiceSpec> &services)
        : services(services)
    {
    }
    void connectToDevice() override
    {
        ++connects;
        // Arrives after connectToDevice() has returned, so tests wait for the connection with the
        // QTRY macros.
        QTimer::singleShot(0, this, [this] { emit connected(); });
    }
    void disconnectFromDevice() override
    {
        QTimer::singleShot(0, this, [this] { emit disconnected(); });
    }
    void discoverServices() override
    {
        // Service discovery is synchronous, unlike connecting: all services and
        // discoveryFinished() are emitted within the call.
        for (const FakeServiceSpec &s : qAsConst(services))
            emit serviceDiscovered(s.uuid);
        emit discoveryFinished();
    }
    BluetoothLeServiceObject *createServiceObject(const QBluetoothUuid &uuid) override
    {
        for (const FakeServiceSpec &s : qAsConst(services)) {
            if (s.uuid == uuid) {
                auto *object = new FakeServiceObject(s);
                created.append(object);
                return object;
            }
        }
        return nullptr;
    }

    QList<FakeServiceSpec> services;
    // Deleted objects turn null but keep their place, so the size counts every service object made
    // so far.
    QList<QPointer<FakeServiceObject>> created;
    int connects = 0;
};

class FakeBluetoothBackend : public BluetoothLeBackend
{
public:
    FakeBluetoothBackend() { BluetoothLeBackend::setInstance(this); }
    ~FakeBluetoothBackend() override { BluetoothLeBackend::setInstance(nullptr); }

    BluetoothLeLocalDevice *createLocalDevice() override
    {
        localDevice = new FakeLocalDevice;
        return localDevice;
    }
    BluetoothLeDiscoveryAgent *createDiscoveryAgent() override
    {
        agent = new FakeDiscoveryAgent;
        // Copied once, so changing the backend's fields later does not reach an agent that already
        // exists.
        agent->startError = agentStartError;
        agent->timeoutSupported = agentTimeoutSupported;
        return agent;
    }
    BluetoothLeController *createCentral(const QBluetoothDeviceInfo &device) override
    {
        auto *controller = new FakeController(services);
        controllerDevices.append(device);
        controllers.append(controller);
        return controller;
    }

    QList<FakeServiceSpec> services;
    // For the agents made from now on: no adapter, or one without a scan timeout.
    QBluetoothDeviceDiscoveryAgent::Error agentStartError = QBluetoothDeviceDiscoveryAgent::NoError;
    bool agentTimeoutSupported = true;
    // Points to the latest object made; a second create call replaces it. It turns null when the
    // owner deletes the object.
    QPointer<FakeLocalDevice> localDevice;
    QPointer<FakeDiscoveryAgent> agent;
    QList<QPointer<FakeController>> controllers;
    QList<QBluetoothDeviceInfo> controllerDevices;
};

#endif // FAKEBLUETOOTHBACKEND_H
