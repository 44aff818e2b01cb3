/*
 * Declares the interface through which source rows are compared and the settings that go with it.
 * Setters store the value, emit its change signal and then invalidated(), so a listener to the
 * latter reads the new state. sortStarted() and sortFinished() are meant to enclose the
 * compareRows() calls of one sort; RoleSorter relies on that order for its cache.
 */
#ifndef QQSFPM_SORTER_H
#define QQSFPM_SORTER_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Base of every sorter: compares two source rows.
class Sorter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(
            bool ascendingOrder READ ascendingOrder WRITE setAscendingOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(Qt::SortOrder sortOrder READ sortOrder WRITE setSortOrder NOTIFY sortOrderChanged)
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY priorityChanged)

public:
    explicit Sorter(QObject *parent = nullptr);
    ~Sorter() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool ascendingOrder() const { return m_sortOrder == Qt::AscendingOrder; }
    void setAscendingOrder(bool ascendingOrder);

    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(Qt::SortOrder sortOrder);

    // compareRows() reads neither this nor enabled(): ranking and skipping sorters is left to the
    // caller.
    int priority() const { return m_priority; }
    void setPriority(int priority);

    // The three hooks do nothing by default; a sorter overrides one only where it has state to
    // prepare or drop.
    virtual void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel);
    virtual void sortStarted(const QQmlSortFilterProxyModel &proxyModel);
    virtual void sortFinished(const QQmlSortFilterProxyModel &proxyModel);

    // The kind's comparison, negated for descending order.
    int compareRows(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                    const QQmlSortFilterProxyModel &proxyModel) const;

Q_SIGNALS:
    void enabledChanged();
    // Serves both ascendingOrder and sortOrder, two views of m_sortOrder.
    void sortOrderChanged();
    void priorityChanged();
    void invalidated();

protected:
    // Negative, zero or positive for left before, level with or after right, in ascending terms;
    // compareRows() applies the order.
    virtual int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                        const QQmlSortFilterProxyModel &proxyModel) const;
    virtual bool lessThan(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                          const QQmlSortFilterProxyModel &proxyModel) const;
    void invalidate();

private:
    bool m_enabled = true;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_priority = 0;
};

} // namespace qqsfpm

#endif // QQSFPM_SORTER_H
