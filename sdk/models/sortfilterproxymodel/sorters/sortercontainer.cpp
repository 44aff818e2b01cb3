#include "sortercontainer.h"

#include "sortfilterproxymodel/containerlistproperty.h"

namespace qqsfpm {

SorterContainer::~SorterContainer() = default;

void SorterContainer::appendSorter(Sorter *sorter)
{
    m_sorters.append(sorter);
    onSorterAppended(sorter);
}

void SorterContainer::removeSorter(Sorter *sorter)
{
    m_sorters.removeOne(sorter);
    onSorterRemoved(sorter);
}

void SorterContainer::clearSorters()
{
    m_sorters.clear();
    onSortersCleared();
}

QQmlListProperty<Sorter> SorterContainer::sortersListProperty(QObject *object)
{
    return ContainerListProperty<SorterContainer, Sorter, &SorterContainer::appendSorter,
                                 &SorterContainer::sorters,
                                 &SorterContainer::clearSorters>::create(object, this);
}

} // namespace qqsfpm
