#include "bindingchange.h"

#include "hot_reload_exception.h"

BindingChange::BindingChange(Match *match)
    : Change(match)
{
}

bool BindingChange::isRootChange() const
{
    return isMatchOfRoot();
}

int BindingChange::priority() const
{
    // Bindings are removed before values are written over them.
    if (!newDefinition.value.isValid() || !newDefinition.isBinding)
        return 235;
    // A newly declared property gets its binding before the plain bindings.
    if (newDefinition.isMember && !oldDefinition.isMember)
        return 81;
    return 80;
}

void BindingChange::apply(QObject *) const
{
    throw hot_reload_exception(QStringLiteral("BindingChange cannot be applied yet."));
}

QDebug BindingChange::debug(QDebug debug) const
{
    Change::debug(debug) << "BindingChange" << name << ids;
    return debug;
}
