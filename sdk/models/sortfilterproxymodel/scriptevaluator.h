#ifndef QQSFPM_SCRIPTEVALUATOR_H
#define QQSFPM_SCRIPTEVALUATOR_H

#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlscriptstring.h>

#include <functional>
#include <memory>

class QQmlExpression;

namespace qqsfpm {

// Runs the script of an expression filter, sorter or role.
//
// Two contexts, both children of the owner's QML context: a long-lived one in which the script
// is evaluated once so that the properties it reads outside the row data are tracked (a change
// of one calls the owner back), and one for the evaluations. A script that throws without row
// values (model.name.toLowerCase()) stops before it reads the rest: it is tracked once more with
// the values of the first row that it evaluates without error. A script that is one expression
// becomes a function there whose parameters are the names of the values, called with each
// row's values; other scripts are evaluated with the values set as context properties.
class ScriptEvaluator
{
public:
    using Properties = QVector<QQmlContext::PropertyPair>;

    // mapNames: the names under which scripts see a row's values as one object.
    explicit ScriptEvaluator(QObject *owner,
                             const QStringList &mapNames = {QStringLiteral("model")});
    ~ScriptEvaluator();

    QQmlScriptString script() const { return m_script; }
    // Replaces the script and rebuilds the tracked expression (once a tracking context exists).
    void setScript(const QQmlScriptString &script);
    bool isEmpty() const { return m_script.isEmpty(); }
    // Whether the script may read the value of this name: it spells the name out, or it may
    // reach values by names that it does not spell out (eval, or a row object used other than
    // by "object.name").
    bool mayRead(const QString &name) const { return m_readsAnyName || m_names.contains(name); }
    // Changes with every new script.
    int scriptVersion() const { return m_scriptVersion; }

    // A new tracking context with the given placeholder properties; then the tracked expression
    // is rebuilt and its value changes call onChanged on the owner.
    void setTrackingContext(const Properties &placeholders, void (*onChanged)(QObject *owner));

    // Evaluates the script with the given properties. An error is reported as a warning on the
    // owner and sets *failed.
    QVariant evaluate(const Properties &properties, bool *failed);
    // The result as a boolean; an error or a result that is no boolean counts as valueOnFailure
    // (the latter with a warning naming the script's place).
    bool evaluateBool(const Properties &properties, bool valueOnFailure);

    // The value of property `property` (a position in the properties) for row `row`.
    using RowValue = std::function<QVariant(int row, int property)>;
    // evaluateBool() for rows 0 to count - 1 in turn, in one call of a script that is one
    // expression: the properties named as in `names`, their values given by value(). False,
    // with nothing evaluated, when the script is no expression or is running.
    bool evaluateBoolRows(const Properties &names, int count, const RowValue &value,
                          bool valueOnFailure, QVector<bool> *results);

private:
    void findNames(const QString &text);
    bool prepare(const Properties &properties, QQmlContext *parent);
    QVariant evaluateRow(const Properties &properties, QQmlContext *parent, bool *failed);
    void prepareEvaluation(const Properties &properties, QQmlContext *parent);
    bool prepareRowsFunction();
    bool toBool(const QVariant &result, bool valueOnFailure) const;
    QVariant callFunction(const Properties &properties, bool *failed);
    void rebuildTrackedExpression();
    void trackRow(const Properties &properties);
    void forgetRowTracking();
    std::unique_ptr<QQmlExpression> newTrackedExpression(QQmlContext *context);
    void trackedValueChanged();
    void warnChangeWhileRunning();
    QQmlContext *ownerContext() const;

    QObject *m_owner;
    QStringList m_mapNames;
    QQmlScriptString m_script;
    QSet<QString> m_names;
    bool m_readsAnyName = true;
    int m_scriptVersion = 0;
    void (*m_onChanged)(QObject *owner) = nullptr;
    std::unique_ptr<QQmlContext> m_trackingContext;
    std::unique_ptr<QQmlExpression> m_trackedExpression;
    // The script tracked with one row's values (a child of the tracking context), while its
    // tracking without them threw; m_rowTrackingPending until a row evaluates without error.
    std::unique_ptr<QQmlContext> m_rowTrackingContext;
    std::unique_ptr<QQmlExpression> m_rowTrackedExpression;
    bool m_rowTrackingPending = false;
    std::unique_ptr<QQmlContext> m_evaluationContext;
    std::unique_ptr<QQmlExpression> m_evaluationExpression;
    QStringList m_evaluationNames;
    QString m_text;
    QString m_sourceFile;
    int m_line = 0;
    int m_column = 0;
    QJSValue m_function;
    QJSValue m_rowsFunction; // calls m_function for a range of rows, each value in an array
    QVector<int> m_argumentSources; // for each parameter, the position of its property
    bool m_changeWarned = false;
};

} // namespace qqsfpm

#endif // QQSFPM_SCRIPTEVALUATOR_H
