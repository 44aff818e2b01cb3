/*
 * Runs device discovery for QML and turns adapter and agent events into properties. Both come from
 * the backend; their signals end in a few setters that store a value and announce it only when it
 * changed. A found device becomes a record in m_discoveredDevices, backed by a long-lived entry in
 * m_deviceInfos, and the device item whose object name is its address is told as well. Device
 * items are not listed separately: they are the manager's direct children, and the QML list works
 * on those.
 */
#include "bluetoothlemanager.h"

#include <QtQml/qqmlinfo.h>

namespace {

QString completenessText(QBluetoothDeviceInfo::DataCompleteness completeness)
{
    switch (completeness) {
    case QBluetoothDeviceInfo::DataComplete:
        return QStringLiteral("complete");
    case QBluetoothDeviceInfo::DataIncomplete:
        return QStringLiteral("incomplete");
    default:
        return QStringLiteral("unavailable");
    }
}

} // namespace

// The agent and the local device are created once here, so a different backend has to be installed
// before the manager is constructed.
BluetoothLeManager::BluetoothLeManager(QObject *parent)
    : QObject(parent)
    , m_localDevice(BluetoothLeBackend::instance()->createLocalDevice())
    , m_agent(BluetoothLeBackend::instance()->createDiscoveryAgent())
{
    // Taken from the live state, so that the first signal marks a real change. The role is still
    // Central here, which means the agent is asked.
    m_discoveryFlag = discoveryRunning();
    connect(m_agent.get(), &BluetoothLeDiscoveryAgent::deviceDiscovered, this,
            &BluetoothLeManager::deviceAgentDiscovered);
    connect(m_agent.get(), &BluetoothLeDiscoveryAgent::deviceUpdated, this,
            &BluetoothLeManager::deviceAgentUpdated);
    // A scan that runs out and one that is stopped arrive as separate signals; both end the
    // running state.
    connect(m_agent.get(), &BluetoothLeDiscoveryAgent::finished, this,
            [this] { setDiscoverableState(false); });
    connect(m_agent.get(), &BluetoothLeDiscoveryAgent::canceled, this,
            [this] { setDiscoverableState(false); });
    connect(m_agent.get(), &BluetoothLeDiscoveryAgent::error, this,
            &BluetoothLeManager::discoveryAgentError);
    connect(m_localDevice.get(), &BluetoothLeLocalDevice::hostModeStateChanged, this,
            &BluetoothLeManager::updateLocalDeviceState);
    connect(m_localDevice.get(), &BluetoothLeLocalDevice::error, this,
            &BluetoothLeManager::localDeviceError);
}

// Left to ~QObject, the children would be deleted after this class's members, m_deviceInfos among
// them, had already been destroyed.
BluetoothLeManager::~BluetoothLeManager()
{
    // Device items go first: they may still read the records kept here.
    qDeleteAll(deviceItems());
}

// Hands the default of 5000 to the agent when QML set no timeout. The QML engine makes this call;
// a manager created in plain C++ does not get it by itself.
void BluetoothLeManager::componentComplete()
{
    applyDiscoveryTimeout();
}

// Asks the adapter or agent each time instead of returning m_discoveryFlag, which serves the
// change signal. The Peripheral test relies on the order of Qt's host modes, where both
// discoverable modes come after HostConnectable.
bool BluetoothLeManager::discoveryRunning() const
{
    if (m_role == Central)
        return m_agent->isActive();
    return m_localDevice->hostMode() > QBluetoothLocalDevice::HostConnectable;
}

// Records and announces the state; it does not switch the adapter on or off.
void BluetoothLeManager::setState(ManagerState state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void BluetoothLeManager::setError(ManagerError error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged(error);
}

// Stopping a scan can lead here twice, from setDeviceDiscovery(false) and from the agent's
// canceled signal. The comparison makes that one notification.
void BluetoothLeManager::setDiscoverableState(bool discoverable)
{
    if (m_discoveryFlag == discoverable)
        return;
    m_discoveryFlag = discoverable;
    emit discoveryRunningChanged(discoverable);
}

// Reads the value back to see whether the agent took it. With the agent at 5000, a call with -5
// leaves it at 5000: no change is signalled, and since 5000 differs from -5 the warning is
// printed.
void BluetoothLeManager::setDiscoveryTimeout(int milliseconds)
{
    m_discoveryTimeout = milliseconds;
    applyDiscoveryTimeout();
    if (discoveryTimeout() != milliseconds)
        qmlWarning(this) << "BluetoothLeManager: discoveryTimeout " << milliseconds
                         << " not taken, it stays " << discoveryTimeout()
                         << (milliseconds < 0 ? " (it must not be negative)"
                                              : " (the adapter has no discovery timeout)");
}

void BluetoothLeManager::applyDiscoveryTimeout()
{
    // The agent may keep its value: it refuses negative ones, and an adapter without a
    // low-energy scan timeout (or no adapter at all) reads -1 whatever is given. The property
    // reads and announces what the agent took.
    const int before = discoveryTimeout();
    m_agent->setLowEnergyDiscoveryTimeout(m_discoveryTimeout);
    // Compares what the agent reads before and after, not what was asked for: 5000 to 8000 emits
    // 8000, while an adapter that reads -1 both times emits nothing.
    if (discoveryTimeout() != before)
        emit discoveryTimeoutChanged(discoveryTimeout());
}

// Everything from the last scan is reset before start(), so results of the new scan cannot be
// wiped by the reset and each device counts as new again.
void BluetoothLeManager::setDeviceDiscovery(bool discovery)
{
    if (!discovery) {
        m_agent->stop();
        setDiscoverableState(false);
        return;
    }
    for (BluetoothLeDevice *device : deviceItems())
        device->discovered(false);
    // m_deviceInfos is not cleared along with the list, so a deviceInfo pointer taken from an
    // earlier record still points to a live object.
    m_discoveredDevices.clear();
    emit discoveredDevicesChanged(m_discoveredDevices);
    m_agent->start();
    // Without a usable adapter the agent reports its error from start() and stays inactive:
    // neither powered on nor running is announced then.
    if (!m_agent->isActive())
        return;
    setState(PoweredOn);
    setDiscoverableState(true);
}

void BluetoothLeManager::setRole(Role role)
{
    if (m_role == role)
        return;
    // The items are detached at once, so deviceItems() and childDevice() stop finding them, but
    // deleted later, because the role may be changed from a handler of one of them. The loop runs
    // over a copy of the child list, which detaching does not disturb.
    for (BluetoothLeDevice *device : deviceItems()) {
        device->setParent(nullptr);
        device->deleteLater();
    }
    m_role = role;
    emit roleChanged(role);
}

// Matches on the object name, so an item is found only while it carries the address string as its
// name.
BluetoothLeDevice *BluetoothLeManager::childDevice(const QString &address) const
{
    return findChild<BluetoothLeDevice *>(address, Qt::FindDirectChildrenOnly);
}

// A repeated report within one scan adds no second record, but the matching item is still told.
void BluetoothLeManager::deviceAgentDiscovered(const QBluetoothDeviceInfo &info)
{
    const QString address = info.address().toString();
    bool known = false;
    for (const QVariant &record : qAsConst(m_discoveredDevices)) {
        if (record.toMap().value(QStringLiteral("address")).toString() == address) {
            known = true;
            break;
        }
    }
    if (!known) {
        std::shared_ptr<QBluetoothDeviceInfo> &kept = m_deviceInfos[address];
        // Overwrites the object in place instead of replacing it. A device seen in two scans is
        // not in the cleared list the second time, yet its entry here still exists, and pointers
        // handed out during the first scan now show the new data.
        if (kept)
            *kept = info;
        else
            kept = std::make_shared<QBluetoothDeviceInfo>(info);

        QBluetoothDeviceInfo::DataCompleteness completeness;
        // Fills completeness through the pointer, so it has to run before the record below reads
        // it.
        const QList<QBluetoothUuid> uuids = info.serviceUuids(&completeness);
        QStringList services;
        for (const QBluetoothUuid &uuid : uuids)
            services.append(uuid.toString());
        // The deviceInfo entry is a bare pointer; m_deviceInfos keeps the ownership.
        const QVariantMap record {
                {QStringLiteral("name"), info.name()},
                {QStringLiteral("address"), address},
                {QStringLiteral("services"), services},
                {QStringLiteral("rssi"), int(info.rssi())},
                {QStringLiteral("completeness"), completenessText(completeness)},
                {QStringLiteral("deviceInfo"), QVariant::fromValue(kept.get())},
        };
        m_discoveredDevices.append(record);
        emit deviceDiscovered(record);
        emit discoveredDevicesChanged(m_discoveredDevices);
    }
    // Looked up after the signals, so an item that a handler of deviceDiscovered has just created
    // under this address is marked too.
    if (BluetoothLeDevice *device = childDevice(address))
        device->discovered(true);
}

// Passes changes on to the matching device item; the record list is left as discovery filled it.
void BluetoothLeManager::deviceAgentUpdated(const QBluetoothDeviceInfo &info,
                                            QBluetoothDeviceInfo::Fields fields)
{
    // The configurations are flags, so a device that supports both classic Bluetooth and low
    // energy passes this test.
    if (!(info.coreConfigurations() & QBluetoothDeviceInfo::LowEnergyCoreConfiguration))
        return;
    if (BluetoothLeDevice *device = childDevice(info.address().toString()))
        device->updateFields(info, fields);
}

void BluetoothLeManager::discoveryAgentError(QBluetoothDeviceDiscoveryAgent::Error error)
{
    switch (error) {
    case QBluetoothDeviceDiscoveryAgent::NoError:
        setState(PoweredOn);
        setError(NoError);
        setDiscoverableState(false);
        break;
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
        setState(PoweredOff);
        setDiscoverableState(false);
        setError(PoweredOffError);
        break;
    case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
        setState(PoweredOff);
        setDiscoverableState(false);
        setError(InvalidBluetoothAdapterError);
        break;
    // The power state is left alone here and in the default case, since neither error says that
    // the adapter is off.
    case QBluetoothDeviceDiscoveryAgent::InputOutputError:
        setDiscoverableState(false);
        setError(InputOutputError);
        break;
    default:
        setDiscoverableState(false);
        setError(UnknownError);
        break;
    }
}

void BluetoothLeManager::updateLocalDeviceState(QBluetoothLocalDevice::HostMode mode)
{
    switch (mode) {
    case QBluetoothLocalDevice::HostPoweredOff:
        setState(PoweredOff);
        setDiscoverableState(false);
        break;
    case QBluetoothLocalDevice::HostConnectable:
        setDiscoverableState(false);
        setState(PoweredOff);
        break;
    // These are the modes above HostConnectable, the same split discoveryRunning() makes in the
    // Peripheral role.
    case QBluetoothLocalDevice::HostDiscoverable:
    case QBluetoothLocalDevice::HostDiscoverableLimitedInquiry:
        setDiscoverableState(true);
        setState(PoweredOn);
        break;
    default:
        setState(PoweredOff);
        break;
    }
}

// A NoError report clears an earlier error; errors other than pairing are folded into
// UnknownError.
void BluetoothLeManager::localDeviceError(QBluetoothLocalDevice::Error error)
{
    if (error == QBluetoothLocalDevice::NoError)
        setError(NoError);
    else if (error == QBluetoothLocalDevice::PairingError)
        setError(PairingError);
    else
        setError(UnknownError);
}

// Reads the children anew on each call, so a deleted item drops out without any bookkeeping.
QList<BluetoothLeDevice *> BluetoothLeManager::deviceItems() const
{
    return findChildren<BluetoothLeDevice *>(QString(), Qt::FindDirectChildrenOnly);
}

QQmlListProperty<BluetoothLeDevice> BluetoothLeManager::devices()
{
    return QQmlListProperty<BluetoothLeDevice>(this, nullptr, &appendDevice, &deviceCount,
                                               &deviceAt, &clearDevices);
}

// Adding an item means making it a child, which also hands its ownership to the manager. A null
// item is ignored.
void BluetoothLeManager::appendDevice(QQmlListProperty<BluetoothLeDevice> *list,
                                      BluetoothLeDevice *item)
{
    if (item)
        item->setParent(list->object);
}

int BluetoothLeManager::deviceCount(QQmlListProperty<BluetoothLeDevice> *list)
{
    return static_cast<BluetoothLeManager *>(list->object)->deviceItems().size();
}

BluetoothLeDevice *BluetoothLeManager::deviceAt(QQmlListProperty<BluetoothLeDevice> *list,
                                                int index)
{
    // value() gives a null pointer for an index outside the list, where at() would assert.
    return static_cast<BluetoothLeManager *>(list->object)->deviceItems().value(index);
}
