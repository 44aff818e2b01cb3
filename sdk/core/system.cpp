/*
 * Gives the application its view of the surroundings: configuration, build and system facts, JSON
 * text, pausing, log filtering and online state. The configuration is one process-wide table, read
 * at the first lookup; each object copies some values from it and renews them when a generation
 * counter shows that another file was chosen. Network signals meet in networkUpdateCompleted(),
 * which reports a loss at once but leaves a return to the recheck timer. The online state itself
 * is worked out from the names of the active network configurations.
 */
#include "system.h"

#include "gamepause.h"
#include "json.h"
#include "orvixfileutils.h"

#include <QtCore/qdebug.h>
#include <QtCore/qlibraryinfo.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsettings.h>
#include <QtCore/qsysinfo.h>
#include <QtCore/qtimer.h>
#include <QtCore/qversionnumber.h>
#include <QtGui/qcolor.h>
#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkconfigmanager.h>
#include <QtNetwork/qnetworkinterface.h>
#include <QtQml/qjsengine.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlengine.h>

#include <cstdio>
#include <cstdlib>

#ifndef ZENTO_BUILD_PLATFORM
// Used when the build names no platform. Values other than "eglfs" and "linuxfb" make the
// constructor report a desktop.
#define ZENTO_BUILD_PLATFORM "xcb"
#endif

namespace {
// versionNumber() and orvixVersion() both parse this text, so it has to stay a dotted number.
const char VersionText[] = "3.11.0";
const char VersionRef[] = "7ea5efdc9";
const int BuildId = 4114;
const char BuildBranch[] = "zento3";
const char BuildDate[] = "2023-10-09.12:11:11.+0200";
const int OnlineRecheckInterval = 1000;

// The process-wide configuration table, filled at the first lookup.
QVariantMap &configurationTable()
{
    // A static inside a function is built at its first use, so the table is ready even if a global
    // object asks for it during start-up.
    static QVariantMap table;
    return table;
}

// A fixed configuration file instead of the resolved "qml/config.json".
QString &configurationFileOverride()
{
    // An empty path means that no other file was chosen.
    static QString path;
    return path;
}

// Counts the changes of the configuration file, so that each System object knows when the values
// it took from the configuration are out of date.
quint64 &configurationGeneration()
{
    static quint64 generation = 0;
    return generation;
}

// Qt leaves file and function null in builds without message context, and printf must not get a
// null for "%s".
const char *orEmpty(const char *text)
{
    return text ? text : "";
}

// Used while log output is off: debug and info output is dropped, the rest goes to stderr.
void quietMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const char *prefix = nullptr;
    switch (type) {
    case QtDebugMsg:
    case QtInfoMsg:
        return;
    case QtWarningMsg:
        prefix = "Warning";
        break;
    case QtCriticalMsg:
        prefix = "Critical";
        break;
    case QtFatalMsg:
        prefix = "Fatal";
        break;
    }
    const QByteArray text = message.toLocal8Bit();
    std::fprintf(stderr, "%s: %s (%s:%u, %s)\n", prefix, text.constData(), orEmpty(context.file),
                 unsigned(context.line), orEmpty(context.function));
    if (type == QtFatalMsg)
        std::abort();
}

// A JavaScript value object handed over from QML becomes its plain variant form.
QVariant plainVariant(const QVariant &value)
{
    if (value.userType() == qMetaTypeId<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

QString textUpToFirstZero(const QByteArray &bytes)
{
    // The second argument keeps the search for the zero byte inside the array. "ab\0cd" gives
    // "ab".
    return QString::fromUtf8(bytes.constData(), int(qstrnlen(bytes.constData(), bytes.size())));
}

// Walks the object tree depth first, a parent before its children. An object that matches several
// of the names is added once for each of them, so the result can hold duplicates.
void collectInheriting(const QList<QByteArray> &classNames, QObject *object,
                       QList<QObject *> &result)
{
    for (const QByteArray &className : classNames) {
        if (System::objectInheritsClassName(className.constData(), object))
            result << object;
    }
    const QObjectList children = object->children();
    for (QObject *child : children)
        collectInheriting(classNames, child, result);
}

// A polynomial hash in 32 bits, where overflow wraps around: "AB" gives 65 * 31 + 66 = 2081. An
// empty address gives "0".
QString udidForMacAddress(const QString &macAddress)
{
    quint32 hash = 0;
    for (const QChar c : macAddress)
        hash = 31 * hash + c.unicode();
    return QString::number(hash);
}
} // namespace

System::System(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
    , m_engine(engine)
    , m_onlineTimer(new QTimer(this))
    , m_gamePause(std::make_unique<GamePause>())
{
    // The choice rests on the platform named at build time, not on the one the program was started
    // with.
    const QLatin1String displayPlatform(ZENTO_BUILD_PLATFORM);
    if (displayPlatform == QLatin1String("eglfs") || displayPlatform == QLatin1String("linuxfb")) {
        m_platform = EmbeddedLinux;
        m_desktopPlatform = false;
    } else {
        m_platform = Linux;
        m_desktopPlatform = true;
    }

    readEnvironment();

    readConfiguration();

    // The message handler belongs to the whole process, so each new System object sets it again:
    // stage "publish" turns debug and info output off.
    setLogOutputEnabled(!publishBuild());

    readMacAddress();

    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    m_networkConfigurationManager = new QNetworkConfigurationManager(this);
    // The first state is stored before the signals are connected and without emitting
    // isOnlineChanged. The timer does not run yet; a later change starts it.
    m_isOnline = currentOnlineState();
    connect(m_networkConfigurationManager, &QNetworkConfigurationManager::onlineStateChanged, this,
            &System::networkOnlineChanged);
    connect(m_networkConfigurationManager, &QNetworkConfigurationManager::updateCompleted, this,
            &System::networkUpdateCompleted);
    QT_WARNING_POP

    m_onlineTimer->setInterval(OnlineRecheckInterval);
    connect(m_onlineTimer, &QTimer::timeout, this, &System::isOnlineTimerTriggered);
}

System::~System() = default;

// The values taken from the configuration: read at construction, and again at the first read
// after another configuration file was chosen (as the live client does for each project).
void System::readConfiguration() const
{
    // Marks the copies taken below as current. Without it updateConfiguration() would read
    // everything again at each getter call.
    m_configurationGeneration = configurationGeneration();
    // The comparison is case-sensitive: a missing value, or an unknown one such as "Landscape",
    // ends as ScreenOrientationAuto.
    const QString orientation = getConfigValue(QStringLiteral("orientation")).toString();
    if (orientation == QLatin1String("landscape"))
        m_screenOrientation = ScreenOrientationLandscape;
    else if (orientation == QLatin1String("portrait"))
        m_screenOrientation = ScreenOrientationPortrait;
    else if (orientation == QLatin1String("sensorLandscape"))
        m_screenOrientation = ScreenOrientationSensorLandscape;
    else if (orientation == QLatin1String("sensorPortrait"))
        m_screenOrientation = ScreenOrientationSensorPortrait;
    else
        m_screenOrientation = ScreenOrientationAuto;

    m_appIdentifier = getConfigValue(QStringLiteral("identifier")).toString();
    const QVariant versionCode = getConfigValue(QStringLiteral("versioncode"));
    // -1 stands for a missing version code. One that is present but not a number gives 0 from
    // toInt().
    m_appVersionCode = versionCode.isValid() ? versionCode.toInt() : -1;
    const QVariant versionName = getConfigValue(QStringLiteral("versionname"));
    m_appVersionName = versionName.isValid() ? versionName.toString() : QString();
}

void System::updateConfiguration() const
{
    // The getters for the copied values call this first, so a newly chosen file shows at the next
    // read; no signal announces it.
    if (m_configurationGeneration != configurationGeneration())
        readConfiguration();
}

System::ScreenOrientation System::screenOrientation() const
{
    updateConfiguration();
    return m_screenOrientation;
}

QString System::appIdentifier() const
{
    updateConfiguration();
    return m_appIdentifier;
}

int System::appVersionCode() const
{
    updateConfiguration();
    return m_appVersionCode;
}

QString System::appVersionName() const
{
    updateConfiguration();
    return m_appVersionName;
}

void System::pauseGameForObject(QObject *object)
{
    m_gamePause->pause(object);
    // The flag holds what the last pause or resume call did, not a count of paused objects. The
    // signal goes out at each call, even when the flag keeps its value.
    m_gamePaused = true;
    emit gamePausedChanged();
}

void System::resumeGameForObject(QObject *object)
{
    m_gamePause->resume(object);
    m_gamePaused = false;
    emit gamePausedChanged();
}

bool System::objectInheritsClassName(const char *className, const QObject *object)
{
    // qt_metacast() compares the name with each class up the inheritance chain and returns null
    // when none matches. It is not a const method, hence the cast; the object is not changed.
    return object && const_cast<QObject *>(object)->qt_metacast(className);
}

QList<QObject *> System::getAllChildrenInheritingType(const QStringList &classNames,
                                                      QObject *object)
{
    QList<QObject *> result;
    if (!object)
        return result;
    QList<QByteArray> names;
    for (const QString &name : classNames)
        names << name.toLatin1();
    // The search starts with the given object itself, so the result may contain it.
    collectInheriting(names, object, result);
    return result;
}

QString System::stringify(const QVariant &data, const QStringList &includes, QObject *sourceObject)
{
    return stringifyWithBasePath(data, includes, OrvixFileUtils::getBasePath(sourceObject));
}

QString System::stringifyWithBasePath(const QVariant &data, const QStringList &includes,
                                      const QString &basePath)
{
    const QVariant value = plainVariant(data);
    bool ok = true;
    // Without includes the value is serialized as a whole. With them the object is put together
    // key by key in the order of the list, so includes b and a give { "b" : ..., "a" : ... }
    // although a QVariantMap sorts its keys.
    if (includes.isEmpty()) {
        const QByteArray text = QtJson::Json::serialize(value, ok, basePath);
        if (!ok)
            qWarning() << "Zento [ERROR]: serializeData can't load" << value.toString();
        return textUpToFirstZero(text);
    }

    // A value that does not convert to a map becomes an empty one. Keys that are not in the map
    // are still written, with the text the serializer gives for an invalid value.
    const QVariantMap map = value.toMap();
    QByteArray text("{");
    for (int i = 0; i < includes.size(); ++i) {
        const QString &key = includes.at(i);
        if (i > 0)
            text += ',';
        // The key is written as a JSON string, so quotes and backslashes in it are escaped.
        text += ' ' + QtJson::Json::serialize(QVariant(key)) + " : ";
        const QVariant entry = map.value(key);
        text += QtJson::Json::serialize(entry, ok, basePath);
        if (!ok)
            qWarning() << "Zento [ERROR]: SerializeData can't load" << entry.toString();
    }
    text += " }";
    return textUpToFirstZero(text);
}

QString System::stringifyObject(QObject *data, const QStringList &includedProperties)
{
    // The list works twice: first it limits which properties are read, so the other getters do not
    // run, then it sets the order of the keys in the text. The object also supplies the base path.
    return stringify(qobject2qvariant(data, includedProperties), includedProperties, data);
}

QVariant System::qobject2qvariant(const QObject *object, const QStringList &includedProperties)
{
    if (!object)
        return QVariant();
    QVariantMap map;
    // The meta-object lists declared properties with the inherited ones, so "objectName" is among
    // them; properties added at run time are not. An empty list selects all readable ones.
    const QMetaObject *metaObject = object->metaObject();
    for (int i = 0; i < metaObject->propertyCount(); ++i) {
        const QMetaProperty property = metaObject->property(i);
        const QString name = QString::fromLatin1(property.name());
        if (!includedProperties.isEmpty() && !includedProperties.contains(name))
            continue;
        if (!property.isReadable())
            continue;
        map.insert(name, property.read(object));
    }
    return map;
}

QVariantMap System::jsonMapWithPropertiesResolved(const QVariant &data, const QStringList &includes,
                                                  QObject *sourceObject)
{
    Q_UNUSED(data)
    Q_UNUSED(includes)
    Q_UNUSED(sourceObject)
    return QVariantMap();
}

QVariantMap System::jsonMapForObjectWithPropertiesResolved(const QVariant &data,
                                                           const QStringList &includes,
                                                           QObject *sourceObject)
{
    Q_UNUSED(data)
    Q_UNUSED(includes)
    Q_UNUSED(sourceObject)
    return QVariantMap();
}

QString System::typeOf(const QVariant &variant) const
{
    const QVariant value = plainVariant(variant);
    if (!value.isValid())
        return QStringLiteral("null");
    // Exact types come before the conversion tests below, because several of them convert as well:
    // a double or a bool can become a long long and would be reported as "number".
    switch (value.userType()) {
    case QMetaType::QVariantList:
        return QStringLiteral("list");
    case QMetaType::QStringList:
        return QStringLiteral("stringlist");
    case QMetaType::QVariantHash:
        return QStringLiteral("hash");
    case QMetaType::QVariantMap:
        return QStringLiteral("map");
    case QMetaType::QString:
        return QStringLiteral("string");
    case QMetaType::QByteArray:
        return QStringLiteral("bytearray");
    case QMetaType::Double:
        return QStringLiteral("double");
    case QMetaType::Bool:
        return QStringLiteral("boolean");
    case QMetaType::ULongLong:
        return QStringLiteral("number");
    case QMetaType::QPointF:
        return QStringLiteral("point");
    case QMetaType::QColor:
        return QStringLiteral("color");
    case QMetaType::QUrl:
        return QStringLiteral("url");
    default:
        break;
    }
    // Types without a case above end here: an int becomes "number". A type that converts to
    // neither a number nor a string is reported as "null", like an invalid value.
    if (value.canConvert(QMetaType::LongLong) || value.canConvert(QMetaType::Long))
        return QStringLiteral("number");
    if (value.canConvert(QMetaType::QString))
        return QStringLiteral("string");
    return QStringLiteral("null");
}

QPointF System::pointFFromString(const QString &source) const
{
    // Splits at the first comma: "3,4.5" gives (3, 4.5). Without a comma the one number serves for
    // both, so "2" gives (2, 2). If either part is not a number, as in "a,2", the result is (0,
    // 0).
    const int comma = source.indexOf(QLatin1Char(','));
    const QString xText = comma < 0 ? source : source.left(comma);
    const QString yText = comma < 0 ? source : source.mid(comma + 1);
    bool xOk = false;
    bool yOk = false;
    const double x = xText.toDouble(&xOk);
    const double y = yText.toDouble(&yOk);
    return xOk && yOk ? QPointF(x, y) : QPointF(0, 0);
}

void System::captureScreenshot(const QString &fileName, float x, float y, float width, float height)
{
    Q_UNUSED(fileName)
    Q_UNUSED(x)
    Q_UNUSED(y)
    Q_UNUSED(width)
    Q_UNUSED(height)
    qWarning().noquote()
            << "Zento [ERROR]: System::captureScreenshot() is not supported in Zento 3.0 yet";
}

void System::recreateSprite(QObject *object)
{
    // The method is looked up by its signature first, so a null object or one without the method
    // ends in the warning below instead of a failed call.
    if (object && object->metaObject()->indexOfMethod("createEngine()") >= 0) {
        QMetaObject::invokeMethod(object, "createEngine");
        return;
    }
    qWarning() << "Zento [WARNING]: The object" << object << "does not have a createEngine() slot";
}

bool System::debugBuild()
{
    return QLibraryInfo::isDebugBuild();
}

bool System::publishBuild()
{
    // Another stage, or none at all, counts as not published and leaves the full log output on.
    return getConfigValue(QStringLiteral("stage")).toString() == QLatin1String("publish");
}

void System::setLogOutputEnabled(bool enabled)
{
    // Null brings back Qt's own handler. The handler is installed even when the flag does not
    // change, because it is shared by the process and another System object may have set a
    // different one.
    qInstallMessageHandler(enabled ? nullptr : quietMessageHandler);
    if (m_logOutputEnabled == enabled)
        return;
    m_logOutputEnabled = enabled;
    emit logOutputEnabledChanged();
}

QString System::osType()
{
    return QSysInfo::productType();
}

QString System::osVersion()
{
    return QSysInfo::productVersion();
}

QString System::qtVersion() const
{
    if (m_qtVersion.isEmpty())
        m_qtVersion = QString::fromLatin1(qVersion());
    return m_qtVersion;
}

int System::versionNumber()
{
    const QVersionNumber version = QVersionNumber::fromString(QLatin1String(VersionText));
    // The parts are joined as digits: "3.11.0" gives 3110. They are not padded, so "4.0.0" would
    // give the smaller number 400.
    return (QString::number(version.majorVersion()) + QString::number(version.minorVersion())
            + QString::number(version.microVersion()))
            .toInt();
}

QString System::orvixVersion()
{
    return QVersionNumber::fromString(QLatin1String(VersionText)).toString();
}

QString System::versionRef()
{
    return QLatin1String(VersionRef);
}

int System::buildId()
{
    return BuildId;
}

QString System::buildBranch()
{
    return QLatin1String(BuildBranch);
}

QString System::buildDate()
{
    return QLatin1String(BuildDate);
}

void System::setNetworkConfigurationSource(NetworkConfigurationSource source)
{
    // A source set here answers in place of the network manager from the next check on; an empty
    // function goes back to the manager.
    m_networkConfigurationSource = std::move(source);
}

void System::setConfigurationFile(const QString &path)
{
    configurationFileOverride() = path;
    // Clearing the table makes the next getConfigValue() read the new file, and the higher
    // generation makes each System object renew its copies. Both are needed: the static lookups
    // use the table, the getters their copies. An empty path returns to "qml/config.json".
    configurationTable().clear();
    ++configurationGeneration();
}

QVariant System::getConfigValue(const QString &configPath)
{
    QVariantMap &table = configurationTable();
    // An empty table means "not loaded yet".
    if (table.isEmpty()) {
        const QString file = configurationFileOverride().isEmpty()
                ? OrvixFileUtils::findFileOrDirectoryIncludingResources(
                        QStringLiteral("qml/config.json"))
                : configurationFileOverride();
        const QString text = OrvixFileUtils::readFile(file);
        if (!text.isEmpty())
            table = parse(text);
        else
            qWarning().noquote() << "Zento [WARNING]: Can't find config.json file";
    }
    // The whole text is one top-level key; it is not followed into nested objects.
    auto it = table.find(configPath);
    // A missing key is stored with an invalid value. This also leaves the table non-empty when no
    // file was found, so the search and its warning are not repeated until setConfigurationFile()
    // clears the table.
    if (it == table.end())
        it = table.insert(configPath, QVariant());
    return it.value();
}

QVariantMap System::parse(const QString &stringData)
{
    bool success = true;
    const QVariant result = QtJson::Json::parse(stringData, success);
    if (!success)
        qWarning() << "Zento [ERROR]: Can't parse stringData file (System)" << stringData;
    // A failed parse is logged but not reported to the caller. Text whose top level is not an
    // object gives an empty map.
    return result.toMap();
}

void System::quit()
{
    // The process ends without returning to the event loop; write pending settings first.
    QSettings().sync();
    // exit() runs the destructors of static objects but does not unwind the stack, so local
    // objects of the callers are not destroyed.
    std::exit(0);
}

void System::networkUpdateCompleted()
{
    const bool online = currentOnlineState();
    if (m_engine) {
        // Set at each update, whatever the state: a manager marked as not accessible refuses
        // requests without trying them.
        QT_WARNING_PUSH
        QT_WARNING_DISABLE_DEPRECATED
        m_engine->networkAccessManager()->setNetworkAccessible(QNetworkAccessManager::Accessible);
        QT_WARNING_POP
    }
    if (online == m_isOnline)
        return;
    // m_isOnline stays false until a timer tick finds the network still up, so a connection that
    // lasts less than the interval may never be reported. A loss is passed on without delay.
    if (online) {
        // Going online is confirmed by the recheck timer.
        m_onlineTimer->start();
    } else {
        m_onlineTimer->stop();
        m_isOnline = false;
        emit isOnlineChanged(false);
    }
}

void System::networkOnlineChanged(bool isOnline)
{
    // The value from the signal is not used: the state is worked out anew from the active
    // configurations, so both signals give the same answer.
    Q_UNUSED(isOnline)
    networkUpdateCompleted();
}

bool System::currentOnlineState()
{
    const QStringList names = activeNetworkConfigurationNames();
    if (names.isEmpty())
        return false;
    // Tunnel interfaces do not make the device online. Linux names its wired interfaces
    // "en..." ("enp3s0", "eno1"): those count.
    int usable = 0;
    // "utun0" with "eth0" leaves one usable name, which is online; "utun0" alone leaves none,
    // which is offline.
    for (const QString &name : names) {
        if (!name.startsWith(QLatin1String("utun")))
            ++usable;
    }
    return usable >= 1;
}

void System::isOnlineTimerTriggered()
{
    // The timer keeps ticking after the network has returned, until networkUpdateCompleted() stops
    // it, so this can report a loss as well as a return.
    const bool online = currentOnlineState();
    if (online == m_isOnline)
        return;
    m_isOnline = online;
    emit isOnlineChanged(online);
}

QStringList System::activeNetworkConfigurationNames() const
{
    if (m_networkConfigurationSource)
        return m_networkConfigurationSource();

    QStringList names;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    const auto configurations
            = m_networkConfigurationManager->allConfigurations(QNetworkConfiguration::Active);
    for (const QNetworkConfiguration &configuration : configurations)
        names << configuration.name();
    QT_WARNING_POP
    return names;
}

void System::readEnvironment()
{
    // With an engine each value goes through JSON.parse: "5" becomes a number and "true" a
    // boolean, while "/usr/bin" does not parse and stays text. Without an engine each value stays
    // text.
    QJSValue jsonParse;
    if (m_engine)
        jsonParse = m_engine->globalObject()
                            .property(QStringLiteral("JSON"))
                            .property(QStringLiteral("parse"));

    const QStringList variables = QProcess::systemEnvironment();
    for (const QString &variable : variables) {
        const int separator = variable.indexOf(QLatin1Char('='));
        // Skips entries without '=' or with nothing before it. The first '=' separates, so "A=b=c"
        // gives the name "A" and the value "b=c".
        if (separator <= 0)
            continue;
        const QString name = variable.left(separator);
        const QString value = variable.mid(separator + 1);
        if (jsonParse.isCallable()) {
            const QJSValue parsed = jsonParse.call({QJSValue(value)});
            if (!parsed.isError()) {
                m_environment.insert(name, parsed.toVariant());
                continue;
            }
        }
        m_environment.insert(name, value);
    }
}

void System::readMacAddress()
{
    const auto interfaces = QNetworkInterface::allInterfaces();
    // The first interface that is not loopback and has a hardware address wins, so the result
    // depends on the order in which the system lists them. When none qualifies, the address stays
    // empty and the id becomes "0".
    for (const QNetworkInterface &networkInterface : interfaces) {
        if (networkInterface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString hardwareAddress = networkInterface.hardwareAddress();
        if (!hardwareAddress.isEmpty()) {
            m_macAddress = hardwareAddress;
            break;
        }
    }
    m_udid = udidForMacAddress(m_macAddress);
}
