/*
 * Binds a script property to a three-way comparison of rows: the evaluator holds and runs the
 * script, and the row values supply its two sides.
 */
#ifndef QQSFPM_EXPRESSIONSORTER_H
#define QQSFPM_EXPRESSIONSORTER_H

#include "sorter.h"
#include "sortfilterproxymodel/rowvalues.h"
#include "sortfilterproxymodel/scriptevaluator.h"

#include <QtQml/qqmlscriptstring.h>

namespace qqsfpm {

// Orders rows by a QML script that answers whether "modelLeft" comes before "modelRight".
class ExpressionSorter : public Sorter
{
    Q_OBJECT
    Q_PROPERTY(QQmlScriptString expression READ expression WRITE setExpression NOTIFY
                       expressionChanged)

public:
    explicit ExpressionSorter(QObject *parent = nullptr);
    ~ExpressionSorter() override;

    QQmlScriptString expression() const { return m_evaluator.script(); }
    void setExpression(const QQmlScriptString &expression);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

Q_SIGNALS:
    void expressionChanged();

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Mutable because the const compare() runs the script, which changes the evaluator's state. It
    // must stay declared before m_rowValues, whose constructor takes it.
    mutable ScriptEvaluator m_evaluator;
    mutable RowValues m_rowValues;
};

} // namespace qqsfpm

#endif // QQSFPM_EXPRESSIONSORTER_H
