/*
 * Connects a QML service item to a backend service object and keeps its characteristic items
 * filled. take() adopts the object, connects its signals and starts detail discovery; when that
 * completes, serviceStateChanged() matches each characteristic to a child item by UUID or creates
 * one, then asks the device for notifications. Later reads and notifications travel through
 * valueDelivered() to the same items. Object names hold the UUID strings and serve as lookup keys,
 * so they must keep the format of QBluetoothUuid::toString().
 */
#include "bluetoothleservice.h"

#include "bluetoothhelper.h"

#include <QtCore/qdebug.h>

namespace {
// The descriptor a client writes to switch notifications or indications on for one characteristic.
const QBluetoothUuid
        clientConfigurationUuid(QBluetoothUuid::ClientCharacteristicConfiguration); // 0x2902
}

BluetoothLeService::BluetoothLeService(QObject *parent)
    : QObject(parent)
{
}

// The service must not be null. The object name gets the same form that setUuid() gives a declared
// item.
BluetoothLeService::BluetoothLeService(BluetoothLeServiceObject *service, QObject *parent)
    : QObject(parent)
{
    take(service);
    setObjectName(service->serviceUuid().toString());
}

// Nothing to free by hand: take() made the service object a child of this item.
BluetoothLeService::~BluetoothLeService() = default;

// The pointer clears itself when the object is deleted, and Qt marks a service invalid once its
// connection is lost, so both cases read as false.
bool BluetoothLeService::isValid() const
{
    return m_service && m_service->state() != QLowEnergyService::InvalidService;
}

// A name set on the item wins over the one the service reports.
QString BluetoothLeService::name() const
{
    if (!m_service || !m_name.isEmpty())
        return m_name;
    return m_service->serviceName();
}

QVariant BluetoothLeService::uuid() const
{
    return m_uuidValue.toString();
}

void BluetoothLeService::setUuid(const QVariant &uuid)
{
    // The UUID can be set once; later calls just warn. bind() writes the member directly and so is
    // not held back by this.
    if (m_uuidValue.isValid()) {
        qWarning() << "Service UUID already set" << m_uuidValue;
        return;
    }
    m_parsedUuid = BluetoothHelper::parseUuidFromVariant(uuid);
    m_uuidValue = uuid;
    if (m_parsedUuid.isNull())
        qWarning() << "Service UUID failed";
    else
        setObjectName(m_parsedUuid.toString());
    emit uuidChanged(uuid);
}

void BluetoothLeService::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit serviceChanged();
    // Sends the effective name, not the argument: clearing the name of a bound item announces the
    // service's own name.
    emit nameChanged(this->name());
}

void BluetoothLeService::componentComplete()
{
    // Compares the class name by prefix, because a device type extended in QML has a generated
    // name that begins with the C++ one. A wrong parent leads to a warning and nothing more.
    if (!parent()
        || !QByteArray(parent()->metaObject()->className()).startsWith("BluetoothLeDevice"))
        qWarning()
                << "Missing BluetoothLeService parent for service, service will not be registered";
}

void BluetoothLeService::take(BluetoothLeServiceObject *service)
{
    // Frees the previous object but not the same one handed in again, which is still needed below.
    if (m_service && m_service != service)
        delete m_service;
    m_service = service;
    service->setParent(this);
    QObject::connect(service, &BluetoothLeServiceObject::stateChanged, this,
                     &BluetoothLeService::serviceStateChanged);
    QObject::connect(service, &BluetoothLeServiceObject::characteristicChanged, this,
                     &BluetoothLeService::valueDelivered);
    // Values that were read and values the device sent by itself are handled alike.
    QObject::connect(service, &BluetoothLeServiceObject::characteristicRead, this,
                     &BluetoothLeService::valueDelivered);
    // Has to follow the connections, or the state change that ends the discovery could be missed.
    if (service->state() == QLowEnergyService::DiscoveryRequired)
        service->discoverDetails();
}

void BluetoothLeService::bind(BluetoothLeServiceObject *service)
{
    take(service);
    // Runs after take(), so that name() can see the new service. A name set in QML is kept;
    // otherwise the service's name is stored. The signals wait until all fields are set, so their
    // handlers read consistent values.
    m_name = name();
    m_uuidValue = service->serviceUuid().toString();
    emit nameChanged(m_name);
    emit uuidChanged(m_uuidValue);
    emit validChanged(isValid());
    emit characteristicsChanged(characteristics());
}

BluetoothLeCharacteristic *BluetoothLeService::childCharacteristic(const QString &name) const
{
    return findChild<BluetoothLeCharacteristic *>(name, Qt::FindDirectChildrenOnly);
}

// Acts when details are complete, since the characteristics are not known before that.
void BluetoothLeService::serviceStateChanged(QLowEnergyService::ServiceState state)
{
    if (state != QLowEnergyService::ServiceDiscovered || !m_service)
        return;
    const QList<BluetoothLeCharacteristicInfo> found = m_service->characteristics();
    for (const BluetoothLeCharacteristicInfo &c : found) {
        BluetoothLeCharacteristic *item = childCharacteristic(c.uuid.toString());
        if (item)
            item->setCharacteristic(c);
        else
            item = new BluetoothLeCharacteristic(c, this);
        // Items declared in QML are already listed, as are those from an earlier binding.
        if (!m_characteristics.contains(item))
            m_characteristics.append(item);
        emit characteristicsChanged(characteristics());
        // A rebound service comes through here again; the unique connection keeps one error from
        // being forwarded twice.
        QObject::connect(item, &BluetoothLeCharacteristic::readWriteError, this,
                         &BluetoothLeService::readWriteError, Qt::UniqueConnection);

        // Ask for notifications where the characteristic sends them, or else for
        // indications; never on a characteristic that does neither.
        if (!c.descriptor(clientConfigurationUuid))
            continue;
        // The descriptor holds a 16-bit little-endian number: bytes 01 00 set bit 0 for
        // notifications, 02 00 set bit 1 for indications. A characteristic that offers both gets
        // 01 00.
        if (c.properties & QLowEnergyCharacteristic::Notify)
            m_service->writeDescriptor(c.uuid, clientConfigurationUuid,
                                       QByteArray::fromHex("0100"));
        else if (c.properties & QLowEnergyCharacteristic::Indicate)
            m_service->writeDescriptor(c.uuid, clientConfigurationUuid,
                                       QByteArray::fromHex("0200"));
    }
}

// A value whose UUID has no child item is dropped.
void BluetoothLeService::valueDelivered(const QBluetoothUuid &uuid, const QByteArray &value)
{
    if (BluetoothLeCharacteristic *item = childCharacteristic(uuid.toString()))
        item->rawValue(value, true);
}

QQmlListProperty<BluetoothLeCharacteristic> BluetoothLeService::characteristics()
{
    return QQmlListProperty<BluetoothLeCharacteristic>(this, nullptr, &appendCharacteristic,
                                                       &characteristicCount, &characteristicAt,
                                                       &clearCharacteristics);
}

// Adds to the list without changing the item's parent; null is ignored.
void BluetoothLeService::appendCharacteristic(QQmlListProperty<BluetoothLeCharacteristic> *list,
                                              BluetoothLeCharacteristic *item)
{
    if (item)
        static_cast<BluetoothLeService *>(list->object)->m_characteristics.append(item);
}

int BluetoothLeService::characteristicCount(QQmlListProperty<BluetoothLeCharacteristic> *list)
{
    return static_cast<BluetoothLeService *>(list->object)->m_characteristics.size();
}

BluetoothLeCharacteristic *
BluetoothLeService::characteristicAt(QQmlListProperty<BluetoothLeCharacteristic> *list, int index)
{
    return static_cast<BluetoothLeService *>(list->object)->m_characteristics.value(index);
}

// Empties the list without deleting the items. Those that are children are still found by name and
// listed again at the next discovery.
void BluetoothLeService::clearCharacteristics(QQmlListProperty<BluetoothLeCharacteristic> *list)
{
    static_cast<BluetoothLeService *>(list->object)->m_characteristics.clear();
}
