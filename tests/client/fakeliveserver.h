#ifndef FAKELIVESERVER_H
#define FAKELIVESERVER_H

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtCore/qpair.h>
#include <QtCore/qurl.h>
#include <QtWebSockets/qwebsocketprotocol.h>

#include "livemessage.h"

class QSslConfiguration;
class QWebSocket;
class QWebSocketServer;

// A scripted live server for tests: listens on 127.0.0.1, sends server messages to every
// connected client and records what the clients send.
class FakeLiveServer : public QObject
{
    Q_OBJECT
public:
    struct Project
    {
        QString name;
        QString mainFile;
        QList<QPair<QString, QByteArray>> files;
        bool hotReload = true;
        bool sendLogs = true;
        bool autoClear = false;
        bool onTop = true;
    };

    explicit FakeLiveServer(QObject *parent = nullptr);
    ~FakeLiveServer() override;

    // Listens on 127.0.0.1 on a port chosen by the system.
    bool listen();
    // The same over TLS with the given certificate and key.
    bool listenSecure(const QSslConfiguration &configuration);
    QUrl url() const;
    int clientCount() const { return m_clients.size(); }

    // Largest frame the server sends; longer messages are split. Raise it to send huge frames.
    void setOutgoingFrameSize(quint64 size);

    // Sent to each client right after its Connect message; none by default.
    void setProjectOnConnect(const Project &project);

    void sendText(const QString &frame);
    void sendBinary(const QByteArray &frame);
    void sendMethod(const char *method, const QJsonObject &parameters = {});
    void beginBulkSend();
    void endBulkSend();
    void setProjectName(const QString &projectName, const QString &projectMainFile);
    void sendDocument(const QString &path, const QByteArray &content);
    void activateDocument(const QString &path);
    void enableHotReload(bool enabled);
    void enableSendLogs(bool enabled);
    void enableAutoClear(bool enabled);
    void setOnTop(bool onTop);
    void triggerFullReload();
    void triggerClearCache();
    void requestDisconnect();
    void sendNewMatchId(const QString &matchId);
    void refuseConnect(const QString &reason);
    // A whole first-connection session: bulk send of the project, switches, main file.
    void sendProject(const Project &project);

    // Ends the sessions from the server side, with a close handshake or by dropping the line.
    void closeClients(QWebSocketProtocol::CloseCode code = QWebSocketProtocol::CloseCodeNormal);
    void abortClients();

    // What the clients sent, in arrival order.
    QStringList receivedFrames() const { return m_frames; }
    QList<LiveMessage> received() const { return m_messages; }
    QList<LiveMessage> receivedMethods(const char *method) const;
    int receivedCount(LiveMessage::Kind kind) const;
    void clearReceived();
    // Close codes of the clients that have disconnected, in order.
    QList<int> closeCodes() const { return m_closeCodes; }

Q_SIGNALS:
    void clientConnected();
    void clientDisconnected();
    void messageReceived(const LiveMessage &message);

private:
    void onNewConnection();
    void sendBytes(const QByteArray &message);

    QWebSocketServer *m_server = nullptr;
    QList<QWebSocket *> m_clients;
    QStringList m_frames;
    QList<LiveMessage> m_messages;
    QList<int> m_closeCodes;
    Project m_projectOnConnect;
    bool m_sendProjectOnConnect = false;
    quint64 m_outgoingFrameSize = 0;
};

#endif // FAKELIVESERVER_H
