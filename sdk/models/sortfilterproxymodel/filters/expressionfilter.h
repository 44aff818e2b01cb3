/*
 * Declares a filter whose verdict comes from a QML script. The evaluator holds the script, which
 * the expression property reads back from it, and the row values supply what the script sees. The
 * filter base applies "enabled" and "inverted" to the result.
 */
#ifndef QQSFPM_EXPRESSIONFILTER_H
#define QQSFPM_EXPRESSIONFILTER_H

#include "filter.h"
#include "sortfilterproxymodel/rowvalues.h"
#include "sortfilterproxymodel/scriptevaluator.h"

#include <QtQml/qqmlscriptstring.h>

namespace qqsfpm {

// Passes the rows for which a QML script, seeing the row's roles by name, gives true.
class ExpressionFilter : public Filter
{
    Q_OBJECT
    Q_PROPERTY(QQmlScriptString expression READ expression WRITE setExpression NOTIFY
                       expressionChanged)

public:
    explicit ExpressionFilter(QObject *parent = nullptr);
    ~ExpressionFilter() override;

    QQmlScriptString expression() const { return m_evaluator.script(); }
    void setExpression(const QQmlScriptString &expression);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;
    bool readsRowIndex() const override;

Q_SIGNALS:
    void expressionChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Mutable because filterRow() is const but evaluates through both members. Keep this one
    // declared first: m_rowValues is constructed from it, and members are initialized in
    // declaration order.
    mutable ScriptEvaluator m_evaluator;
    mutable RowValues m_rowValues;
};

} // namespace qqsfpm

#endif // QQSFPM_EXPRESSIONFILTER_H
