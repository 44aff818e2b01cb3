#include "rolesorter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtCore/private/qabstractitemmodel_p.h>

namespace qqsfpm {

void RoleSorter::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    Q_EMIT roleNameChanged();
    invalidate();
}

QPair<QVariant, QVariant> RoleSorter::sourceData(const QModelIndex &sourceLeft,
                                                 const QModelIndex &sourceRight,
                                                 const QQmlSortFilterProxyModel &proxyModel) const
{
    const int role = proxyModel.roleForName(m_roleName);
    if (role == -1)
        return {};
    return qMakePair(proxyModel.sourceData(sourceLeft, role),
                     proxyModel.sourceData(sourceRight, role));
}

namespace {
template<typename T>
int threeWay(const T &left, const T &right)
{
    return left < right ? -1 : (right < left ? 1 : 0);
}
} // namespace

int RoleSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const
{
    const QPair<QVariant, QVariant> values = sourceData(sourceLeft, sourceRight, proxyModel);
    const QVariant &left = values.first;
    const QVariant &right = values.second;
    // The common kinds of one type at once; everything else by Qt's variant ordering.
    if (left.userType() == right.userType()) {
        switch (left.userType()) {
        case QMetaType::Int:
            return threeWay(*static_cast<const int *>(left.constData()),
                            *static_cast<const int *>(right.constData()));
        case QMetaType::Double:
            return threeWay(*static_cast<const double *>(left.constData()),
                            *static_cast<const double *>(right.constData()));
        case QMetaType::LongLong:
            return threeWay(*static_cast<const qlonglong *>(left.constData()),
                            *static_cast<const qlonglong *>(right.constData()));
        default:
            break;
        }
    }
    if (QAbstractItemModelPrivate::isVariantLessThan(left, right))
        return -1;
    if (QAbstractItemModelPrivate::isVariantLessThan(right, left))
        return 1;
    return 0;
}

} // namespace qqsfpm
