/*
 * Derives a project's name and main QML file from file names and plain text searches, without
 * parsing QML. The main file is looked for under qml/ first and then in the whole folder; both
 * passes share one fallback, used when no candidate contains a window marker.
 */
#include "projectscanner.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qfile.h>

namespace {
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "ERROR: can't open file: " + path;
        return QString();
    }
    QByteArray bytes = file.readAll();
    // Only the text before the first NUL byte counts.
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

bool declaresWindowRoot(const QString &text)
{
    static const char *const markers[]
            = {"App {", "App{", "App\n", "GameWindow", "Window", "ApplicationWindow"};
    for (const char *marker : markers) {
        if (text.contains(QLatin1String(marker)))
            return true;
    }
    return false;
}

// One pass over a folder; true when a candidate was accepted.
bool searchFolder(const QString &folder, const QString &projectRoot,
                  ProjectScanner::MainFile *result, QString *fallback)
{
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Compares the end of the name without regard to case, so Main.qml and GameMain.qml are
        // both candidates.
        if (!it.fileName().endsWith(QLatin1String("main.qml"), Qt::CaseInsensitive))
            continue;
        const QString text = readText(path);
        // With the root /home/u/Game, /home/u/Game/qml/Main.qml becomes /qml/Main.qml; the leading
        // slash stays.
        const QString relative = path.mid(projectRoot.size());
        if (declaresWindowRoot(text)) {
            result->path = relative;
            result->hasGameWindow = text.contains(QLatin1String("GameWindow"));
            return true;
        }
        *fallback = relative;
    }
    return false;
}
} // namespace

QString ProjectScanner::projectName(const QString &projectPath)
{
    const QDir dir(projectPath);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // Game.pro gives Game. The entries are unsorted, so with several .pro files the first one
        // listed decides.
        if (name.endsWith(QLatin1String(".pro"), Qt::CaseInsensitive))
            return name.left(name.size() - 4);
    }
    QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(projectPath));
    // "." or a path ending in "..": the folder's own name, not the dots.
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("..")
        || cleaned.endsWith(QLatin1String("/..")))
        cleaned = QDir(cleaned).absolutePath();
    const QStringList components = cleaned.split(QLatin1Char('/'));
    const QString name = components.value(components.size() - 1);
    // /home/u/Game/qml is named Game after its parent; value() yields an empty string when there
    // is no parent, and then "qml" itself is the name.
    if (name == QLatin1String("qml")) {
        const QString parent = components.value(components.size() - 2);
        if (!parent.isEmpty())
            return parent;
    }
    return name;
}

ProjectScanner::MainFile ProjectScanner::findMainQmlFile(const QString &projectPath)
{
    const QString root = QDir(projectPath).absolutePath();
    MainFile result;
    QString fallback;
    // The second pass runs only when the first accepts nothing. It may replace the fallback, since
    // the last candidate without a marker wins.
    if (searchFolder(root + QStringLiteral("/qml"), root, &result, &fallback)
        || searchFolder(root, root, &result, &fallback))
        return result;
    result.path = fallback;
    result.hasGameWindow = false;
    return result;
}
