#ifndef WEBRECEIVER_H
#define WEBRECEIVER_H

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>

class QQmlEngine;
class ZentoLiveEngine;

// Client end of the live protocol.
// Incomplete: keeps identity and switches only; no connection is made yet.
class WebReceiver : public QObject
{
    Q_OBJECT
public:
    explicit WebReceiver(QObject *parent = nullptr);

    void setUdid(const QString &udid) { m_udid = udid; }
    QString udid() const { return m_udid; }
    void setUserId(const QString &userId) { m_userId = userId; }
    void setDeviceId(const QString &deviceId) { m_deviceId = deviceId; }
    void connectToServer(const QUrl &url, bool local);
    void closeConnection();
    void registerNode(ZentoLiveEngine *engine);

    bool sendLogsEnabled() const { return m_sendLogsEnabled; }
    void setSendLogsEnabled(bool enabled) { m_sendLogsEnabled = enabled; }
    bool autoClearEnabled() const { return m_autoClearEnabled; }
    void setAutoClearEnabled(bool enabled) { m_autoClearEnabled = enabled; }

    void sendHotReloadEnabled(bool enabled);
    void sendSendLogsEnabled(bool enabled);
    void sendAutoClearEnabled(bool enabled);
    void sendWindowOnTop(bool onTop);

Q_SIGNALS:
    void connected();
    void refusedConnection(const QString &reason);
    void receivedMatchId(const QString &matchId);
    void pendingProject(const QString &projectName, const QString &projectMainFile);
    void clearCache();

private:
    QString m_udid;
    QString m_userId;
    QString m_deviceId;
    bool m_sendLogsEnabled = true;
    bool m_autoClearEnabled = false;
};

#endif // WEBRECEIVER_H
