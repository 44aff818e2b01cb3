/*
 * Wraps the verdict of a concrete filter with the enabled and inverted switches, and signals when
 * results may have changed. Callers ask filterAcceptsRow(), which calls the subclass's
 * filterRow(); setters end in invalidate() to have rows judged again.
 */
#include "filter.h"

namespace qqsfpm {

Filter::Filter(QObject *parent)
    : QObject(parent)
{
}

Filter::~Filter() = default;

void Filter::setEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Q_EMIT enabledChanged();
    // Switching a filter off changes the result as well, so this signals unconditionally.
    Q_EMIT invalidated();
}

void Filter::setInverted(bool inverted)
{
    if (m_inverted == inverted)
        return;
    m_inverted = inverted;
    Q_EMIT invertedChanged();
    invalidate();
}

void Filter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    Q_UNUSED(proxyModel)
}

bool Filter::readsRowIndex() const
{
    return false;
}

bool Filter::filterAcceptsRow(const QModelIndex &sourceIndex,
                              const QQmlSortFilterProxyModel &proxyModel) const
{
    // The exclusive-or flips the verdict when inverted: true ^ true is false, false ^ true is
    // true. A disabled filter skips this, so it accepts the row even when inverted.
    return !m_enabled || (filterRow(sourceIndex, proxyModel) ^ m_inverted);
}

void Filter::invalidate()
{
    // A disabled filter accepts rows whatever its settings, so a change then stays silent;
    // setEnabled() signals when the filter is switched back on, which brings the new settings into
    // effect.
    if (m_enabled)
        Q_EMIT invalidated();
}

} // namespace qqsfpm
