#include "projectfonts.h"

#include <QtCore/qdebug.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qurl.h>
#include <QtGui/qfontdatabase.h>

#include "runtime/runtimelookup.h"

namespace {
// Application fonts are numbered from 0, and the number of a removed one is given again before
// a new one: no long run of unused numbers comes before a font. Past this many, none follows.
const int UnusedIdsInARow = 64;

// The application fonts whose first family is the given one, as a FontLoader names it.
QList<int> applicationFontsOf(const QString &family)
{
    QList<int> ids;
    for (int id = 0, unused = 0; unused < UnusedIdsInARow; ++id) {
        const QStringList found = QFontDatabase::applicationFontFamilies(id);
        unused = found.isEmpty() ? unused + 1 : 0;
        if (!found.isEmpty() && found.first() == family)
            ids.append(id);
    }
    return ids;
}
} // namespace

namespace ProjectFonts {

bool isFont(const QString &document)
{
    static const QStringList suffixes {QStringLiteral("ttf"),  QStringLiteral("otf"),
                                       QStringLiteral("ttc"),  QStringLiteral("otc"),
                                       QStringLiteral("woff"), QStringLiteral("woff2")};
    return suffixes.contains(QFileInfo(document).suffix().toLower());
}

bool reload(const QList<QObject *> &roots, const QString &filePath, const QString &document)
{
    // What a FontLoader of the file shows now: the family of the font added for its URL. A file
    // that no FontLoader of the running project shows is left alone: a font added for it would
    // be one that a fresh start does not have.
    const QUrl url = QUrl::fromLocalFile(filePath);
    QString shown;
    for (QObject *root : roots) {
        RuntimeLookUp::iterateObjectTree(root, [&](QObject *object) {
            if (shown.isEmpty() && RuntimeLookUp::inheritsNative(object, "QQuickFontLoader")
                && object->property("source").toUrl() == url)
                shown = object->property("name").toString();
        });
    }
    if (shown.isEmpty())
        return true;

    const QList<int> ids = applicationFontsOf(shown);
    // The saved file must be a font before the old one goes.
    const int trial = QFontDatabase::addApplicationFont(filePath);
    if (ids.size() != 1 || trial < 0) {
        if (trial >= 0)
            QFontDatabase::removeApplicationFont(trial);
        qWarning().noquote() << document
                             << "changed, but the font it had is still shown: the new one shows "
                                "after the client is started again";
        return false;
    }
    QFontDatabase::removeApplicationFont(trial);

    // Added again under the old number: the lower free numbers are taken first, by copies that
    // go again once the number is reached.
    const int id = ids.first();
    QFontDatabase::removeApplicationFont(id);
    QList<int> copies;
    int added = QFontDatabase::addApplicationFont(filePath);
    while (added >= 0 && added < id) {
        copies.append(added);
        added = QFontDatabase::addApplicationFont(filePath);
    }
    for (int copy : qAsConst(copies))
        QFontDatabase::removeApplicationFont(copy);
    return added == id;
}

} // namespace ProjectFonts
