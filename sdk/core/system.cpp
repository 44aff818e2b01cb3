#include "system.h"

#include "orvixfileutils.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qlibraryinfo.h>
#include <QtCore/qsysinfo.h>

namespace {
QVariantMap &configuration()
{
    static QVariantMap config;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        QFile file(OrvixFileUtils::findFileOrDirectoryIncludingResources(
                QStringLiteral("qml/config.json")));
        if (file.open(QIODevice::ReadOnly))
            config = QJsonDocument::fromJson(file.readAll()).toVariant().toMap();
    }
    return config;
}
} // namespace

System::System(QQmlEngine *engine, QObject *parent)
    : QObject(parent)
{
    Q_UNUSED(engine)
    configuration();
}

QVariant System::getConfigValue(const QString &key)
{
    return configuration().value(key);
}

QString System::appIdentifier() const
{
    return getConfigValue(QStringLiteral("identifier")).toString();
}

QString System::udid() const
{
    return QString::fromLatin1(
            QCryptographicHash::hash(QSysInfo::machineUniqueId(), QCryptographicHash::Sha1)
                    .toHex());
}

QString System::orvixVersion()
{
    return QStringLiteral("3.11.0");
}

bool System::publishBuild()
{
    return getConfigValue(QStringLiteral("stage")).toString() == QLatin1String("publish");
}

bool System::debugBuild()
{
    return QLibraryInfo::isDebugBuild();
}
