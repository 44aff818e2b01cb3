#ifndef QQSFPM_ROLESORTER_H
#define QQSFPM_ROLESORTER_H

#include "sorter.h"

#include <QtCore/qpair.h>
#include <QtCore/qvariant.h>

#include <vector>

namespace qqsfpm {

// Orders rows by the value of one role, named by "roleName".
class RoleSorter : public Sorter
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)

public:
    using Sorter::Sorter;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);

    void sortStarted(const QQmlSortFilterProxyModel &proxyModel) override;
    void sortFinished(const QQmlSortFilterProxyModel &proxyModel) override;

Q_SIGNALS:
    void roleNameChanged();

protected:
    // Both values, or two invalid ones when the proxy model has no role of that name.
    QPair<QVariant, QVariant> sourceData(const QModelIndex &sourceLeft,
                                         const QModelIndex &sourceRight,
                                         const QQmlSortFilterProxyModel &proxyModel) const;
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

    bool isSorting() const { return m_sorting; }
    // Whether a sort runs and the index is one whose row numbers key the per-sort caches (the
    // top level: rows under different parents share numbers).
    bool cachesRow(const QModelIndex &sourceIndex) const
    {
        return m_sorting && (m_flatSource || !sourceIndex.parent().isValid());
    }

private:
    // Qt's variant ordering as -1, 0 or 1, common kinds of one type compared directly.
    static int compareValues(const QVariant &left, const QVariant &right);
    void readValue(const QModelIndex &sourceIndex, int role,
                   const QQmlSortFilterProxyModel &proxyModel) const;

    QString m_roleName;
    bool m_sorting = false;
    bool m_flatSource = false;
    // Values per top-level source row, read once per sort.
    mutable std::vector<QVariant> m_values;
    mutable std::vector<bool> m_valueRead;
};

} // namespace qqsfpm

#endif // QQSFPM_ROLESORTER_H
