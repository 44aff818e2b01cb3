#ifndef BROADCAST_H
#define BROADCAST_H

#include "networkinfo.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtNetwork/qhostaddress.h>
#include <QtNetwork/qudpsocket.h>

// Client side of UDP discovery: sends requests to live servers and reads their replies.
// A reply counts only while a search runs: from a request sent until the start screen's search
// time-out has passed. Requests leave from a port of this object's own, where the server answers
// too: several clients on one machine share the client port, and only one of them receives a
// datagram sent to it. Any server may answer a broadcast; a request sent to one address is
// answered from that address only. Other datagrams never change the server the client knows.
class Broadcast : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl serverUrl READ serverUrl WRITE setServerUrl NOTIFY serverConnectionResponse)
public:
    static constexpr quint16 ClientPort = 6790;
    static constexpr quint16 ServerPort = 6789;
    static constexpr int SearchTimeoutMs = 8000;

    explicit Broadcast(QObject *parent = nullptr);
    // Tests bind other ports so that they never meet a real server or client.
    Broadcast(quint16 listenPort, quint16 serverPort, QObject *parent = nullptr);

    QUrl serverUrl() const { return m_serverUrl; }
    void setServerUrl(const QUrl &serverUrl);
    quint16 localPort() const { return m_socket->localPort(); }
    // The port the requests leave from.
    quint16 requestPort() const { return m_requestSocket->localPort(); }

    // Replaces the own-address lookup (tests).
    void setOwnAddressForTesting(const QString &address) { m_ownAddressOverride = address; }
    // Shortens how long a search takes replies (tests).
    void setSearchTimeoutForTesting(int milliseconds) { m_searchTimeout = milliseconds; }

public Q_SLOTS:
    void broadcastDatagram(const QString &customName, const QString &versionCode = "-1");
    void unicastDatagram(const QString &ip, const QString &customName,
                         const QString &versionCode = "-1");
    void unicastLocalDatagram(const QString &versionCode);
    QByteArray getMessage(const QString &customName, const QString &versionCode = "-1") const;
    void processPendingDatagrams();
    QString udid() const { return m_udid; }
    void setUdid(const QString &udid) { m_udid = udid; }

Q_SIGNALS:
    void serverConnectionResponse(const QUrl &serverUrl);

private:
    void send(const QHostAddress &address, const QString &name, const QString &versionCode);
    bool isAnswerToSearch(const QHostAddress &sender) const;
    QString ownAddress() const;
    void readReplies(QUdpSocket *socket);

    QUdpSocket *m_socket;
    QUdpSocket *m_requestSocket;
    NetworkInfo *m_networkInfo;
    QString m_udid;
    QUrl m_serverUrl;
    quint16 m_serverPort;
    QString m_ownAddressOverride;
    int m_searchTimeout = SearchTimeoutMs;
    QDeadlineTimer m_searchDeadline; // expired: no search runs
    QHostAddress m_searchedAddress; // null for a broadcast
    QStringList m_answeredUrls; // the servers that answered the running search
};

#endif // BROADCAST_H
