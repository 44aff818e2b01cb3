/*
 * Builds usage events as JSON, encrypts them and posts them to a configured URL, and holds back
 * the end of the program until they have left. The trackEvent() overloads end in the QJsonObject
 * one, which adds the standard properties and calls sendEvent() for the signed, encrypted
 * envelope. setConfiguration() decides through m_active whether anything is sent. At the end,
 * lastWindowClosed() sends a last event and quits when the network manager has no open request or
 * the exit timer runs out, while waitForOpenRequests() does the waiting for a caller whose event
 * loop has already ended.
 */
#include "tracker.h"

#include "aes.h"
#include "networkmanager.h"
#include "rtplatformutils.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qrandom.h>
#include <QtCore/qtimer.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qwindow.h>
#include <QtNetwork/qnetworkrequest.h>

Tracker *Tracker::m_instance = nullptr;

namespace {
const char EventPath[] = "/hooks/events.php";

// Surrounding blanks and letter case are ignored, so " Yes " counts as on. An unset variable
// arrives as an empty array and counts as off, like other text such as "enabled".
bool isSwitchedOn(const QByteArray &value)
{
    const QByteArray text = value.trimmed().toLower();
    return text == "1" || text == "true" || text == "yes" || text == "on";
}

// Returns an empty, invalid URL for input without a host or with a scheme other than http and
// https; setConfiguration() relies on that to leave tracking off.
QUrl eventUrlFor(const QString &endpoint)
{
    QUrl url(endpoint.trimmed(), QUrl::TolerantMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return QUrl();
    QString path = url.path();
    // A path that already ends in the event path is kept. Otherwise trailing slashes go first so
    // that none is doubled: "/api/" becomes "/api" and then "/api/hooks/events.php", and an empty
    // path becomes "/hooks/events.php".
    if (!path.endsWith(QLatin1String(EventPath))) {
        while (path.endsWith(QLatin1Char('/')))
            path.chop(1);
        url.setPath(path + QLatin1String(EventPath));
    }
    return url;
}

// Gives 32 hex digits from the system's random source. Since 16 divides the generator's 32-bit
// range evenly, the remainder favours no digit.
QByteArray createNonce()
{
    static const char digits[] = "0123456789abcdef";
    QByteArray nonce(32, Qt::Uninitialized);
    for (char &digit : nonce)
        digit = digits[QRandomGenerator::system()->generate() % 16];
    return nonce;
}
} // namespace

Tracker::Tracker(QObject *parent)
    : QObject(parent)
    , m_networkManager(new NetworkManager(this))
    , m_exitTimer(new QTimer(this))
{
    // The platform and version facts are read once here and then copied into the events, so they
    // stay the same for the tracker's lifetime.
    const RTPlatformUtils *facts = RTPlatformUtils::instance();
    m_platform = facts->getSimplePlatform();
    m_platformDetails = facts->platformPrettyString();
    m_versionCode = facts->appVersionCode();
    m_versionName = facts->appVersionName();

    m_exitTimer->setSingleShot(true);
    connect(m_exitTimer, &QTimer::timeout, this, &Tracker::quitApplication);
    connect(m_networkManager, &NetworkManager::allRequestsFinished, this,
            &Tracker::allRequestsFinished);
    // A plain QCoreApplication has no windows and no such signal; the cast then gives null, and
    // the program's end is not watched.
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(application, &QGuiApplication::lastWindowClosed, this, &Tracker::lastWindowClosed);
    }

    setConfiguration(configurationFromEnvironment());
}

// Clearing the pointer lets a later instance() create a new tracker instead of returning a
// dangling one.
Tracker::~Tracker()
{
    if (m_instance == this)
        m_instance = nullptr;
}

// The parent counts only in the call that creates the tracker; later calls ignore it.
Tracker *Tracker::instance(QObject *parent)
{
    if (!m_instance)
        m_instance = new Tracker(parent);
    return m_instance;
}

Tracker::Configuration Tracker::configurationFromEnvironment()
{
    Configuration configuration;
    configuration.enabled = isSwitchedOn(qgetenv("ZENTO_TRACKING_ENABLED"));
    configuration.endpoint = qEnvironmentVariable("ZENTO_TRACKING_ENDPOINT");
    configuration.hashKey = qgetenv("ZENTO_TRACKING_HASH_KEY");
    configuration.cipherKey = qgetenv("ZENTO_TRACKING_CIPHER_KEY");
    return configuration;
}

// Replaces the whole configuration and can be called again at run time. Switched-off tracking or a
// missing value turns events off silently, while a value that is present but unusable also logs a
// warning.
void Tracker::setConfiguration(const Configuration &configuration)
{
    m_eventUrl = eventUrlFor(configuration.endpoint);
    m_hashKey = configuration.hashKey;
    m_cipherKey = configuration.cipherKey;
    // Cleared before the checks, so that each early return leaves tracking off even if an earlier
    // configuration had switched it on.
    m_active = false;

    if (!configuration.enabled || configuration.endpoint.trimmed().isEmpty() || m_hashKey.isEmpty()
        || m_cipherKey.isEmpty())
        return;
    if (!m_eventUrl.isValid()) {
        qWarning("Tracker: the event endpoint is not an http(s) URL; usage events are off");
        return;
    }
    const int keySize = m_cipherKey.size();
    if (keySize != 16 && keySize != 24 && keySize != 32) {
        qWarning("Tracker: the cipher key is not 16, 24 or 32 bytes long; usage events are off");
        return;
    }
    m_active = true;
}

// The first non-empty name other than the initial "-10" sticks: after setUser("a"), a call with
// "b" changes nothing.
void Tracker::setUser(const QString &user)
{
    if (m_user == QLatin1String("-10") && !user.isEmpty())
        m_user = user;
}

void Tracker::trackEvent(const QString &eventName)
{
    trackEvent(eventName, QJsonObject());
}

void Tracker::trackEvent(const QString &eventName, const QVariantMap &customProperties)
{
    trackEvent(eventName, QJsonObject::fromVariantMap(customProperties));
}

void Tracker::trackEvent(const QString &eventName, const QJsonObject &customProperties)
{
    if (!m_active)
        return;

    // The standard properties are inserted after the caller's and replace those of the same name,
    // so a custom "platform" is lost. For the live server "type" is not set here, so a caller's
    // own "type" survives.
    QJsonObject properties = customProperties;
    properties.insert(QStringLiteral("platform"), m_platform);
    properties.insert(QStringLiteral("platformDetails"), m_platformDetails);
    properties.insert(QStringLiteral("versionCode"), m_versionCode);
    properties.insert(QStringLiteral("versionName"), m_versionName);
    if (m_program == LiveServer) {
        properties.insert(QStringLiteral("source"), QStringLiteral("liveserver"));
    } else {
        properties.insert(QStringLiteral("source"), QStringLiteral("liveclient"));
        properties.insert(QStringLiteral("type"),
                          m_devApp ? QStringLiteral("devapp") : QStringLiteral("liveclient"));
    }
    properties.insert(QStringLiteral("orvixVersion"), m_orvixVersion);

    QJsonObject body;
    body.insert(QStringLiteral("properties"), properties);
    sendEvent(eventName, body);
}

// Text that is not a JSON object, including malformed JSON or an array, yields an empty object;
// the event still goes out with the standard properties.
void Tracker::trackEventQml(const QString &eventName, const QString &propertyString)
{
    const QJsonDocument document = QJsonDocument::fromJson(propertyString.toUtf8());
    trackEvent(eventName, document.object());
}

// The envelope holds the keys' traces and the event in clear: it is never logged.
void Tracker::sendEvent(const QString &eventName, QJsonObject body)
{
    // Checked here as well because this method is public and can be called without trackEvent().
    if (!m_active)
        return;

    // A new nonce per event makes the hash differ even for equal events. The nonce travels beside
    // it as "security_data", so a receiver holding the same key can compute MD5 over nonce plus
    // key and compare.
    const QByteArray nonce = createNonce();
    const QByteArray hash
            = QCryptographicHash::hash(nonce + m_hashKey, QCryptographicHash::Md5).toHex();

    QJsonObject envelope;
    envelope.insert(QStringLiteral("security_hash"), QString::fromLatin1(hash));
    envelope.insert(QStringLiteral("security_data"), QString::fromLatin1(nonce));
    envelope.insert(QStringLiteral("type"), QStringLiteral("track"));
    // Inserted into the by-value copy of the body, replacing entries of the same name that the
    // caller put there.
    body.insert(QStringLiteral("event"), eventName);
    body.insert(QStringLiteral("user_name"), m_user);
    envelope.insert(QStringLiteral("body"), body);

    QNetworkRequest request(m_eventUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));

    const QByteArray plainText = QJsonDocument(envelope).toJson(QJsonDocument::Compact);
    // The cipher's output is binary, hence the Base64 step before posting. An empty result means
    // there is nothing to send, and the event is dropped.
    const QByteArray cipherText = BigAES::Encrypt(plainText, m_cipherKey);
    if (cipherText.isEmpty())
        return;
    m_networkManager->send(request, cipherText.toBase64());
}

void Tracker::lastWindowClosed()
{
    // The window just closed is still listed.
    if (QGuiApplication::topLevelWindows().size() > 1)
        return;

    // Set before the event is sent, so that allRequestsFinished() ends the program whenever the
    // requests finish from here on.
    m_quitting = true;
    trackEvent(m_program == LiveServer ? QStringLiteral("LS: Exit Live Server")
                                       : QStringLiteral("LC: Exit Live Client"));
    // With tracking off or the event dropped there may be no open request, and then no finished
    // signal would come to end the program.
    if (m_networkManager->getOpenRequests() == 0) {
        quitApplication();
        return;
    }
    // A dead endpoint must not hold the program open.
    m_exitTimer->start(m_exitTimeout);
}

// Also runs whenever the requests finish during normal use, when m_quitting is still false and
// nothing happens.
void Tracker::allRequestsFinished()
{
    if (m_quitting)
        quitApplication();
}

// Waits, at most exitTimeout() milliseconds, for the open event requests to finish. Called when
// the event loop has ended; from then on ending the program is left to the caller. Returns
// whether no request is open.
bool Tracker::waitForOpenRequests()
{
    // Set first, so that a finished signal arriving during the wait below cannot make
    // quitApplication() call quit(). It is not reset afterwards.
    m_exitLeftToCaller = true;
    m_exitTimer->stop();
    // Without this return the loop would wait for a signal that no request is left to cause, up to
    // the full time limit.
    if (m_networkManager->getOpenRequests() == 0)
        return true;

    QEventLoop loop;
    QTimer timeLimit;
    timeLimit.setSingleShot(true);
    connect(&timeLimit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(m_networkManager, &NetworkManager::allRequestsFinished, &loop, &QEventLoop::quit);
    timeLimit.start(m_exitTimeout);
    // Network replies and timers are still handled here, but user input is held back, so nobody
    // can operate the program while it is ending.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop ends on the signal or on the time limit, so the count is read again to tell the two
    // apart.
    return m_networkManager->getOpenRequests() == 0;
}

// Reached from the exit timer, from the finished signal and directly from lastWindowClosed().
// Stopping the timer keeps it from calling here a second time.
void Tracker::quitApplication()
{
    m_exitTimer->stop();
    if (!m_exitLeftToCaller)
        QCoreApplication::quit();
}
