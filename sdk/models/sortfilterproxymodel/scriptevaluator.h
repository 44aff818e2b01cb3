#ifndef QQSFPM_SCRIPTEVALUATOR_H
#define QQSFPM_SCRIPTEVALUATOR_H

#include <QtCore/qobject.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlscriptstring.h>

#include <memory>

class QQmlExpression;

namespace qqsfpm {

// Runs the script of an expression filter, sorter or role.
//
// Two contexts, both children of the owner's QML context: a long-lived one in which the script
// is evaluated once so that the properties it reads outside the row data are tracked (a change
// of one calls the owner back), and one for the evaluations. A script that is one expression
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

private:
    void findNames(const QString &text);
    void prepareEvaluation(const Properties &properties, QQmlContext *parent);
    QVariant callFunction(const Properties &properties, bool *failed);
    void rebuildTrackedExpression();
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
    std::unique_ptr<QQmlContext> m_evaluationContext;
    std::unique_ptr<QQmlExpression> m_evaluationExpression;
    QStringList m_evaluationNames;
    QString m_text;
    QString m_sourceFile;
    int m_line = 0;
    int m_column = 0;
    QJSValue m_function;
    QVector<int> m_argumentSources; // for each parameter, the position of its property
    bool m_changeWarned = false;
};

} // namespace qqsfpm

#endif // QQSFPM_SCRIPTEVALUATOR_H
