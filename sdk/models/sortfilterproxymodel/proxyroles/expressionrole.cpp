/*
 * Computes a role by running a script against the values of the row. Once the proxy model is
 * complete, the evaluator gets placeholder properties and a callback that invalidates the role,
 * and each evaluation gets the properties of its own row.
 */
#include "expressionrole.h"

namespace qqsfpm {

ExpressionRole::ExpressionRole(QObject *parent)
    : SingleRole(parent)
    , m_evaluator(this)
    , m_rowValues(m_evaluator)
{
}

ExpressionRole::~ExpressionRole() = default;

void ExpressionRole::setExpression(const QQmlScriptString &expression)
{
    if (m_evaluator.script() == expression)
        return;
    m_evaluator.setScript(expression);
    Q_EMIT expressionChanged();
    invalidate();
}

void ExpressionRole::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    // The lambda captures nothing: it gets this role back as the owner given to m_evaluator.
    m_evaluator.setTrackingContext(
            m_rowValues.placeholderProperties(proxyModel),
            [](QObject *owner) { static_cast<ExpressionRole *>(owner)->invalidate(); });
}

QVariant ExpressionRole::data(const QModelIndex &sourceIndex,
                              const QQmlSortFilterProxyModel &proxyModel)
{
    // Without a script the value is an invalid variant.
    if (m_evaluator.isEmpty())
        return QVariant();
    bool failed = false;
    const QVariant value
            = m_evaluator.evaluate(m_rowValues.properties(sourceIndex, proxyModel), &failed);
    return failed ? QVariant(true) : value;
}

} // namespace qqsfpm
