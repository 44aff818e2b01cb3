#ifndef NETWORKINFO_H
#define NETWORKINFO_H

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

// Chooses the network adapter whose address the server offers to clients; the choice is kept
// in the "networkAdapter" setting.
class NetworkInfo : public QObject
{
    Q_OBJECT
public:
    struct Interface
    {
        QString name;
        QString humanReadableName;
        bool usable = false; // valid, up and running
        QStringList ipv4Addresses;
        QStringList allAddresses;
    };

    explicit NetworkInfo(QObject *parent = nullptr);

    Q_INVOKABLE QString ip() const;
    Q_INVOKABLE QStringList ipList() const;
    Q_INVOKABLE void storeAdapter(const QString &ip);
    static bool isValidInterfaceName(const QString &name);

    // The address to offer, given the interfaces in the system's order and the stored adapter;
    // adapter receives the name to store (empty: leave the setting alone).
    static QString chooseAddress(const QVector<Interface> &interfaces, const QString &stored,
                                 QString *adapter);

    // Replaces the system's interfaces (tests).
    void setInterfacesForTesting(const QVector<Interface> &interfaces);

private:
    QVector<Interface> interfaces() const;

    QVector<Interface> m_testInterfaces;
    bool m_useTestInterfaces = false;
};

#endif // NETWORKINFO_H
