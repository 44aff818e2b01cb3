#ifndef QQSFPM_QQMLSORTFILTERPROXYMODEL_H
#define QQSFPM_QQMLSORTFILTERPROXYMODEL_H

#include "sortfilterproxymodel/filters/filtercontainer.h"
#include "sortfilterproxymodel/proxyroles/proxyrolecontainer.h"
#include "sortfilterproxymodel/sorters/sortercontainer.h"

#include <QtCore/qhash.h>
#include <QtCore/qpair.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregexp.h>
#include <QtCore/qsortfilterproxymodel.h>
#include <QtCore/qvector.h>
#include <QtQml/qqmlparserstatus.h>

namespace qqsfpm {

// The longest pattern a filter compiles: compiling a regular expression takes far more than
// linear time in its length, so a longer one would keep the program busy for minutes.
constexpr int maximumPatternLength = 32 * 1024;

// A proxy over any item model that QML configures declaratively with filters, sorters and
// computed roles.
class QQmlSortFilterProxyModel : public QSortFilterProxyModel,
                                 public QQmlParserStatus,
                                 public FilterContainer,
                                 public SorterContainer,
                                 public ProxyRoleContainer
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus qqsfpm::FilterContainer qqsfpm::SorterContainer
                         qqsfpm::ProxyRoleContainer)

    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool delayed READ delayed WRITE setDelayed NOTIFY delayedChanged)

    Q_PROPERTY(QString filterRoleName READ filterRoleName WRITE setFilterRoleName NOTIFY
                       filterRoleNameChanged)
    Q_PROPERTY(QString filterPattern READ filterPattern WRITE setFilterPattern NOTIFY
                       filterPatternChanged)
    Q_PROPERTY(PatternSyntax filterPatternSyntax READ filterPatternSyntax WRITE
                       setFilterPatternSyntax NOTIFY filterPatternSyntaxChanged)
    Q_PROPERTY(QVariant filterValue READ filterValue WRITE setFilterValue NOTIFY filterValueChanged)

    Q_PROPERTY(
            QString sortRoleName READ sortRoleName WRITE setSortRoleName NOTIFY sortRoleNameChanged)
    Q_PROPERTY(bool ascendingSortOrder READ ascendingSortOrder WRITE setAscendingSortOrder NOTIFY
                       ascendingSortOrderChanged)

    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersListProperty)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Sorter> sorters READ sortersListProperty)
    Q_PROPERTY(QQmlListProperty<qqsfpm::ProxyRole> proxyRoles READ proxyRolesListProperty)

    Q_PROPERTY(QStringList columnRoleNames READ columnRoleNames WRITE setColumnRoleNames NOTIFY
                       columnRoleNamesChanged)
    Q_PROPERTY(QList<int> customSortOrder READ customSortOrder WRITE setCustomSortOrder NOTIFY
                       customSortOrderChanged)

public:
    enum PatternSyntax {
        RegExp = QRegExp::RegExp,
        Wildcard = QRegExp::Wildcard,
        FixedString = QRegExp::FixedString,
        RegExp2 = QRegExp::RegExp2,
        WildcardUnix = QRegExp::WildcardUnix,
        W3CXmlSchema11 = QRegExp::W3CXmlSchema11
    };
    Q_ENUM(PatternSyntax)

    explicit QQmlSortFilterProxyModel(QObject *parent = nullptr);
    ~QQmlSortFilterProxyModel() override;

    int count() const;

    bool delayed() const { return m_delayed; }
    void setDelayed(bool delayed);

    QString filterRoleName() const { return m_filterRoleName; }
    void setFilterRoleName(const QString &filterRoleName);

    QString filterPattern() const;
    void setFilterPattern(const QString &filterPattern);

    PatternSyntax filterPatternSyntax() const;
    void setFilterPatternSyntax(PatternSyntax patternSyntax);

    QVariant filterValue() const { return m_filterValue; }
    void setFilterValue(const QVariant &filterValue);

    QString sortRoleName() const { return m_sortRoleName; }
    void setSortRoleName(const QString &sortRoleName);

    bool ascendingSortOrder() const { return m_ascendingSortOrder; }
    void setAscendingSortOrder(bool ascendingSortOrder);

    QStringList columnRoleNames() const { return m_columnRoleNames; }
    void setColumnRoleNames(const QStringList &columnRoleNames);

    QList<int> customSortOrder() const { return m_customSortOrder; }
    void setCustomSortOrder(const QList<int> &customSortOrder);

    void classBegin() override;
    void componentComplete() override;

    // The row data as filters, sorters and proxy roles read it: proxy roles answer their own
    // ids, column roles read the display data of their column, everything else the source.
    QVariant sourceData(const QModelIndex &sourceIndex, int role) const;
    QVariant sourceData(const QModelIndex &sourceIndex, const QString &roleName) const;

    bool isProxyRole(int role) const { return m_proxyRoleMap.contains(role); }

    QHash<int, QByteArray> roleNames() const override;
    // Changes whenever roleNames() may have changed.
    int roleNamesVersion() const { return m_roleNamesVersion; }
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setSourceModel(QAbstractItemModel *sourceModel) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    Q_INVOKABLE int roleForName(const QString &roleName) const;
    Q_INVOKABLE QVariantMap get(int row) const;
    Q_INVOKABLE QVariant get(int row, const QString &roleName) const;
    Q_INVOKABLE QModelIndex mapToSource(const QModelIndex &proxyIndex) const override;
    Q_INVOKABLE int mapToSource(int proxyRow) const;
    Q_INVOKABLE QModelIndex mapFromSource(const QModelIndex &sourceIndex) const override;
    Q_INVOKABLE int mapFromSource(int sourceRow) const;
    Q_INVOKABLE int columnCount(const QModelIndex &parent = QModelIndex()) const override;

Q_SIGNALS:
    void countChanged();
    void delayedChanged();
    void filterRoleNameChanged();
    void filterPatternChanged();
    void filterPatternSyntaxChanged();
    void filterValueChanged();
    void sortRoleNameChanged();
    void ascendingSortOrderChanged();
    void columnRoleNamesChanged(const QStringList &columnRoleNames);
    void customSortOrderChanged(const QList<int> &customSortOrder);
    void sortFinished();
    void filterFinished();

public Q_SLOTS:
    void resetInternalData();
    void queueInvalidateFilter();
    void invalidateFilter();
    void queueInvalidate();
    void invalidate();
    void queueUpdateSorting();
    void updateSorting();
    void queueInvalidateProxyRoles();
    void invalidateProxyRoles();
    void updateRoleNames();
    void updateFilterRole();
    void updateSortRole();
    void updateRoles();
    void initRoles();
    void onDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                       const QVector<int> &roles = QVector<int>());

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight) const override;

private:
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;
    void onSorterAppended(Sorter *sorter) override;
    void onSorterRemoved(Sorter *sorter) override;
    void onSortersCleared() override;
    void onProxyRoleAppended(ProxyRole *proxyRole) override;
    void onProxyRoleRemoved(ProxyRole *proxyRole) override;
    void onProxyRolesCleared() override;

    QQmlListProperty<Filter> filtersListProperty();
    QQmlListProperty<Sorter> sortersListProperty();
    QQmlListProperty<ProxyRole> proxyRolesListProperty();

    void setFilterExpression(const QRegExp &regExp);
    void beginRefilter();
    void endRefilter();
    void answerTopLevelRows() const;
    void resetProxyRoles();
    void refilterRowIndexReaders();
    QVariant proxyRoleData(const QModelIndex &sourceIndex, int role, int position,
                           ProxyRole *proxyRole, const QString &name) const;

private Q_SLOTS:
    void forgetProxyRoleValues();

private:
    void queueCall(bool &queuedFlag, const char *slot);
    QVector<int> roleIdsForName(const QString &roleName) const;
    const QList<Sorter *> &sortersByPriority() const;
    void invalidateSorterOrder();
    void notifySortStarted();
    void notifySortFinished();
    void forceSort();

    bool m_delayed = false;
    QString m_filterRoleName;
    QVariant m_filterValue;
    QString m_sortRoleName;
    bool m_ascendingSortOrder = true;
    bool m_completed = false;

    QHash<int, QByteArray> m_roleNames;
    int m_roleNamesVersion = 0;
    QHash<QString, int> m_roleIdsByName; // first (lowest) id per name of the role table
    mutable QString m_lastRoleName;
    mutable int m_lastRoleId = -1;
    struct ProxyRoleEntry
    {
        ProxyRole *role;
        QString name;
        int position; // of the role in the proxy role list
    };
    QHash<int, ProxyRoleEntry> m_proxyRoleMap;
    QVector<int> m_proxyRoleIds;
    QStringList m_columnRoleNames;
    QVector<int> m_columnRoleIds;
    QList<int> m_customSortOrder;

    bool m_invalidateFilterQueued = false;
    bool m_invalidateQueued = false;
    bool m_invalidateProxyRolesQueued = false;
    bool m_sortingQueued = false;
    bool m_resetting = false;
    QVector<QMetaObject::Connection> m_sourceConnections;

    // Proxy role values, each evaluated once per row until something changes (at the latest
    // when control returns to the event loop). A value is kept with the proxy roles it read
    // (bits by list position), and is reused only while none of them is being evaluated: a
    // role that reads one being evaluated reads an invalid value for it, and so may differ.
    struct CachedValue
    {
        QVariant value;
        quint64 reads;
    };
    struct Evaluation
    {
        quint64 role;
        quint64 reads;
    };
    mutable QHash<QPair<QModelIndex, int>, CachedValue> m_proxyRoleValues;
    mutable QVector<Evaluation> m_evaluations;
    mutable quint64 m_evaluating = 0;
    mutable bool m_forgetValuesQueued = false;

    // Inside a re-filter that asks about every row: the first filter that every row reaches may
    // answer all top-level rows at once when the first of them is asked.
    bool m_refiltering = false;
    mutable bool m_rowAnswersAsked = false;
    mutable QPointer<Filter> m_answeringFilter;

    mutable QList<Sorter *> m_sortersByPriority;
    mutable bool m_sortersByPriorityValid = false;
};

} // namespace qqsfpm

#endif // QQSFPM_QQMLSORTFILTERPROXYMODEL_H
