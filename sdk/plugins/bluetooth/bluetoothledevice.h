/*
 * Declares a QML item that stands for one remote device and keeps a copy of its scan data next to
 * its connection state. The manager drives the scan side through discovered() and updateFields(),
 * while QML drives the connection through setDevice(), connect() and disconnect(). Controller
 * events come in through the private handlers, and the outcome goes out through the change
 * signals. Service items are exposed as the default QML property, so they can be declared directly
 * inside a device.
 */
#ifndef BLUETOOTHLEDEVICE_H
#define BLUETOOTHLEDEVICE_H

#include "bluetoothlebackend.h"
#include "bluetoothleservice.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmllist.h>

// One remote Bluetooth LE device: connects to it as a central, discovers its services and
// binds them to service items. Owns its controller.
class BluetoothLeDevice : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(QString address READ address NOTIFY addressChanged)
    Q_PROPERTY(short rssi READ rssi NOTIFY rssiChanged)
    Q_PROPERTY(bool discovered READ isDiscovered NOTIFY discoveredChanged)
    Q_PROPERTY(bool connected READ isConnected NOTIFY connectedChanged)
    Q_PROPERTY(Error error READ error NOTIFY errorChanged)
    Q_PROPERTY(QQmlListProperty<BluetoothLeService> services READ services NOTIFY servicesChanged)
    Q_CLASSINFO("DefaultProperty", "services")

public:
    // The values are taken from QLowEnergyController::Error one by one, so a cast between the two
    // enums keeps its meaning. A new entry needs the matching Qt value for that to stay true.
    enum Error {
        NoError = QLowEnergyController::NoError,
        UnknownError = QLowEnergyController::UnknownError,
        UnknownRemoteDeviceError = QLowEnergyController::UnknownRemoteDeviceError,
        NetworkError = QLowEnergyController::NetworkError,
        InvalidBluetoothAdapterError = QLowEnergyController::InvalidBluetoothAdapterError,
        ConnectionError = QLowEnergyController::ConnectionError,
        AdvertisingError = QLowEnergyController::AdvertisingError,
        RemoteHostClosedError = QLowEnergyController::RemoteHostClosedError,
        AuthorizationError = QLowEnergyController::AuthorizationError
    };
    Q_ENUM(Error)

    explicit BluetoothLeDevice(QObject *parent = nullptr);
    explicit BluetoothLeDevice(const QBluetoothDeviceInfo &device, QObject *parent = nullptr);

    QString name() const { return m_device.name(); }
    QString address() const;
    short rssi() const { return m_device.rssi(); }
    bool isDiscovered() const { return m_discovered; }
    bool isConnected() const { return m_connected; }
    Error error() const { return m_error; }
    QQmlListProperty<BluetoothLeService> services();

    // This name and disconnect() hide the QObject members of the same name inside the class, so
    // signal connections made in its methods have to be written as QObject::connect().
    Q_INVOKABLE void connect();
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void setDevice(const QVariantMap &device);
    Q_INVOKABLE void setDevice(const QVariantMap &device, bool connect);

    // Called by the manager: false for each device item when a scan starts, then true once the
    // scan reports the item's address.
    void discovered(bool discovered);
    void updateFields(const QBluetoothDeviceInfo &device, QBluetoothDeviceInfo::Fields fields);

Q_SIGNALS:
    void nameChanged(const QString &name);
    void addressChanged(const QString &address);
    void rssiChanged();
    void discoveredChanged(bool discovered);
    void connectedChanged(bool connected);
    void errorChanged(BluetoothLeDevice::Error error);
    void servicesChanged(const QQmlListProperty<BluetoothLeService> &services);
    void serviceDiscoveryFinished();

private:
    void deviceConnected();
    void controllerError(QLowEnergyController::Error error);
    void deviceDisconnected();
    void serviceDiscovered(const QBluetoothUuid &serviceUuid);

    static void appendService(QQmlListProperty<BluetoothLeService> *list, BluetoothLeService *item);
    static int serviceCount(QQmlListProperty<BluetoothLeService> *list);
    static BluetoothLeService *serviceAt(QQmlListProperty<BluetoothLeService> *list, int index);
    // Clearing the list from QML is accepted and does nothing; the service items stay.
    static void clearServices(QQmlListProperty<BluetoothLeService> *list) { Q_UNUSED(list) }
    QList<BluetoothLeService *> serviceItems() const;

    // name() and rssi() read straight from this copy, so code that replaces it has to emit their
    // change signals itself.
    QBluetoothDeviceInfo m_device;
    // Starts true, so an item that has not been through a scan yet counts as discovered.
    bool m_discovered = true;
    // Turns null by itself when the controller is destroyed, so test it before use.
    QPointer<BluetoothLeController> m_controller;
    Error m_error = NoError;
    bool m_connected = false;
};

#endif // BLUETOOTHLEDEVICE_H
