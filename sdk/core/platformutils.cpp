/*
 * Hands out application and device facts as strings through one shared instance, created at the
 * first request. Identifier and version come from the configuration by way of System, the device
 * facts from DeviceFacts, the title from the Qt application object. No copies are kept, so each
 * call asks its source again.
 */
#include "platformutils.h"

#include "devicefacts.h"
#include "system.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qmutex.h>

QAtomicPointer<PlatformUtils> PlatformUtils::m_Instance;

namespace {
QString configText(const char *key)
{
    const QVariant value = System::getConfigValue(QLatin1String(key));
    // JSON numbers arrive as doubles; whole numbers are written without a fraction.
    if (value.userType() == QMetaType::Double) {
        // 42.0 survives the round trip through qint64 and becomes "42"; 1.5 does not and is left
        // to toString().
        const double number = value.toDouble();
        const qint64 whole = qint64(number);
        if (double(whole) == number)
            return QString::number(whole);
    }
    return value.toString();
}
} // namespace

PlatformUtils *PlatformUtils::instance()
{
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished object. The second load, under the mutex, keeps two threads from both
    // creating one.
    PlatformUtils *utils = m_Instance.loadAcquire();
    if (utils)
        return utils;
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    utils = m_Instance.loadAcquire();
    if (!utils) {
        utils = new PlatformUtils;
        m_Instance.storeRelease(utils);
    }
    return utils;
}

QString PlatformUtils::appId() const
{
    return configText("identifier");
}

QString PlatformUtils::appTitle() const
{
    return QCoreApplication::applicationName();
}

QString PlatformUtils::appVersionCode() const
{
    return configText("versioncode");
}

QString PlatformUtils::appVersionName() const
{
    return configText("versionname");
}

QString PlatformUtils::platform() const
{
    return QStringLiteral("linux");
}

QString PlatformUtils::userAgent() const
{
    return DeviceFacts::userAgent();
}

QString PlatformUtils::deviceUuid() const
{
    return DeviceFacts::deviceUuid();
}

QString PlatformUtils::screenResolution() const
{
    return DeviceFacts::screenResolution();
}

QString PlatformUtils::screenColors() const
{
    return DeviceFacts::screenColors();
}

QString PlatformUtils::userLanguage() const
{
    return DeviceFacts::userLanguage();
}
