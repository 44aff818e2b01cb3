/*
 * Declares the usage event sender shared by the whole process through instance(). Its setup comes
 * from setConfiguration(), which the constructor calls with values from the environment; program,
 * user and versions are set separately and are read when an event is built, so they have to be set
 * before the first event that should carry them.
 */
#ifndef TRACKER_H
#define TRACKER_H

#include <QtCore/qjsonobject.h>
#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>

class NetworkManager;
class QTimer;

// Sends usage events to the configured endpoint; published to QML as "oxTracking".
// Quiet unless tracking is switched on and the endpoint and both keys are configured.
class Tracker : public QObject
{
    Q_OBJECT
public:
    enum Program { LiveClient, LiveServer };
    Q_ENUM(Program)

    struct Configuration
    {
        bool enabled = false;
        QString endpoint; // http(s) URL; events go to its "/hooks/events.php"
        QByteArray hashKey; // shared with the endpoint, mixed into "security_hash"
        QByteArray cipherKey; // 16, 24 or 32 bytes, used as they are
    };

    static Tracker *instance(QObject *parent = nullptr);
    ~Tracker() override;

    static Configuration configurationFromEnvironment();
    // Can turn tracking on or off later; isActive() tells whether the values were accepted.
    void setConfiguration(const Configuration &configuration);
    bool isActive() const { return m_active; }
    QUrl eventUrl() const { return m_eventUrl; }

    void setProgram(Program program) { m_program = program; }
    Program program() const { return m_program; }

    // Takes effect once: a name already set is kept.
    Q_INVOKABLE void setUser(const QString &user);
    Q_INVOKABLE void setDevApp(bool isDevApp) { m_devApp = isDevApp; }
    Q_INVOKABLE void setOrvixVersion(const QString &orvixVersion) { m_orvixVersion = orvixVersion; }

    Q_INVOKABLE void trackEvent(const QString &eventName);
    Q_INVOKABLE void trackEvent(const QString &eventName, const QJsonObject &customProperties);
    void trackEvent(const QString &eventName, const QVariantMap &customProperties);
    Q_INVOKABLE void trackEventQml(const QString &eventName, const QString &propertyString);
    // Adds the event name, user name and hash but none of the standard properties, which come from
    // trackEvent().
    void sendEvent(const QString &eventName, QJsonObject body);

    bool isQuitting() const { return m_quitting; }
    int exitTimeout() const { return m_exitTimeout; }
    // In milliseconds; read when a wait starts, so a change does not affect a running one.
    void setExitTimeout(int msecs) { m_exitTimeout = msecs; }
    bool waitForOpenRequests();

public Q_SLOTS:
    void lastWindowClosed();
    void allRequestsFinished();

private:
    explicit Tracker(QObject *parent = nullptr);
    void quitApplication();

    friend class tst_Tracker;

    static Tracker *m_instance;

    NetworkManager *m_networkManager = nullptr;
    QTimer *m_exitTimer = nullptr;
    // The value sent as "user_name" until setUser() replaces it; setUser() also compares against
    // it, so both places must change together.
    QString m_user = QStringLiteral("-10");
    QString m_platform;
    QString m_platformDetails;
    QString m_versionCode;
    QString m_versionName;
    QString m_orvixVersion;
    QUrl m_eventUrl;
    QByteArray m_hashKey;
    QByteArray m_cipherKey;
    Program m_program = LiveClient;
    int m_exitTimeout = 5000;
    bool m_active = false;
    bool m_devApp = false;
    // Set once the last window has closed; from then on finished requests end the program.
    bool m_quitting = false;
    // Set by waitForOpenRequests(); quitApplication() then no longer calls quit().
    bool m_exitLeftToCaller = false;
};

#endif // TRACKER_H
