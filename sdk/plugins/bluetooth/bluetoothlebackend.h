#ifndef BLUETOOTHLEBACKEND_H
#define BLUETOOTHLEBACKEND_H

#include <QtBluetooth/qbluetoothdevicediscoveryagent.h>
#include <QtBluetooth/qbluetoothdeviceinfo.h>
#include <QtBluetooth/qbluetoothlocaldevice.h>
#include <QtBluetooth/qbluetoothuuid.h>
#include <QtBluetooth/qlowenergycharacteristic.h>
#include <QtBluetooth/qlowenergycontroller.h>
#include <QtBluetooth/qlowenergyservice.h>
#include <QtCore/qlist.h>
#include <QtCore/qobject.h>

// The Bluetooth LE items talk to the radio only through the interfaces below, so that another
// backend (a fake one in the tests) can stand in for Qt Bluetooth.

struct BluetoothLeDescriptorInfo
{
    QBluetoothUuid uuid;
    QString name;
    QByteArray value;
};

// A snapshot of one GATT characteristic of a service.
struct BluetoothLeCharacteristicInfo
{
    bool valid = false;
    QBluetoothUuid uuid;
    QString name;
    QByteArray value;
    QLowEnergyCharacteristic::PropertyTypes properties;
    QList<BluetoothLeDescriptorInfo> descriptors;

    const BluetoothLeDescriptorInfo *descriptor(const QBluetoothUuid &descriptorUuid) const
    {
        for (const BluetoothLeDescriptorInfo &d : descriptors) {
            if (d.uuid == descriptorUuid)
                return &d;
        }
        return nullptr;
    }
};

class BluetoothLeLocalDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString name() const = 0;
    virtual QBluetoothLocalDevice::HostMode hostMode() const = 0;

Q_SIGNALS:
    void hostModeStateChanged(QBluetoothLocalDevice::HostMode mode);
    void error(QBluetoothLocalDevice::Error error);
};

class BluetoothLeDiscoveryAgent : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void start() = 0; // low-energy discovery only
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual int lowEnergyDiscoveryTimeout() const = 0;
    virtual void setLowEnergyDiscoveryTimeout(int milliseconds) = 0;

Q_SIGNALS:
    void deviceDiscovered(const QBluetoothDeviceInfo &info);
    void deviceUpdated(const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields fields);
    void finished();
    void canceled();
    void error(QBluetoothDeviceDiscoveryAgent::Error error);
};

class BluetoothLeServiceObject : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QBluetoothUuid serviceUuid() const = 0;
    virtual QString serviceName() const = 0;
    virtual QLowEnergyService::ServiceState state() const = 0;
    virtual void discoverDetails() = 0;
    virtual QList<BluetoothLeCharacteristicInfo> characteristics() const = 0;
    // An invalid record when the service has no such characteristic.
    virtual BluetoothLeCharacteristicInfo characteristic(const QBluetoothUuid &uuid) const = 0;
    virtual void readCharacteristic(const QBluetoothUuid &uuid) = 0;
    virtual void writeCharacteristic(const QBluetoothUuid &uuid, const QByteArray &value,
                                     QLowEnergyService::WriteMode mode)
            = 0;
    virtual void writeDescriptor(const QBluetoothUuid &characteristicUuid,
                                 const QBluetoothUuid &descriptorUuid, const QByteArray &value)
            = 0;

Q_SIGNALS:
    void stateChanged(QLowEnergyService::ServiceState state);
    void characteristicChanged(const QBluetoothUuid &uuid, const QByteArray &value);
    void characteristicRead(const QBluetoothUuid &uuid, const QByteArray &value);
};

class BluetoothLeController : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void connectToDevice() = 0;
    virtual void disconnectFromDevice() = 0;
    virtual void discoverServices() = 0;
    // A new service object that the caller owns, or null.
    virtual BluetoothLeServiceObject *createServiceObject(const QBluetoothUuid &uuid) = 0;

Q_SIGNALS:
    void connected();
    void disconnected();
    void error(QLowEnergyController::Error error);
    void serviceDiscovered(const QBluetoothUuid &uuid);
    void discoveryFinished();
};

// Makes the radio objects. The objects it returns belong to the caller.
class BluetoothLeBackend
{
public:
    virtual ~BluetoothLeBackend() = default;
    virtual BluetoothLeLocalDevice *createLocalDevice() = 0;
    virtual BluetoothLeDiscoveryAgent *createDiscoveryAgent() = 0;
    virtual BluetoothLeController *createCentral(const QBluetoothDeviceInfo &device) = 0;

    // Qt Bluetooth on the default adapter unless another backend was installed.
    static BluetoothLeBackend *instance();
    // Installs `backend` (not owned; null restores Qt Bluetooth).
    static void setInstance(BluetoothLeBackend *backend);
};

// Discovery records hand their device to device items as a pointer in a QVariant.
Q_DECLARE_METATYPE(QBluetoothDeviceInfo *)

#endif // BLUETOOTHLEBACKEND_H
