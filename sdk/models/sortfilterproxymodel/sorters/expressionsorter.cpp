/*
 * Compares two source rows by running the script on their values, up to twice with the sides
 * swapped, and invalidates the sorter when the script or a tracked property that it reads changes.
 */
#include "expressionsorter.h"

namespace qqsfpm {

namespace {
const QString LeftName = QStringLiteral("modelLeft");
const QString RightName = QStringLiteral("modelRight");
} // namespace

ExpressionSorter::ExpressionSorter(QObject *parent)
    : Sorter(parent)
    , m_evaluator(this, {LeftName, RightName})
    , m_rowValues(m_evaluator)
{
}

ExpressionSorter::~ExpressionSorter() = default;

void ExpressionSorter::setExpression(const QQmlScriptString &expression)
{
    if (m_evaluator.script() == expression)
        return;
    m_evaluator.setScript(expression);
    Q_EMIT expressionChanged();
    invalidate();
}

void ExpressionSorter::proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel)
{
    const QVariantMap placeholders = m_rowValues.placeholders(proxyModel);
    // The evaluator hands back the owner it was constructed with, which is this sorter, so the
    // cast holds.
    m_evaluator.setTrackingContext(
            {{LeftName, placeholders}, {RightName, placeholders}},
            [](QObject *owner) { static_cast<ExpressionSorter *>(owner)->invalidate(); });
}

int ExpressionSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                              const QQmlSortFilterProxyModel &proxyModel) const
{
    if (m_evaluator.isEmpty())
        return 0;
    const QVariantMap left = m_rowValues.values(sourceLeft, proxyModel);
    const QVariantMap right = m_rowValues.values(sourceRight, proxyModel);
    if (m_evaluator.evaluateBool({{LeftName, left}, {RightName, right}}, false))
        return -1;
    // Equal values such as 3 and 3 under a "less than" script answer false both ways and yield 0,
    // as does a script that fails both times.
    if (m_evaluator.evaluateBool({{LeftName, right}, {RightName, left}}, false))
        return 1;
    return 0;
}

} // namespace qqsfpm
