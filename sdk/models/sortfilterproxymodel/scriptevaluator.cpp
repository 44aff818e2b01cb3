#include "scriptevaluator.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

ScriptEvaluator::ScriptEvaluator(QObject *owner)
    : m_owner(owner)
{
}

ScriptEvaluator::~ScriptEvaluator()
{
    // Expressions first: they belong to their contexts.
    m_trackedExpression.reset();
    m_evaluationExpression.reset();
}

QQmlContext *ScriptEvaluator::ownerContext() const
{
    return qmlContext(m_owner);
}

void ScriptEvaluator::setScript(const QQmlScriptString &script)
{
    m_script = script;
    m_evaluationExpression.reset();
    m_evaluationContext.reset();
    m_evaluationNames.clear();
    rebuildTrackedExpression();
}

void ScriptEvaluator::setTrackingContext(const Properties &placeholders,
                                         void (*onChanged)(QObject *owner))
{
    m_onChanged = onChanged;
    m_trackedExpression.reset();
    m_trackingContext.reset();
    QQmlContext *parent = ownerContext();
    if (!parent)
        return;
    m_trackingContext = std::make_unique<QQmlContext>(parent);
    for (const QQmlContext::PropertyPair &property : placeholders)
        m_trackingContext->setContextProperty(property.name, property.value);
    rebuildTrackedExpression();
}

void ScriptEvaluator::rebuildTrackedExpression()
{
    if (!m_trackingContext)
        return;
    m_trackedExpression
            = std::make_unique<QQmlExpression>(m_script, m_trackingContext.get(), nullptr);
    m_trackedExpression->setNotifyOnValueChanged(true);
    QObject *owner = m_owner;
    auto onChanged = m_onChanged;
    QObject::connect(m_trackedExpression.get(), &QQmlExpression::valueChanged, owner,
                     [owner, onChanged] {
                         if (onChanged)
                             onChanged(owner);
                     });
    m_trackedExpression->evaluate();
    m_trackedExpression->clearError();
}

QVariant ScriptEvaluator::evaluate(const Properties &properties, bool *failed)
{
    *failed = false;
    QQmlContext *parent = ownerContext();
    if (m_script.isEmpty() || !parent)
        return QVariant();

    bool sameNames = m_evaluationContext && m_evaluationNames.size() == properties.size();
    for (int i = 0; sameNames && i < properties.size(); ++i)
        sameNames = m_evaluationNames.at(i) == properties.at(i).name;
    if (!sameNames) {
        // The context keeps every name it was given: other names need a new one.
        m_evaluationExpression.reset();
        m_evaluationContext = std::make_unique<QQmlContext>(parent);
        m_evaluationNames.clear();
        for (const QQmlContext::PropertyPair &property : properties)
            m_evaluationNames.append(property.name);
    }
    for (const QQmlContext::PropertyPair &property : properties)
        m_evaluationContext->setContextProperty(property.name, property.value);
    if (!m_evaluationExpression) {
        m_evaluationExpression
                = std::make_unique<QQmlExpression>(m_script, m_evaluationContext.get(), nullptr);
    }

    const QVariant result = m_evaluationExpression->evaluate();
    if (m_evaluationExpression->hasError()) {
        qmlWarning(m_owner, m_evaluationExpression->error());
        m_evaluationExpression->clearError();
        *failed = true;
        return QVariant();
    }
    return result;
}

bool ScriptEvaluator::evaluateBool(const Properties &properties, bool valueOnFailure)
{
    bool failed = false;
    const QVariant result = evaluate(properties, &failed);
    if (failed)
        return valueOnFailure;
    switch (result.userType()) {
    case QMetaType::Bool:
        return result.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return result.toDouble() != 0;
    default:
        break;
    }
    qWarning("%s:%i:%i : Can't convert result to bool",
             m_evaluationExpression->sourceFile().toUtf8().constData(),
             m_evaluationExpression->lineNumber(), m_evaluationExpression->columnNumber());
    return valueOnFailure;
}

} // namespace qqsfpm
