#ifndef NETWORKINFO_H
#define NETWORKINFO_H

#include <QtCore/qobject.h>

// The own IPv4 address, for QML.
// Incomplete: no address lookup yet.
class NetworkInfo : public QObject
{
    Q_OBJECT
public:
    explicit NetworkInfo(QObject *parent = nullptr);
};

#endif // NETWORKINFO_H
