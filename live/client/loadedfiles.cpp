#include "loadedfiles.h"

#include <QtCore/qfileinfo.h>

namespace LoadedFiles {

bool isAppliedHot(const QString &document)
{
    return document.endsWith(QLatin1String(".qml"))
            || QFileInfo(document).fileName() == QLatin1String("qmldir");
}

QString fullReloadReason(const QStringList &documents)
{
    return QStringLiteral("%1 changed, which only a full reload reads again; reloading in full")
            .arg(documents.join(QLatin1String(", ")));
}

} // namespace LoadedFiles
