/*
 * Gives QML and C++ one object to ask about the platform, the build, the configuration and the
 * network. Some getters return a stored member, others are computed outside the class body. Most
 * properties are constant for QML, while log output, pause and online state come with a change
 * signal that keeps bindings current. Values taken from the configuration are held in mutable
 * members, so that const getters can refill them. The static functions need no instance, which
 * lets start-up code look up configuration values directly.
 */
#ifndef SYSTEM_H
#define SYSTEM_H

#include <QtCore/qobject.h>
#include <QtCore/qpoint.h>
#include <QtCore/qpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

#include <functional>
#include <memory>

class GamePause;
class QNetworkConfigurationManager;
class QQmlEngine;
class QTimer;

// What the program runs on and how it was configured: the app configuration
// "qml/config.json", platform and build facts, the environment, the device identifier and
// the online state; pausing a game scene, and JSON text of QML data. Published as "system".
class System : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Platform platform READ platform CONSTANT)
    Q_PROPERTY(bool debugBuild READ debugBuild CONSTANT)
    Q_PROPERTY(bool publishBuild READ publishBuild CONSTANT)
    Q_PROPERTY(bool logOutputEnabled READ logOutputEnabled WRITE setLogOutputEnabled NOTIFY
                       logOutputEnabledChanged)
    Q_PROPERTY(bool cocosRenderer READ cocosRenderer)
    Q_PROPERTY(bool desktopPlatform READ desktopPlatform CONSTANT)
    Q_PROPERTY(QString osType READ osType CONSTANT)
    Q_PROPERTY(QString osVersion READ osVersion CONSTANT)
    Q_PROPERTY(ScreenOrientation screenOrientation READ screenOrientation CONSTANT)
    Q_PROPERTY(int maxTextureSize READ maxTextureSize)
    Q_PROPERTY(bool gamePaused READ gamePaused NOTIFY gamePausedChanged)
    Q_PROPERTY(bool isOnline READ isOnline NOTIFY isOnlineChanged)
    Q_PROPERTY(QString macAddress READ macAddress CONSTANT)
    Q_PROPERTY(QString UDID READ udid CONSTANT)
    Q_PROPERTY(QString qtVersion READ qtVersion CONSTANT)
    Q_PROPERTY(int orvixVersionNumber READ versionNumber CONSTANT)
    Q_PROPERTY(int zentoVersionNumber READ versionNumber CONSTANT)
    Q_PROPERTY(QString orvixVersion READ orvixVersion CONSTANT)
    Q_PROPERTY(QString zentoVersion READ orvixVersion CONSTANT)
    Q_PROPERTY(QString orvixVersionRef READ versionRef CONSTANT)
    Q_PROPERTY(QString zentoVersionRef READ versionRef CONSTANT)
    Q_PROPERTY(int zentoBuildId READ buildId CONSTANT)
    Q_PROPERTY(QString zentoBuildBranch READ buildBranch CONSTANT)
    Q_PROPERTY(QString zentoBuildDate READ buildDate CONSTANT)
    Q_PROPERTY(QString appIdentifier READ appIdentifier CONSTANT)
    Q_PROPERTY(int appVersionCode READ appVersionCode CONSTANT)
    Q_PROPERTY(QString appVersionName READ appVersionName CONSTANT)
    Q_PROPERTY(QVariantMap env READ environment CONSTANT)
public:
    // Each value is written out, so a platform can be added without shifting the numbers that QML
    // code compares with.
    enum Platform {
        Unknown = 0,
        IOS = 1,
        Android = 2,
        Mac = 3,
        Windows = 4,
        Symbian = 5,
        Meego = 6,
        Linux = 7,
        BlackBerry = 8,
        WindowsPhone = 9,
        WindowsRT = 10,
        TvOS = 11,
        QNX = 12,
        EmbeddedLinux = 13,
        Wasm = 14
    };
    // Has to follow the enum's definition. It puts the names into the meta-object, so QML can
    // write System.Android even where the type is registered as uncreatable.
    Q_ENUM(Platform)

    enum ScreenOrientation {
        ScreenOrientationPortrait = 0,
        ScreenOrientationLandscape = 1,
        ScreenOrientationAuto = 2,
        ScreenOrientationSensorPortrait = 3,
        ScreenOrientationSensorLandscape = 4
    };
    Q_ENUM(ScreenOrientation)

    // Names of the active network configurations; replaceable so that tests can inject them.
    using NetworkConfigurationSource = std::function<QStringList()>;

    // The engine is not owned: a QPointer tracks it and turns null if the engine is destroyed
    // first. The usual parent rule applies to this object's own lifetime.
    explicit System(QQmlEngine *engine, QObject *parent = nullptr);
    // Has to be defined where GamePause is a complete type. std::unique_ptr cannot delete a class
    // that is only forward-declared, so a destructor defaulted in this header would not compile.
    ~System() override;

    Platform platform() const { return m_platform; }
    static bool debugBuild();
    static bool publishBuild();
    bool logOutputEnabled() const { return m_logOutputEnabled; }
    void setLogOutputEnabled(bool enabled);
    bool cocosRenderer() const { return m_cocosRenderer; }
    // Emits nothing, and the cocosRenderer property has no change signal. A QML binding that has
    // already read the flag keeps the old value, so set it before QML is loaded.
    void setCocosRendererEnabled(bool enabled) { m_cocosRenderer = enabled; }
    bool desktopPlatform() const { return m_desktopPlatform; }
    static QString osType();
    static QString osVersion();
    ScreenOrientation screenOrientation() const;
    // A fixed number; the graphics driver is not asked.
    int maxTextureSize() const { return 2048; }
    bool gamePaused() const { return m_gamePaused; }
    // Returns the stored state without querying the network, so the answer is as fresh as the last
    // update of m_isOnline.
    bool isOnline() const { return m_isOnline; }
    QString macAddress() const { return m_macAddress; }
    QString udid() const { return m_udid; }
    QString qtVersion() const;
    // Backs both orvixVersionNumber and zentoVersionNumber, so the two names cannot disagree.
    // orvixVersion() and versionRef() serve two property names each in the same way.
    static int versionNumber();
    static QString orvixVersion();
    static QString versionRef();
    static int buildId();
    static QString buildBranch();
    static QString buildDate();
    QString appIdentifier() const;
    int appVersionCode() const;
    QString appVersionName() const;
    // Hands out a copy, so changes that QML makes to the returned map do not reach m_environment.
    QVariantMap environment() const { return m_environment; }

    void setNetworkConfigurationSource(NetworkConfigurationSource source);

    // Game pause: everything that moves below the object, and the frame scheduler's clock.
    Q_INVOKABLE void pauseGameForObject(QObject *object);
    Q_INVOKABLE void resumeGameForObject(QObject *object);

    Q_INVOKABLE QPointF pointFFromString(const QString &source) const;
    Q_INVOKABLE void captureScreenshot(const QString &fileName, float x, float y, float width,
                                       float height);
    Q_INVOKABLE void recreateSprite(QObject *object);

    // The object and its descendants in pre-order, once for each listed class it inherits.
    static QList<QObject *> getAllChildrenInheritingType(const QStringList &classNames,
                                                         QObject *object);
    static bool objectInheritsClassName(const char *className, const QObject *object);

public Q_SLOTS:
    // Being a static slot, it can be called from C++ without an instance and from QML through the
    // object. ZentoApplication reads "title", "identifier" and "versionname" through it.
    static QVariant getConfigValue(const QString &configPath);
    // Reads the configuration from this file instead of the "qml/config.json" that the file
    // resolver finds (which looks into the working folder first); an empty path goes back to
    // that one. The next lookup reads the file again, and so do the constants taken from it
    // (screenOrientation, appIdentifier, appVersionCode, appVersionName) at their next read.
    static void setConfigurationFile(const QString &path);
    static QVariantMap parse(const QString &stringData);
    // The parameter type is spelled with its class name because the meta-object compiler records
    // the text as written, and QML resolves the enum argument from that text.
    bool isPlatform(System::Platform platform) const { return m_platform == platform; }
    void quit();

    QString stringify(const QVariant &data, const QStringList &includes = QStringList(),
                      QObject *sourceObject = nullptr);
    QString stringifyWithBasePath(const QVariant &data, const QStringList &includes = QStringList(),
                                  const QString &basePath = QString());
    QString stringifyObject(QObject *data, const QStringList &includedProperties = QStringList());
    QVariantMap jsonMapWithPropertiesResolved(const QVariant &data, const QStringList &includes,
                                              QObject *sourceObject = nullptr);
    QVariantMap jsonMapForObjectWithPropertiesResolved(const QVariant &data,
                                                       const QStringList &includes,
                                                       QObject *sourceObject = nullptr);
    QString typeOf(const QVariant &variant) const;

Q_SIGNALS:
    void logOutputEnabledChanged();
    void gamePausedChanged();
    void isOnlineChanged(bool isOnline);

private Q_SLOTS:
    void networkUpdateCompleted();
    void networkOnlineChanged(bool isOnline);
    bool currentOnlineState();
    void isOnlineTimerTriggered();
    QVariant qobject2qvariant(const QObject *object, const QStringList &includedProperties);

private:
    void readConfiguration() const;
    void updateConfiguration() const;
    void readEnvironment();
    void readMacAddress();
    QStringList activeNetworkConfigurationNames() const;

    QPointer<QQmlEngine> m_engine;
    // The platform and the desktop flag are separate members that isPlatform() and
    // desktopPlatform() read independently. Code that sets one has to set the other to match; the
    // defaults describe a Linux desktop.
    Platform m_platform = Linux;
    bool m_desktopPlatform = true;
    bool m_logOutputEnabled = true;
    bool m_cocosRenderer = false;
    bool m_isOnline = false;
    bool m_gamePaused = false;
    // Mutable, like the configuration values below it, because readConfiguration() and
    // updateConfiguration() are const.
    mutable quint64 m_configurationGeneration = 0;
    mutable ScreenOrientation m_screenOrientation = ScreenOrientationAuto;
    mutable QString m_appIdentifier;
    mutable int m_appVersionCode = -1;
    mutable QString m_appVersionName;
    QString m_macAddress;
    QString m_udid;
    mutable QString m_qtVersion;
    QVariantMap m_environment;
    QTimer *m_onlineTimer = nullptr;
    QNetworkConfigurationManager *m_networkConfigurationManager = nullptr;
    NetworkConfigurationSource m_networkConfigurationSource;
    // Declared last and therefore destroyed first, while the other members still exist.
    std::unique_ptr<GamePause> m_gamePause;
};

#endif // SYSTEM_H
