/*
 * Answers questions about the application, system and device by asking QCoreApplication, QSysInfo
 * and DeviceFacts anew on each call, so nothing is cached here. One shared object, created on
 * first use, serves callers in any thread. The platform strings are built by static overloads that
 * take their inputs as arguments, and the free functions at the end are shortcuts through the
 * shared object.
 */
#include "rtplatformutils.h"

#include <devicefacts.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qmutex.h>
#include <QtCore/qsysinfo.h>

QAtomicPointer<RTPlatformUtils> RTPlatformUtils::m_Instance;

namespace {
bool isI386(const QString &cpuArchitecture)
{
    return cpuArchitecture.contains(QLatin1String("i386"));
}
} // namespace

RTPlatformUtils *RTPlatformUtils::instance()
{
    // The usual path takes no lock. The acquire pairs with the release below, so a thread that
    // sees the pointer also sees the finished object.
    RTPlatformUtils *utils = m_Instance.loadAcquire();
    if (utils)
        return utils;
    static QMutex mutex;
    QMutexLocker locker(&mutex);
    // Checked again under the lock: another thread may have created the object while this one
    // waited.
    utils = m_Instance.loadAcquire();
    if (!utils) {
        utils = new RTPlatformUtils;
        m_Instance.storeRelease(utils);
    }
    return utils;
}

QString RTPlatformUtils::appId() const
{
    return QCoreApplication::organizationDomain();
}

QString RTPlatformUtils::appTitle() const
{
    return QCoreApplication::applicationName();
}

QString RTPlatformUtils::appVersionCode() const
{
    // The same value as appVersionName(); Qt holds a single version string.
    return QCoreApplication::applicationVersion();
}

QString RTPlatformUtils::appVersionName() const
{
    return QCoreApplication::applicationVersion();
}

QString RTPlatformUtils::platform() const
{
    // On Linux this is the distribution's name, such as "ubuntu", rather than "linux".
    return QSysInfo::productType();
}

QString RTPlatformUtils::userAgent() const
{
    return DeviceFacts::userAgent();
}

QString RTPlatformUtils::deviceUuid() const
{
    return DeviceFacts::deviceUuid();
}

QString RTPlatformUtils::screenResolution() const
{
    return DeviceFacts::screenResolution();
}

QString RTPlatformUtils::screenColors() const
{
    return DeviceFacts::screenColors();
}

QString RTPlatformUtils::userLanguage() const
{
    return DeviceFacts::userLanguage();
}

QString RTPlatformUtils::platformPrettyString() const
{
    return platformPrettyString(QSysInfo::productType(), QSysInfo::productVersion(),
                                QSysInfo::currentCpuArchitecture());
}

QString RTPlatformUtils::getSimplePlatform() const
{
    return simplePlatform(QSysInfo::currentCpuArchitecture());
}

QString RTPlatformUtils::platformPrettyString(const QString &productType,
                                              const QString &productVersion,
                                              const QString &cpuArchitecture)
{
    // An undetermined system is named Linux: "unknown", "12" and "x86_64" give "Linux 12 64".
    const QString name
            = productType == QLatin1String("unknown") ? QStringLiteral("Linux") : productType;
    const QLatin1String bits(isI386(cpuArchitecture) ? "32" : "64");
    return name + QLatin1Char(' ') + productVersion + QLatin1Char(' ') + bits;
}

// Only "i386" counts as 32-bit; a 32-bit ARM board reports "Linux 64".
QString RTPlatformUtils::simplePlatform(const QString &cpuArchitecture)
{
    return isI386(cpuArchitecture) ? QStringLiteral("Linux 32") : QStringLiteral("Linux 64");
}

QString getBundleIdentifier()
{
    return RTPlatformUtils::instance()->appId();
}

QString getPlatform()
{
    return RTPlatformUtils::instance()->platform();
}
