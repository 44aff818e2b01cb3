/*
 * Decides on rows by running a script through the evaluator, with the row's values handed in as
 * properties. A new script invalidates the filter, and so does the evaluator's callback once
 * proxyModelCompleted() has given it a tracking context.
 */
#include "expressionfilter.h"

namespace qqsfpm {

ExpressionFilter::ExpressionFilter(QObject *parent)
    : Filter(parent)
    , m_evaluator(this)
    , m_rowValues(m_evaluator)
{
}

ExpressionFilter::~ExpressionFilter() = default;

void ExpressionFilter::setExpression(const QQmlScriptString &expression)
{
    if (m_evaluator.script() == expression)
        return;
    m_evaluator.setScript(expression);
    Q_EMIT expressionChanged();
    invalidate();
}

void ExpressionFilter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    // The cast in the callback relies on the owner being this ExpressionFilter, the object handed
    // to m_evaluator in the constructor.
    m_evaluator.setTrackingContext(
            m_rowValues.placeholderProperties(proxyModel),
            [](QObject *owner) { static_cast<ExpressionFilter *>(owner)->invalidate(); });
}

bool ExpressionFilter::readsRowIndex() const
{
    // The answer depends on the script, so it can change with setExpression().
    return m_evaluator.mayRead(QStringLiteral("index"));
}

bool ExpressionFilter::filterRow(const QModelIndex &sourceIndex,
                                 const QQmlSortFilterProxyModel &proxyModel) const
{
    // Without a script there is no condition, so the row passes; with "inverted" set the base
    // class then rejects it.
    if (m_evaluator.isEmpty())
        return true;
    return m_evaluator.evaluateBool(m_rowValues.properties(sourceIndex, proxyModel), true);
}

} // namespace qqsfpm
