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
    return QStringLiteral("%1 changed; reloading in full so that the project reads the new content")
            .arg(documents.join(QLatin1String(", ")));
}

} // namespace LoadedFiles
