#include "propertychange.h"

#include "hot_reload_exception.h"

PropertyChange::PropertyChange(Match *match)
    : Change(match)
{
}

bool PropertyChange::isRootChange() const
{
    return isMatchOfRoot();
}

int PropertyChange::priority() const
{
    // Ids are set before the objects and bindings that use them, even an emptied id.
    if (name == QLatin1String("id"))
        return 240;
    if (newDefinition.value.isNull() || !newDefinition.value.isValid())
        return 230;
    return 90;
}

void PropertyChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("PropertyChange cannot be applied yet."));
}

QDebug PropertyChange::debug(QDebug debug) const
{
    Change::debug(debug) << "PropertyChange" << name << newDefinition << ids;
    return debug;
}
