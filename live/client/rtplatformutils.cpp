#include "rtplatformutils.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qlocale.h>
#include <QtCore/qmutex.h>
#include <QtCore/qsysinfo.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtNetwork/qnetworkinterface.h>

QAtomicPointer<RTPlatformUtils> RTPlatformUtils::m_Instance;
QString RTPlatformUtils::uuid;

namespace {
bool isI386(const QString &cpuArchitecture)
{
    return cpuArchitecture.contains(QLatin1String("i386"));
}

// Qt's string hash with seed 0: h = 31 * h + c over the UTF-16 code units.
quint32 stringHash(const QString &text)
{
    quint32 hash = 0;
    for (const QChar c : text)
        hash = 31 * hash + c.unicode();
    return hash;
}
} // namespace

RTPlatformUtils *RTPlatformUtils::instance()
{
    RTPlatformUtils *utils = m_Instance.loadAcquire();
    if (utils)
        return utils;
    static QMutex mutex;
    QMutexLocker locker(&mutex);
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
    return QCoreApplication::applicationVersion();
}

QString RTPlatformUtils::appVersionName() const
{
    return QCoreApplication::applicationVersion();
}

QString RTPlatformUtils::platform() const
{
    return QSysInfo::productType();
}

QString RTPlatformUtils::userAgent() const
{
    return QStringLiteral("Mozilla/5.0 (%1 %2; Linux %3)")
            .arg(QSysInfo::productType(), QSysInfo::productVersion(), QSysInfo::kernelVersion());
}

QString RTPlatformUtils::deviceUuid() const
{
    if (!uuid.isEmpty())
        return uuid;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        if (networkInterface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = networkInterface.hardwareAddress();
        if (address.isEmpty())
            continue;
        uuid = QString::number(stringHash(address));
        break;
    }
    return uuid;
}

QString RTPlatformUtils::screenResolution() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    const QSize size = screen->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString RTPlatformUtils::screenColors() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    return QStringLiteral("%1-bits").arg(screen->depth());
}

QString RTPlatformUtils::userLanguage() const
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty())
        return QString();
    return languages.first().left(2);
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
