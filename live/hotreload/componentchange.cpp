#include "componentchange.h"

#include "hot_reload_exception.h"

ComponentChange::ComponentChange(Match *match)
    : Change(match)
{
}

void ComponentChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("ComponentChange cannot be applied yet."));
}

QDebug ComponentChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ComponentChange" << boundProperty << ids;
    return debug;
}
