#ifndef BROADCAST_H
#define BROADCAST_H

#include <QtCore/qobject.h>
#include <QtNetwork/qudpsocket.h>

// Server side of UDP discovery: receives clients' requests and sends the answers.
class Broadcast : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 ServerPort = 6789;
    static constexpr quint16 ClientPort = 6790;

    explicit Broadcast(QObject *parent = nullptr);
    // Tests bind other ports so that they never meet a real client or server.
    Broadcast(quint16 listenPort, quint16 clientPort, QObject *parent = nullptr);

    quint16 localPort() const { return m_socket->localPort(); }

    void unicastDatagram(const QString &clientIp, const QString &serverIp,
                         const QString &serverUrl);

Q_SIGNALS:
    void clientConnectionRequest(bool compatible, const QString &ip, const QString &name,
                                 const QString &versionCode, const QString &udid);

private Q_SLOTS:
    void processPendingDatagrams();

private:
    QUdpSocket *m_socket;
    quint16 m_clientPort;
};

#endif // BROADCAST_H
