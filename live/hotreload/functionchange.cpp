/*
 * Stands for a changed function of a QML object. Its apply() throws whatever object it is given,
 * so a save that holds one goes the way of a full reload.
 */
#include "functionchange.h"

#include "hot_reload_exception.h"

#include <QtCore/QMetaEnum>

FunctionChange::FunctionChange(Match *match)
    : Change(match)
{
}

int FunctionChange::priority() const
{
    return 101;
}

void FunctionChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("FunctionChange cannot be applied yet."));
}

QDebug FunctionChange::debug(QDebug debug) const
{
    Change::debug(debug) << "FunctionChange" << name
                         << QMetaEnum::fromType<FunctionDiff::FunctionDiffKind>().valueToKey(kind)
                         << ids;
    return debug;
}
