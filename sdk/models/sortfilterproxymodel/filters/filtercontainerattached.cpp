/*
 * Moves a filter into and out of a container named by an attached property. Setting the container
 * takes the filter out of the previous one, then appends it to the new one, whose hooks react to
 * the change.
 */
#include "filtercontainerattached.h"

#include "filter.h"
#include "filtercontainer.h"

#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

FilterContainerAttached::FilterContainerAttached(QObject *object)
    : QObject(object)
    , m_filter(qobject_cast<Filter *>(object))
{
    // On any other object m_filter stays null: the container can still be set, but nothing is
    // added to it.
    if (!m_filter)
        qmlWarning(object) << "FilterContainer must be attached to a Filter";
}

FilterContainerAttached::~FilterContainerAttached()
{
    detach();
}

void FilterContainerAttached::detach()
{
    // The container pointer is also null once the container has been destroyed, so there is
    // nothing to leave.
    if (!m_container || !m_filter)
        return;
    if (auto *container = qobject_cast<FilterContainer *>(m_container.data()))
        container->removeFilter(m_filter);
}

void FilterContainerAttached::setContainer(QObject *container)
{
    if (m_container == container)
        return;
    auto *filterContainer = qobject_cast<FilterContainer *>(container);
    if (container && !filterContainer) {
        qmlWarning(parent()) << "container must inherits from FilterContainer, "
                             << container->metaObject()->className() << " provided";
        // A wrong type counts as no container: the filter still leaves its previous one below.
        container = nullptr;
    }
    // Must come before the assignment, because detach() finds the container to leave through
    // m_container.
    detach();
    m_container = container;
    if (filterContainer && m_filter)
        filterContainer->appendFilter(m_filter);
    Q_EMIT containerChanged();
}

FilterContainerAttached *FilterContainerAttached::qmlAttachedProperties(QObject *object)
{
    // The constructor makes the attachee the parent, which then deletes this object with it.
    return new FilterContainerAttached(object);
}

} // namespace qqsfpm
