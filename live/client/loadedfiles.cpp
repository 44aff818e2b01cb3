/*
 * Tells from paths and file contents whether a saved or added file calls for loading the project
 * again, and words the reason. A listing that isAppliedHot accepts can still gain a singleton,
 * which newSingletons finds by comparing two contents of it. documentNaming searches the project
 * folder on disk, and its result is the namer that addedFileReason puts in its text. Nothing is
 * kept between calls.
 */
#include "loadedfiles.h"

#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>

#include <engine/qmlengineaccess.h>

namespace LoadedFiles {

bool isAppliedHot(const QString &document)
{
    // The suffix is compared with case, and a listing must match by its whole file name:
    // "ui/qmldir" passes, "ui/qmldir.bak" does not.
    return document.endsWith(QLatin1String(".qml"))
            || QFileInfo(document).fileName() == QLatin1String("qmldir");
}

QString fullReloadReason(const QStringList &documents)
{
    return QStringLiteral("%1 changed; reloading in full so that the project reads the new content")
            .arg(documents.join(QLatin1String(", ")));
}

QString documentNaming(const QString &projectFolder, const QString &document)
{
    if (projectFolder.isEmpty())
        return QString();
    // The folder is dropped and the bytes are matched anywhere: "img/a.png" is sought as "a.png",
    // which "data.png" also contains.
    const QByteArray name = QFileInfo(document).fileName().toUtf8();
    const QDir folder(projectFolder);
    QDirIterator it(projectFolder,
                    {QStringLiteral("*.qml"), QStringLiteral("*.js"), QStringLiteral("*.mjs"),
                     QStringLiteral("*.json"), QStringLiteral("qmldir")},
                    QDir::Files, QDirIterator::Subdirectories);
    QStringList namers;
    while (it.hasNext()) {
        QFile file(it.next());
        const QString relative = folder.relativeFilePath(file.fileName());
        // A file that names itself does not count, and one that cannot be opened is passed over.
        if (relative != document && file.open(QIODevice::ReadOnly) && file.readAll().contains(name))
            namers << relative;
    }
    // The same document whichever order the folder lists its files in.
    namers.sort();
    // value(0) gives an empty string when nothing matched, where first() would need a non-empty
    // list.
    return namers.value(0);
}

QString addedFileReason(const QString &document, const QString &namer)
{
    return QStringLiteral("%1 was added, and %2 names it; reloading in full so that the project "
                          "reads it")
            .arg(document, namer);
}

namespace {
QStringList singletonsOf(const QByteArray &listing)
{
    QStringList names;
    if (listing.isEmpty())
        return names;
    // Up to the first NUL, as the store reads it.
    const int end = listing.indexOf('\0');
    const QList<QmlEngineAccess::QmlDirType> types = QmlEngineAccess::qmlDirTypes(
            QString::fromUtf8(end < 0 ? listing : listing.left(end)));
    for (const QmlEngineAccess::QmlDirType &type : types) {
        // A type listed more than once, as for several versions, yields its name once.
        if (type.singleton && !names.contains(type.typeName))
            names << type.typeName;
    }
    return names;
}
} // namespace

QStringList newSingletons(const QByteArray &before, const QByteArray &after)
{
    // Only names are compared, so an empty earlier listing makes every singleton new, and a
    // removed one goes unreported.
    const QStringList old = singletonsOf(before);
    QStringList added;
    for (const QString &name : singletonsOf(after)) {
        if (!old.contains(name))
            added << name;
    }
    added.sort();
    return added;
}

QString newSingletonReason(const QString &listing, const QStringList &singletons)
{
    // One arg call fills all four places together, so a "%3" inside a path stays as it is.
    return QStringLiteral("%1 declares the new singleton%2 %3, which the running app was made "
                          "without; reloading in full so that the app has %4")
            .arg(listing, singletons.size() > 1 ? QStringLiteral("s") : QString(),
                 singletons.join(QLatin1String(", ")),
                 singletons.size() > 1 ? QStringLiteral("them") : QStringLiteral("it"));
}

} // namespace LoadedFiles
