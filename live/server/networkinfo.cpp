/*
 * Lists the machine's network adapters and picks one IPv4 address, preferring the adapter
 * remembered in QSettings. ip() passes the stored name and the result of interfaces() to
 * chooseAddress, then stores the name of the adapter chosen, which the next call starts from.
 * storeAdapter() goes the other way and turns an address into the adapter name to remember. Since
 * a name is kept and not an address, the choice survives a new address on the same adapter.
 */
#include "networkinfo.h"

#include <QtCore/qdebug.h>
#include <QtCore/qsettings.h>
#include <QtNetwork/qnetworkinterface.h>

namespace {
const char AdapterKey[] = "networkAdapter";
}

NetworkInfo::NetworkInfo(QObject *parent)
    : QObject(parent)
{
}

// Compares the start of the name, case-sensitively: "enp3s0" passes through "en" and "wlp2s0"
// through "wl", while "lo" and "docker0" fail.
bool NetworkInfo::isValidInterfaceName(const QString &name)
{
    // "eth" too: the usual name of wired interfaces on ARM boards.
    static const char *const prefixes[] = {"wlan", "en", "ethernet", "eth", "wireless", "wl"};
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

void NetworkInfo::setInterfacesForTesting(const QVector<Interface> &interfaces)
{
    m_testInterfaces = interfaces;
    // A flag of its own lets an empty test list stand for a machine without adapters instead of
    // falling back to the real ones.
    m_useTestInterfaces = true;
}

QVector<NetworkInfo::Interface> NetworkInfo::interfaces() const
{
    if (m_useTestInterfaces)
        return m_testInterfaces;
    QVector<Interface> result;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &system : all) {
        Interface interface;
        interface.name = system.name();
        interface.humanReadableName = system.humanReadableName();
        // Adapters that are down stay in the result, marked unusable; the callers skip them.
        interface.usable = system.isValid() && system.flags().testFlag(QNetworkInterface::IsUp)
                && system.flags().testFlag(QNetworkInterface::IsRunning);
        const auto entries = system.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            interface.allAddresses << entry.ip().toString();
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                interface.ipv4Addresses << entry.ip().toString();
        }
        result << interface;
    }
    return result;
}

// Returns an empty address and leaves the adapter empty when nothing fits. Example: with "eth1"
// stored and wlan0 listed before eth1, wlan0 becomes the candidate, but the search goes on and
// returns eth1's address. If eth1 is down or has no IPv4 address, wlan0's is returned.
QString NetworkInfo::chooseAddress(const QVector<Interface> &interfaces, const QString &stored,
                                   QString *adapter)
{
    adapter->clear();
    QString candidateName;
    QString candidateAddress;
    for (const Interface &interface : interfaces) {
        if (!interface.usable)
            continue;
        for (const QString &address : interface.ipv4Addresses) {
            if (!stored.isEmpty()) {
                // The stored adapter is taken whatever its name, so one that isValidInterfaceName
                // rejects can still be used once it has been stored.
                if (interface.name == stored) {
                    qDebug().noquote() << "found stored adapter" << interface.name;
                    *adapter = interface.name;
                    return address;
                }
                // Only the first fitting adapter is kept, so the system's listing order decides
                // between several.
                if (candidateName.isEmpty() && isValidInterfaceName(interface.name)) {
                    qDebug().noquote() << "stored adapter not found " + stored
                                    + ", storing potential adapter " + interface.name;
                    candidateName = interface.name;
                    candidateAddress = address;
                }
            } else if (isValidInterfaceName(interface.name)) {
                *adapter = interface.name;
                return address;
            }
        }
    }
    qDebug().noquote() << "no adapter stored or did not find stored adapter: " + stored;
    if (!candidateName.isEmpty()) {
        *adapter = candidateName;
        return candidateAddress;
    }
    return QString();
}

QString NetworkInfo::ip() const
{
    QSettings settings;
    const QString stored = settings.value(QLatin1String(AdapterKey)).toString();
    qDebug().noquote() << "storedAdater" << stored;
    QString adapter;
    const QString address = chooseAddress(interfaces(), stored, &adapter);
    // With no adapter found the stored name is kept for a later call; a fallback, however,
    // replaces it.
    if (!adapter.isEmpty())
        settings.setValue(QLatin1String(AdapterKey), adapter);
    return address;
}

QStringList NetworkInfo::ipList() const
{
    QStringList entries;
    for (const Interface &interface : interfaces()) {
        if (!interface.usable)
            continue;
        for (const QString &address : interface.ipv4Addresses) {
            qDebug().noquote() << "Using" << interface.name << "with IP" << address << " for list";
            entries << address + QStringLiteral(" @ ") + interface.humanReadableName;
        }
    }
    return entries;
}

void NetworkInfo::storeAdapter(const QString &ip)
{
    QSettings settings;
    for (const Interface &interface : interfaces()) {
        // Matches the bare address text, IPv6 included; an ipList() entry with its " @ " part
        // would match nothing, and the setting would stay unchanged.
        if (interface.usable && interface.allAddresses.contains(ip))
            settings.setValue(QLatin1String(AdapterKey), interface.name);
    }
}
