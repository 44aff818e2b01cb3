#include "changes/importchange.h"

#include "log/heldwarnings.h"
#include "log/hot_reload_exception.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "runtime/utils.h"

#include <QtCore/QMetaEnum>
#include <QtQml/QQmlError>

ImportChange::ImportChange(Match *match)
    : Change(match)
{
}

bool ImportChange::isRootChange() const
{
    return isMatchOfRoot();
}

int ImportChange::priority() const
{
    // After every other change of the reload.
    return 50;
}

void ImportChange::apply(QObject *liveRoot) const
{
    if (kind == ImportDiff::IMPORT_REMOVE) {
        // The full reload that may follow removes it. Until then the objects of the file run as
        // the file was, which the user is told, at the import's line of the file.
        const QString file = !match        ? QString()
                : match->url.isLocalFile() ? match->url.toLocalFile()
                                           : match->url.toString();
        QString warning = QStringLiteral("Removing imports is not supported with hot reload.");
        if (!file.isEmpty())
            warning += QStringLiteral(" The running app keeps the old version of %1, with \"%2\" "
                                      "(%1:%3)")
                               .arg(file, import.text)
                               .arg(sourceLine());
        HeldWarnings::warn(warning);
        return;
    }
    const QString directory = match && match->model ? match->model->documentDirectory : QString();
    for (QObject *object : objectsForChange(liveRoot)) {
        if (!object)
            continue;
        QQmlContext *context = Utils::expressionContext(object, isRootChange(), directory);
        if (!context)
            throw hot_reload_exception(
                    QStringLiteral("Could not add QML import: %1").arg(import.text));
        if (Utils::qmlImportExists(context, import))
            continue;
        QList<QQmlError> errors;
        if (!Utils::addQmlImport(context, import, &errors)) {
            // The errors of an import name no file: they are about the import's line.
            const int line = sourceLine();
            for (QQmlError &error : errors) {
                if (!error.url().isEmpty() || !match)
                    continue;
                error.setUrl(match->url);
                if (line > 0)
                    error.setLine(line);
            }
            throw hot_reload_exception(QStringLiteral("Could not add QML import: %1")
                                               .arg(Utils::getErrorString(errors, QString())),
                                       match ? match->url : QUrl(), line);
        }
    }
}

QDebug ImportChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ImportChange" << ids
                         << QMetaEnum::fromType<ImportDiff::DiffKind>().valueToKey(kind)
                         << import.text;
    return debug;
}

int ImportChange::sourceLine() const
{
    // A removed import is in the file as it was.
    if (kind == ImportDiff::IMPORT_REMOVE && import.line > 0)
        return import.line;
    const QString header
            = match && match->model ? match->model->fileHeaders.value(match->url) : QString();
    const int at = import.text.isEmpty() ? -1 : header.indexOf(import.text);
    return at < 0 ? Change::sourceLine() : int(header.leftRef(at).count(QLatin1Char('\n'))) + 1;
}
