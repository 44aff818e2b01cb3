#ifndef FAKELIVECLIENT_H
#define FAKELIVECLIENT_H

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtWebSockets/qwebsocket.h>

#include "livemessage.h"

// A scripted live client for tests of a live server: connects to a loopback URL, sends Connect
// and the other client messages, and records the server's messages and the project they carry.
class FakeLiveClient : public QObject
{
    Q_OBJECT
public:
    explicit FakeLiveClient(QObject *parent = nullptr);

    void setIdentity(const LiveMessage::Identity &identity) { m_identity = identity; }
    LiveMessage::Identity identity() const { return m_identity; }
    // Whether Connect goes out as soon as the socket is open (the default).
    void setSendConnectOnOpen(bool send) { m_sendConnectOnOpen = send; }

    void open(const QUrl &url);
    void close(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal);
    bool isConnected() const;
    int closeCode() const { return m_socket.closeCode(); }

    void sendText(const QString &frame);
    void sendConnect(bool isMobileClient = false);
    void sendKeepAlive();
    void sendLogLine(int type, const QString &message, const QString &url = QString(),
                     int line = -1, int column = -1);
    void sendSwitch(const char *method, const char *key, bool value);
    void sendClearLog();

    // Server messages in arrival order.
    QList<LiveMessage> received() const { return m_messages; }
    QList<LiveMessage> receivedMethods(const char *method) const;
    void clearReceived() { m_messages.clear(); }

    // The project as received so far: documents by path, decoded.
    QString projectName() const { return m_projectName; }
    QString projectMainFile() const { return m_projectMainFile; }
    QString activeDocument() const { return m_activeDocument; }
    QMap<QString, QByteArray> documents() const { return m_documents; }
    bool isBulkRunning() const { return m_bulkRunning; }
    int completedBulkSends() const { return m_completedBulkSends; }

Q_SIGNALS:
    void connected();
    void disconnected();
    void messageReceived(const LiveMessage &message);

private:
    void onTextMessageReceived(const QString &frame);
    void send(const QByteArray &message);

    QWebSocket m_socket;
    LiveMessage::Identity m_identity;
    bool m_sendConnectOnOpen = true;
    QList<LiveMessage> m_messages;
    QString m_projectName;
    QString m_projectMainFile;
    QString m_activeDocument;
    QMap<QString, QByteArray> m_documents;
    bool m_bulkRunning = false;
    int m_completedBulkSends = 0;
};

#endif // FAKELIVECLIENT_H
