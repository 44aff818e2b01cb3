#include "signalchange.h"

#include "hot_reload_exception.h"

#include <QtCore/QMetaEnum>

SignalChange::SignalChange(Match *match)
    : Change(match)
{
}

bool SignalChange::isRootChange() const
{
    return isMatchOfRoot();
}

void SignalChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("SignalChange cannot be applied yet."));
}

QDebug SignalChange::debug(QDebug debug) const
{
    Change::debug(debug) << "SignalChange" << name
                         << QMetaEnum::fromType<SignalChangeKind>().valueToKey(kind);
    return debug;
}
