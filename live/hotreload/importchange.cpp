/*
 * Stands for a changed import of a QML document. Its apply() throws without touching the object,
 * which leaves a save with such a change to the full reload; debug() prints the kind and text of
 * the import.
 */
#include "importchange.h"

#include "hot_reload_exception.h"

#include <QtCore/QMetaEnum>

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

void ImportChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("ImportChange cannot be applied yet."));
}

QDebug ImportChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ImportChange" << ids
                         << QMetaEnum::fromType<ImportDiff::DiffKind>().valueToKey(kind)
                         << import.text;
    return debug;
}
