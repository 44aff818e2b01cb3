#ifndef QQSFPM_FILTER_H
#define QQSFPM_FILTER_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>
#include <QtCore/qvector.h>

namespace qqsfpm {

class QQmlSortFilterProxyModel;

// Base of every filter: decides for one source row whether it passes.
class Filter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool inverted READ inverted WRITE setInverted NOTIFY invertedChanged)

public:
    explicit Filter(QObject *parent = nullptr);
    ~Filter() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);

    bool inverted() const { return m_inverted; }
    void setInverted(bool inverted);

    virtual void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel);
    // Whether the answer for a row may change when other rows come, go or move, as that
    // changes the row's number or the row count; such a filter needs all rows filtered again.
    virtual bool readsRowIndex() const;

    // True when disabled, otherwise the kind's answer exclusive-or "inverted".
    bool filterAcceptsRow(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel) const;

    // For a re-filter that asks this filter about every top-level row: the kind's answers for
    // them all at once, kept for filterAcceptsRow() until forgetRowAnswers(). A kind that cannot
    // answer so leaves them to be asked one by one.
    void answerTopLevelRows(const QQmlSortFilterProxyModel &proxyModel) const;
    void forgetRowAnswers() const;

Q_SIGNALS:
    void enabledChanged();
    void invertedChanged();
    void invalidated();

protected:
    virtual bool filterRow(const QModelIndex &sourceIndex,
                           const QQmlSortFilterProxyModel &proxyModel) const = 0;
    void invalidate();
    // The kind's answers for source rows 0 to count - 1 under the root, computed together and
    // in row order; false when the kind answers only one row at a time.
    virtual bool filterRows(int count, const QQmlSortFilterProxyModel &proxyModel,
                            QVector<bool> *answers) const;

private:
    bool m_enabled = true;
    bool m_inverted = false;
    mutable QVector<bool> m_rowAnswers;
};

} // namespace qqsfpm

#endif // QQSFPM_FILTER_H
