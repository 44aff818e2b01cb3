#ifndef BROADCAST_H
#define BROADCAST_H

#include <QtCore/qobject.h>

// UDP discovery of live servers, client side.
// Incomplete: keeps the identity only; no datagrams are sent yet.
class Broadcast : public QObject
{
    Q_OBJECT
public:
    explicit Broadcast(QObject *parent = nullptr);

    void setUdid(const QString &udid) { m_udid = udid; }
    QString udid() const { return m_udid; }

private:
    QString m_udid;
};

#endif // BROADCAST_H
