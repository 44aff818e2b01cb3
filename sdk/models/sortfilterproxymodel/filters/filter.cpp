#include "filter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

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
    if (!m_enabled)
        return true;
    const int row = sourceIndex.row();
    if (row < m_rowAnswers.size() && !sourceIndex.parent().isValid())
        return m_rowAnswers.at(row) ^ m_inverted;
    return filterRow(sourceIndex, proxyModel) ^ m_inverted;
}

void Filter::answerTopLevelRows(const QQmlSortFilterProxyModel &proxyModel) const
{
    m_rowAnswers.clear();
    if (!m_enabled || !proxyModel.sourceModel())
        return;
    if (!filterRows(proxyModel.sourceModel()->rowCount(), proxyModel, &m_rowAnswers))
        m_rowAnswers.clear();
}

void Filter::forgetRowAnswers() const
{
    m_rowAnswers.clear();
}

bool Filter::filterRows(int count, const QQmlSortFilterProxyModel &proxyModel,
                        QVector<bool> *answers) const
{
    Q_UNUSED(count)
    Q_UNUSED(proxyModel)
    Q_UNUSED(answers)
    return false;
}

void Filter::invalidate()
{
    if (m_enabled)
        Q_EMIT invalidated();
}

} // namespace qqsfpm
