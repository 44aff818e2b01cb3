/*
 * Holds one Bluetooth device and drives its connection. The first connect() makes a controller
 * from the device as it is then, and later calls reuse it, so the device has to be set beforehand.
 * The controller's connected signal starts service discovery, and a service it reports is bound to
 * a matching child item or gets a new one. Those children are themselves the service list: QML
 * counts, reads and appends by parentage, with no separate array to keep in step.
 */
#include "bluetoothledevice.h"

#include <QtCore/qdebug.h>

BluetoothLeDevice::BluetoothLeDevice(QObject *parent)
    : BluetoothLeDevice(QBluetoothDeviceInfo(), parent)
{
}

BluetoothLeDevice::BluetoothLeDevice(const QBluetoothDeviceInfo &device, QObject *parent)
    : QObject(parent)
    , m_device(device)
{
    setObjectName(address());
}

QString BluetoothLeDevice::address() const
{
    // An invalid device would otherwise show an address made of zeros.
    return m_device.isValid() ? m_device.address().toString() : QString();
}

void BluetoothLeDevice::setDevice(const QVariantMap &device)
{
    const QVariant entry = device.value(QStringLiteral("deviceInfo"));
    // A map without this entry, or with another type in it, gives a null pointer and leaves the
    // current device untouched. The device is copied below, so the pointer has to be valid only
    // during this call.
    QBluetoothDeviceInfo *info = entry.value<QBluetoothDeviceInfo *>();
    if (!info) {
        qWarning() << "Null QBluetoothDeviceInfo";
        return;
    }
    m_device = *info;
    m_discovered = true;
    emit nameChanged(name());
    emit addressChanged(address());
    emit discoveredChanged(true);
}

void BluetoothLeDevice::setDevice(const QVariantMap &device, bool connect)
{
    setDevice(device);
    if (connect)
        this->connect();
}

void BluetoothLeDevice::connect()
{
    // A reconnect must not repeat the signal connections below, or each slot would run twice per
    // signal.
    if (m_controller) {
        m_controller->connectToDevice();
        return;
    }
    m_controller = BluetoothLeBackend::instance()->createCentral(m_device);
    // The backend hands ownership to the caller; as a child, the controller is deleted with this
    // item.
    m_controller->setParent(this);
    QObject::connect(m_controller, &BluetoothLeController::connected, this,
                     &BluetoothLeDevice::deviceConnected);
    QObject::connect(m_controller, &BluetoothLeController::error, this,
                     &BluetoothLeDevice::controllerError);
    QObject::connect(m_controller, &BluetoothLeController::disconnected, this,
                     &BluetoothLeDevice::deviceDisconnected);
    QObject::connect(m_controller, &BluetoothLeController::serviceDiscovered, this,
                     &BluetoothLeDevice::serviceDiscovered);
    QObject::connect(m_controller, &BluetoothLeController::discoveryFinished, this,
                     &BluetoothLeDevice::serviceDiscoveryFinished);
    // Comes after the signal connections, so that even a backend which answers at once is heard.
    m_controller->connectToDevice();
    emit servicesChanged(services());
}

void BluetoothLeDevice::disconnect()
{
    if (m_controller)
        m_controller->disconnectFromDevice();
}

void BluetoothLeDevice::discovered(bool discovered)
{
    if (m_discovered == discovered)
        return;
    m_discovered = discovered;
    emit discoveredChanged(discovered);
}

void BluetoothLeDevice::updateFields(const QBluetoothDeviceInfo &device,
                                     QBluetoothDeviceInfo::Fields fields)
{
    // Of all the advertised changes only the signal strength is taken over; an update without it
    // is ignored.
    if (!(fields & QBluetoothDeviceInfo::Field::RSSI))
        return;
    m_device.setRssi(device.rssi());
    emit rssiChanged();
}

void BluetoothLeDevice::deviceConnected()
{
    // Set before discovery starts, so a handler that runs during discoverServices() already finds
    // the device connected.
    m_connected = true;
    if (m_controller)
        m_controller->discoverServices();
    emit connectedChanged(true);
}

void BluetoothLeDevice::controllerError(QLowEnergyController::Error error)
{
    // The error is converted by number, so the values of Error have to match those of
    // QLowEnergyController::Error.
    m_error = Error(error);
    emit errorChanged(m_error);
}

void BluetoothLeDevice::deviceDisconnected()
{
    // The controller and the service items are kept, ready for the next connect().
    m_connected = false;
    emit connectedChanged(false);
}

void BluetoothLeDevice::serviceDiscovered(const QBluetoothUuid &serviceUuid)
{
    BluetoothLeServiceObject *service = m_controller->createServiceObject(serviceUuid);
    if (!service)
        return;
    const QString name = serviceUuid.toString();
    service->setObjectName(name);
    // The UUID text serves as the key: a direct child with that object name receives the new
    // service object, so finding the same service again after a reconnect adds no second item.
    if (auto *item = findChild<BluetoothLeService *>(name, Qt::FindDirectChildrenOnly))
        item->bind(service);
    else
        new BluetoothLeService(service, this);
    emit servicesChanged(services());
}

QList<BluetoothLeService *> BluetoothLeDevice::serviceItems() const
{
    return findChildren<BluetoothLeService *>(QString(), Qt::FindDirectChildrenOnly);
}

QQmlListProperty<BluetoothLeService> BluetoothLeDevice::services()
{
    return QQmlListProperty<BluetoothLeService>(this, nullptr, &appendService, &serviceCount,
                                                &serviceAt, &clearServices);
}

void BluetoothLeDevice::appendService(QQmlListProperty<BluetoothLeService> *list,
                                      BluetoothLeService *item)
{
    // Becoming a child of the device is what puts an item in the list; null is ignored.
    if (item)
        item->setParent(list->object);
}

int BluetoothLeDevice::serviceCount(QQmlListProperty<BluetoothLeService> *list)
{
    // The cast holds because services() passes this device as the list's object.
    return static_cast<BluetoothLeDevice *>(list->object)->serviceItems().size();
}

BluetoothLeService *BluetoothLeDevice::serviceAt(QQmlListProperty<BluetoothLeService> *list,
                                                 int index)
{
    // value() gives null for an index out of range. The child list is gathered anew on each call,
    // so an index is good only until children are added or removed.
    return static_cast<BluetoothLeDevice *>(list->object)->serviceItems().value(index);
}
