/*
 * Declares the QML entry point for scanning, which owns one local device and one discovery agent
 * for its whole life. Writing discoveryRunning starts or stops a scan, and results come back as
 * plain variant records and as calls on the child device items. State, error and the running flag
 * are cached so that change signals fire on real changes, while the running state and the timeout
 * are read from the backend objects. QML creation ends in componentComplete(), which passes the
 * timeout on to the agent.
 */
#ifndef BLUETOOTHLEMANAGER_H
#define BLUETOOTHLEMANAGER_H

#include "bluetoothlebackend.h"
#include "bluetoothledevice.h"

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlparserstatus.h>

#include <memory>

// The root of the Bluetooth LE item tree: the local adapter, device discovery and the list of
// discovered devices; device items are its children.
class BluetoothLeManager : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(ManagerState state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString localDeviceName READ localDeviceName CONSTANT)
    Q_PROPERTY(Role role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(bool discoveryRunning READ discoveryRunning WRITE setDeviceDiscovery NOTIFY
                       discoveryRunningChanged)
    Q_PROPERTY(int discoveryTimeout READ discoveryTimeout WRITE setDiscoveryTimeout NOTIFY
                       discoveryTimeoutChanged)
    Q_PROPERTY(
            QVariantList discoveredDevices READ discoveredDevices NOTIFY discoveredDevicesChanged)
    Q_PROPERTY(ManagerError error READ error NOTIFY errorChanged)
    Q_PROPERTY(QQmlListProperty<BluetoothLeDevice> devices READ devices NOTIFY devicesChanged)
    Q_CLASSINFO("DefaultProperty", "devices")

public:
    enum ManagerState { PoweredOff = 0, PoweredOn = 1 };
    Q_ENUM(ManagerState)
    enum ManagerError {
        // The numbering is this class's own and differs from Qt's Bluetooth error enums, so Qt
        // errors have to be mapped case by case, not cast.
        NoError = 0,
        PoweredOffError = 1,
        InputOutputError = 2,
        InvalidBluetoothAdapterError = 3,
        PairingError = 4,
        UnknownError = 5
    };
    Q_ENUM(ManagerError)
    enum Role { Central = 0, Peripheral = 1 };
    Q_ENUM(Role)

    explicit BluetoothLeManager(QObject *parent = nullptr);
    ~BluetoothLeManager() override;

    ManagerState state() const { return m_state; }
    // Asks the adapter on each read, but the property is CONSTANT, so QML bindings are not told
    // about a later rename.
    QString localDeviceName() const { return m_localDevice->name(); }
    Role role() const { return m_role; }
    bool discoveryRunning() const;
    // What the agent really uses, which can differ from the requested m_discoveryTimeout.
    int discoveryTimeout() const { return m_agent->lowEnergyDiscoveryTimeout(); }
    QVariantList discoveredDevices() const { return m_discoveredDevices; }
    ManagerError error() const { return m_error; }
    QQmlListProperty<BluetoothLeDevice> devices();

    void classBegin() override { }
    void componentComplete() override;

public Q_SLOTS:
    void setState(ManagerState state);
    void setRole(Role role);
    // A request, not an assignment: after passing true, discoveryRunning still reads false if the
    // agent could not start.
    void setDeviceDiscovery(bool discovery);
    void setDiscoveryTimeout(int milliseconds);

Q_SIGNALS:
    void stateChanged(BluetoothLeManager::ManagerState state);
    void roleChanged(BluetoothLeManager::Role role);
    void discoveryRunningChanged(bool deviceDiscovery);
    void discoveryTimeoutChanged(int discoveryTimeout);
    void discoveredDevicesChanged(const QVariantList &devices);
    void errorChanged(BluetoothLeManager::ManagerError error);
    void devicesChanged(const QVariantList &discoveredDevices);
    // Emitted once per address and scan, with the same map that is appended to discoveredDevices.
    void deviceDiscovered(const QVariantMap &device);
    void serviceDiscoveryFinished();

private:
    void setError(ManagerError error);
    void setDiscoverableState(bool discoverable);
    void applyDiscoveryTimeout();
    void discoveryAgentError(QBluetoothDeviceDiscoveryAgent::Error error);
    void localDeviceError(QBluetoothLocalDevice::Error error);
    void updateLocalDeviceState(QBluetoothLocalDevice::HostMode mode);
    void deviceAgentDiscovered(const QBluetoothDeviceInfo &info);
    void deviceAgentUpdated(const QBluetoothDeviceInfo &info, QBluetoothDeviceInfo::Fields fields);
    BluetoothLeDevice *childDevice(const QString &address) const;
    QList<BluetoothLeDevice *> deviceItems() const;

    static void appendDevice(QQmlListProperty<BluetoothLeDevice> *list, BluetoothLeDevice *item);
    static int deviceCount(QQmlListProperty<BluetoothLeDevice> *list);
    static BluetoothLeDevice *deviceAt(QQmlListProperty<BluetoothLeDevice> *list, int index);
    // Clearing the list from QML leaves the device items in place; changing the role is what
    // removes them all.
    static void clearDevices(QQmlListProperty<BluetoothLeDevice> *list) { Q_UNUSED(list) }

    // Both are set in the constructor, not replaced later, and used without null checks, so the
    // backend has to return real objects that the manager may delete.
    std::unique_ptr<BluetoothLeLocalDevice> m_localDevice;
    std::unique_ptr<BluetoothLeDiscoveryAgent> m_agent;
    // The records that "deviceInfo" entries point to: one per address, kept while the
    // manager lives and brought up to date when the device is seen again.
    QHash<QString, std::shared_ptr<QBluetoothDeviceInfo>> m_deviceInfos;
    // Records of the current or last scan, emptied when a new one starts. Their deviceInfo
    // pointers lead into m_deviceInfos.
    QVariantList m_discoveredDevices;
    ManagerState m_state = PoweredOff;
    // Decides what discoveryRunning() asks: the discovery agent for Central, the adapter's host
    // mode for Peripheral.
    Role m_role = Central;
    // The running state last announced, kept to suppress repeated signals.
    bool m_discoveryFlag = false;
    // The requested low-energy scan time in milliseconds, stored even when the agent refuses it.
    int m_discoveryTimeout = 5000;
    ManagerError m_error = NoError;
};

#endif // BLUETOOTHLEMANAGER_H
