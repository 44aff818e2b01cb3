/*
 * Keeps the list, the watch on its elements and the hooks in step. A sorter may stand in the list
 * more than once but is watched once, from its first entry until its last one goes.
 */
#include "sortercontainer.h"

#include "sorter.h"
#include "sortfilterproxymodel/containerlistproperty.h"

namespace qqsfpm {

SorterContainer::~SorterContainer() = default;

void SorterContainer::appendSorter(Sorter *sorter)
{
    // Checked before the append, which would make contains() true.
    if (!m_sorters.contains(sorter))
        m_watch.watch(sorter, [this, sorter] { forgetSorter(sorter); });
    m_sorters.append(sorter);
    onSorterAppended(sorter);
}

void SorterContainer::removeSorter(Sorter *sorter)
{
    m_sorters.removeOne(sorter);
    if (!m_sorters.contains(sorter))
        m_watch.unwatch(sorter);
    onSorterRemoved(sorter);
}

void SorterContainer::clearSorters()
{
    m_sorters.clear();
    m_watch.unwatchAll();
    onSortersCleared();
}

// Removes every entry, since each would dangle, but calls the hook once.
void SorterContainer::forgetSorter(Sorter *sorter)
{
    // Only the pointer is left of the element: the hook may compare or disconnect it, no more.
    m_sorters.removeAll(sorter);
    onSorterRemoved(sorter);
}

QQmlListProperty<Sorter> SorterContainer::sortersListProperty(QObject *object)
{
    return ContainerListProperty<SorterContainer, Sorter, &SorterContainer::appendSorter,
                                 &SorterContainer::sorters,
                                 &SorterContainer::clearSorters>::create(object, this);
}

} // namespace qqsfpm
