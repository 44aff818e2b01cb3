#include "platformutils.h"

#include "system.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qlocale.h>
#include <QtCore/qmutex.h>
#include <QtCore/qsysinfo.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtNetwork/qnetworkinterface.h>

QAtomicPointer<PlatformUtils> PlatformUtils::m_Instance;
QString PlatformUtils::m_deviceUuid;

namespace {
QString configText(const char *key)
{
    const QVariant value = System::getConfigValue(QLatin1String(key));
    // JSON numbers arrive as doubles; whole numbers are written without a fraction.
    if (value.userType() == QMetaType::Double) {
        const double number = value.toDouble();
        const qint64 whole = qint64(number);
        if (double(whole) == number)
            return QString::number(whole);
    }
    return value.toString();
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

PlatformUtils *PlatformUtils::instance()
{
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
    return QStringLiteral("Mozilla/5.0 (%1 %2; Linux %3)")
            .arg(QSysInfo::productType(), QSysInfo::productVersion(), QSysInfo::kernelVersion());
}

QString PlatformUtils::deviceUuid() const
{
    if (!m_deviceUuid.isEmpty())
        return m_deviceUuid;
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface &networkInterface : interfaces) {
        if (networkInterface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QString address = networkInterface.hardwareAddress();
        if (address.isEmpty())
            continue;
        m_deviceUuid = QString::number(stringHash(address));
        break;
    }
    return m_deviceUuid;
}

QString PlatformUtils::screenResolution() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    const QSize size = screen->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString PlatformUtils::screenColors() const
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    return QStringLiteral("%1-bits").arg(screen->depth());
}

QString PlatformUtils::userLanguage() const
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty())
        return QString();
    return languages.first().left(2);
}
