/*
 * Declares the receiver that links the live engine to a live server. Identity and engine are set
 * first, then connectToServer() opens the socket; the rest happens in the private slots as the
 * socket reports events. Requests that the receiver does not settle with the engine itself leave
 * as signals.
 */
#ifndef WEBRECEIVER_H
#define WEBRECEIVER_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurl.h>
#include <QtNetwork/qsslerror.h>
#include <QtQml/qqmlerror.h>
#include <QtWebSockets/qwebsocket.h>

#include "livemessage.h"
#include "logger.h"

class ZentoLiveEngine;

// Client end of the live protocol: owns the WebSocket to a live server or the cloud relay,
// turns received messages into calls on the live engine and signals, reports the client's
// switches and forwards log output and QML errors to the server.
class WebReceiver : public QObject
{
    Q_OBJECT
public:
    explicit WebReceiver(QObject *parent = nullptr);
    ~WebReceiver() override;

    // The identity goes into the connect message and the later reports, so it should be complete
    // before connecting; a change afterwards does not repeat the connect message.
    void setUdid(const QString &udid) { m_identity.udid = udid; }
    QString udid() const { return m_identity.udid; }
    void setUserId(const QString &userId) { m_identity.userId = userId; }
    QString userId() const { return m_identity.userId; }
    void setDeviceId(const QString &deviceId) { m_identity.deviceId = deviceId; }
    QString deviceId() const { return m_identity.deviceId; }

    void connectToServer(const QUrl &serverUrl, bool local);
    void closeConnection();
    bool isConnected() const;
    // Replaces the engine registered before; null detaches it.
    void registerNode(ZentoLiveEngine *engine);
    // Null until the first connection has been made.
    Logger *logger() const { return m_logger; }

    bool sendLogsEnabled() const { return m_sendLogsEnabled; }
    // Applies the switch locally; sendSendLogsEnabled() is the separate report to the server.
    void setSendLogsEnabled(bool enabled);
    bool autoClearEnabled() const { return m_autoClearEnabled; }
    void setAutoClearEnabled(bool enabled);

    void sendHotReloadEnabled(bool enabled);
    void sendSendLogsEnabled(bool enabled);
    void sendAutoClearEnabled(bool enabled);
    void sendWindowOnTop(bool onTop);

    // 20000 ms; a shorter interval is for tests only. Takes effect at the next connection.
    int keepAliveInterval() const { return m_keepAliveInterval; }
    void setKeepAliveInterval(int msec) { m_keepAliveInterval = msec; }

public Q_SLOTS:
    void sendLog(int type, const QString &msg, const QUrl &url = QUrl(), int line = -1,
                 int column = -1);
    void sendLog(const QList<QQmlError> &errors);
    void clearLog();
    void sendKeepAlive();

Q_SIGNALS:
    void connected();
    // Carries the server's reason and comes before the connection is closed.
    void refusedConnection(const QString &reason);
    void receivedMatchId(const QString &matchId);
    // Takes the place of activateDocument() when the relay names a project while the welcome view
    // is showing.
    void pendingProject(const QString &projectName, const QString &projectMainFile);
    void activateDocument(const QString &document);
    void updateDocument(const QString &document, const QByteArray &content);
    void clearCache();

private Q_SLOTS:
    void onConnected();
    void onDisconnected();
    void onTextMessageReceived(const QString &frame);
    void onBinaryMessageReceived(const QByteArray &frame);
    void onError(QAbstractSocket::SocketError error);
    void onSslErrors(const QList<QSslError> &errors);

private:
    void processMessage(const LiveMessage &message);
    void processMethod(const LiveMessage &message);
    bool isStartScreenRunning() const;
    bool isCloudRelayConnection() const;
    void send(const QByteArray &message);

    QWebSocket m_socket;
    QTimer m_keepAliveTimer;
    LiveMessage::Identity m_identity;
    // The name from the last project message, held for pendingProject().
    QString m_projectName;
    bool m_sendLogsEnabled = true;
    bool m_autoClearEnabled = false;
    int m_keepAliveInterval = 20000;
    // Guarded pointers: they turn null when the object is deleted elsewhere, which the checks in
    // the methods rely on.
    QPointer<Logger> m_logger;
    QPointer<ZentoLiveEngine> m_engine;
    // Links in both directions between this object and m_engine, cut when another engine is
    // registered.
    QList<QMetaObject::Connection> m_engineConnections;
};

#endif // WEBRECEIVER_H
