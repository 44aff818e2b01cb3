#ifndef QQSFPM_FILTER_H
#define QQSFPM_FILTER_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qobject.h>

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

Q_SIGNALS:
    void enabledChanged();
    void invertedChanged();
    void invalidated();

protected:
    virtual bool filterRow(const QModelIndex &sourceIndex,
                           const QQmlSortFilterProxyModel &proxyModel) const = 0;
    void invalidate();

private:
    bool m_enabled = true;
    bool m_inverted = false;
};

} // namespace qqsfpm

#endif // QQSFPM_FILTER_H
