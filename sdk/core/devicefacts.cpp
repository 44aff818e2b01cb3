/*
 * Builds short texts about the system, network hardware, screen and language from what Qt reports
 * at the time of the call. The only state kept is the device number, which stays the same for the
 * rest of the process once an interface has supplied it.
 */
#include "devicefacts.h"

#include <QtCore/qlocale.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qsysinfo.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtNetwork/qnetworkinterface.h>

namespace {
// Qt's string hash with seed 0: h = 31 * h + c over the UTF-16 code units.
quint32 stringHash(const QString &text)
{
    // "AB" gives 31 * 65 + 66 = 2081. Longer texts wrap modulo 2^32, which is well defined for an
    // unsigned type.
    quint32 hash = 0;
    for (const QChar c : text)
        hash = 31 * hash + c.unicode();
    return hash;
}
} // namespace

namespace DeviceFacts {

QString userAgent()
{
    return QStringLiteral("Mozilla/5.0 (%1 %2; Linux %3)")
            .arg(QSysInfo::productType(), QSysInfo::productVersion(), QSysInfo::kernelVersion());
}

QString deviceUuid()
{
    static QString uuid;
    // Only a found number ends the search for good; without a usable interface the text stays
    // empty and the next call looks again.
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

QString screenResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    const QSize size = screen->size();
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString screenColors()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QString();
    return QStringLiteral("%1-bits").arg(screen->depth());
}

QString userLanguage()
{
    const QStringList languages = QLocale::system().uiLanguages();
    if (languages.isEmpty())
        return QString();
    // "en-US" gives "en".
    return languages.first().left(2);
}

} // namespace DeviceFacts
