/*
 * Ties one sorter to at most one container at a time. Setting the property leaves the old
 * container and joins the new one; destroying the attached object leaves the current one. On an
 * object that is not a Sorter it warns, and a container set later is stored without its list being
 * touched.
 */
#include "sortercontainerattached.h"

#include "sorter.h"
#include "sortercontainer.h"

#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

SorterContainerAttached::SorterContainerAttached(QObject *object)
    : QObject(object)
    , m_sorter(qobject_cast<Sorter *>(object))
{
    if (!m_sorter)
        qmlWarning(object) << "SorterContainerAttached must be attached to a Sorter";
}

SorterContainerAttached::~SorterContainerAttached()
{
    detach();
}

void SorterContainerAttached::detach()
{
    if (!m_container || !m_sorter)
        return;
    if (auto *container = qobject_cast<SorterContainer *>(m_container.data()))
        container->removeSorter(m_sorter);
}

void SorterContainerAttached::setContainer(QObject *container)
{
    if (m_container == container)
        return;
    auto *sorterContainer = qobject_cast<SorterContainer *>(container);
    if (container && !sorterContainer) {
        qmlWarning(parent()) << "container must inherits from SorterContainer, "
                             << container->metaObject()->className() << " provided";
        // Treated as null from here: the sorter leaves its old container and joins none.
        container = nullptr;
    }
    // Must run before m_container is overwritten, as it removes the sorter from the container
    // stored there.
    detach();
    m_container = container;
    if (sorterContainer && m_sorter)
        sorterContainer->appendSorter(m_sorter);
    Q_EMIT containerChanged();
}

SorterContainerAttached *SorterContainerAttached::qmlAttachedProperties(QObject *object)
{
    return new SorterContainerAttached(object);
}

} // namespace qqsfpm
