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

    // Answers to the client port and, when the request came from another port (a client that
    // shares the client port with others on its machine asks from a port of its own), there too.
    void unicastDatagram(const QString &clientIp, const QString &serverIp, const QString &serverUrl,
                         quint16 requestPort = 0);

Q_SIGNALS:
    // requestPort: the port the request came from.
    void clientConnectionRequest(bool compatible, const QString &ip, const QString &name,
                                 const QString &versionCode, const QString &udid,
                                 quint16 requestPort);

private Q_SLOTS:
    void processPendingDatagrams();

private:
    QUdpSocket *m_socket;
    quint16 m_clientPort;
};

#endif // BROADCAST_H
