/*
 * Picks the IPv4 address to report for this device. The system's interfaces are first copied into
 * plain records, and the choice then works on those records alone, so it can run on any given
 * list.
 */
#include "networkinfo.h"

#include <QtNetwork/qnetworkinterface.h>

NetworkInfo::NetworkInfo(QObject *parent)
    : QObject(parent)
{
}

QString NetworkInfo::ip() const
{
    return chooseAddress(systemInterfaces());
}

bool NetworkInfo::isCandidateName(const QString &name)
{
    static const char *const prefixes[]
            = {"wlan", "en", "ethernet", "eth", "wireless", "wl", "bridge", "mrvl_mlan", "ax"};
    // Case-sensitive prefix match: "enp3s0" passes through "en", while "lo" and "Ethernet" do not.
    for (const char *prefix : prefixes) {
        if (name.startsWith(QLatin1String(prefix)))
            return true;
    }
    return false;
}

QString NetworkInfo::chooseAddress(const QVector<Interface> &interfaces)
{
    // The first match in list order wins, not the order of the prefixes. With no usable candidate
    // that has an address, the result is an empty string.
    for (const Interface &interface : interfaces) {
        if (!interface.usable || !isCandidateName(interface.name))
            continue;
        for (const QString &address : interface.ipv4Addresses) {
            if (!address.isEmpty())
                return address;
        }
    }
    return QString();
}

QVector<NetworkInfo::Interface> NetworkInfo::systemInterfaces()
{
    QVector<Interface> result;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &system : all) {
        Interface interface;
        interface.name = system.name();
        interface.usable = system.isValid() && system.flags().testFlag(QNetworkInterface::IsUp)
                && system.flags().testFlag(QNetworkInterface::IsRunning);
        const auto entries = system.addressEntries();
        for (const QNetworkAddressEntry &entry : entries) {
            // An interface with only IPv6 addresses is still listed, with an empty address list
            // that chooseAddress() passes over.
            if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
                interface.ipv4Addresses << entry.ip().toString();
        }
        result << interface;
    }
    return result;
}
