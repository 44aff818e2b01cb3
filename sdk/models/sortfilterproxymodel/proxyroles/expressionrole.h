/*
 * Declares a single role whose value comes from a script. The evaluator holds the script itself,
 * so the expression property has no copy of its own, and the row values supply what the script can
 * name.
 */
#ifndef QQSFPM_EXPRESSIONROLE_H
#define QQSFPM_EXPRESSIONROLE_H

#include "singlerole.h"
#include "sortfilterproxymodel/rowvalues.h"
#include "sortfilterproxymodel/scriptevaluator.h"

#include <QtQml/qqmlscriptstring.h>

namespace qqsfpm {

// The result of a QML script that sees the row's roles by name.
class ExpressionRole : public SingleRole
{
    Q_OBJECT
    Q_PROPERTY(QQmlScriptString expression READ expression WRITE setExpression NOTIFY
                       expressionChanged)

public:
    explicit ExpressionRole(QObject *parent = nullptr);
    ~ExpressionRole() override;

    QQmlScriptString expression() const { return m_evaluator.script(); }
    void setExpression(const QQmlScriptString &expression);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

Q_SIGNALS:
    void expressionChanged();

private:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;

    // Must stay declared before m_rowValues, whose constructor takes it: members are initialized
    // in this order.
    ScriptEvaluator m_evaluator;
    RowValues m_rowValues;
};

} // namespace qqsfpm

#endif // QQSFPM_EXPRESSIONROLE_H
