#ifndef QQSFPM_SORTERCONTAINER_H
#define QQSFPM_SORTERCONTAINER_H

#include "sortfilterproxymodel/containerlistproperty.h"

#include <QtCore/qlist.h>
#include <QtCore/qobject.h>
#include <QtQml/qqmllist.h>

namespace qqsfpm {

class Sorter;

// An ordered list of sorters that the container does not own (the QML engine does); the hooks
// tell the implementing class about every change.
class SorterContainer
{
public:
    SorterContainer() = default;
    virtual ~SorterContainer();

    QList<Sorter *> sorters() const { return m_sorters; }
    void appendSorter(Sorter *sorter);
    void removeSorter(Sorter *sorter);
    void clearSorters();

protected:
    QQmlListProperty<Sorter> sortersListProperty(QObject *object);

private:
    virtual void onSorterAppended(Sorter *sorter) = 0;
    virtual void onSorterRemoved(Sorter *sorter) = 0;
    virtual void onSortersCleared() = 0;

    // A destroyed element leaves the list as if removed.
    void forgetSorter(Sorter *sorter);

    QList<Sorter *> m_sorters;
    ElementWatch m_watch;
};

} // namespace qqsfpm

#define SorterContainer_iid "tellurin.SortFilterProxyModel.SorterContainer"
Q_DECLARE_INTERFACE(qqsfpm::SorterContainer, SorterContainer_iid)

#endif // QQSFPM_SORTERCONTAINER_H
