#ifndef NETWORKINFO_H
#define NETWORKINFO_H

#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

// The device's own IPv4 address on its first suitable network interface.
class NetworkInfo : public QObject
{
    Q_OBJECT
public:
    // What the choice needs to know of one interface, in the system's order.
    struct Interface
    {
        QString name;
        bool usable = false; // valid, up and running
        QStringList ipv4Addresses;
    };

    explicit NetworkInfo(QObject *parent = nullptr);

    Q_INVOKABLE QString ip() const;

    static QString chooseAddress(const QVector<Interface> &interfaces);
    static bool isCandidateName(const QString &name);
    static QVector<Interface> systemInterfaces();
};

#endif // NETWORKINFO_H
