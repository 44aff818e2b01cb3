#include "scriptevaluator.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlinfo.h>
#include <QtQml/private/qjsvalue_p.h>
#include <QtQml/private/qqmlengine_p.h>
#include <QtQml/private/qv4jscall_p.h>
#include <QtQml/private/qv4qobjectwrapper_p.h>

#include <algorithm>

namespace qqsfpm {

namespace {
// The evaluators whose scripts run now, innermost last (the GUI thread's only).
QVector<ScriptEvaluator *> s_running;

class RunningScope
{
public:
    explicit RunningScope(ScriptEvaluator *evaluator) { s_running.append(evaluator); }
    ~RunningScope() { s_running.removeLast(); }
};
} // namespace

ScriptEvaluator::ScriptEvaluator(QObject *owner, const QStringList &mapNames)
    : m_owner(owner)
    , m_mapNames(mapNames)
{
}

ScriptEvaluator::~ScriptEvaluator()
{
    // Expressions first: they belong to their contexts.
    m_rowTrackedExpression.reset();
    m_trackedExpression.reset();
    m_evaluationExpression.reset();
    m_rowTrackingContext.reset();
}

QQmlContext *ScriptEvaluator::ownerContext() const
{
    return qmlContext(m_owner);
}

void ScriptEvaluator::setScript(const QQmlScriptString &script)
{
    m_script = script;
    ++m_scriptVersion;
    m_changeWarned = false;
    // An expression made from the script knows its text and place.
    m_text.clear();
    if (!script.isEmpty()) {
        const QQmlExpression probe(script);
        m_text = probe.expression();
        m_sourceFile = probe.sourceFile();
        m_line = probe.lineNumber();
        m_column = probe.columnNumber();
    }
    m_function = QJSValue();
    m_rowsFunction = QJSValue();
    findNames(m_text);
    m_evaluationExpression.reset();
    m_evaluationContext.reset();
    m_evaluationNames.clear();
    rebuildTrackedExpression();
}

namespace {
bool isIdentifierStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || c.isDigit();
}
} // namespace

void ScriptEvaluator::findNames(const QString &text)
{
    // Every word of the text counts, in strings and comments too: a name too many only costs
    // the reading of a value that the script does not use.
    m_names.clear();
    m_readsAnyName = false;
    if (text.trimmed().isEmpty()) {
        m_readsAnyName = !m_script.isEmpty();
        return;
    }
    const int length = text.size();
    int i = 0;
    while (i < length) {
        if (!isIdentifierStart(text.at(i))) {
            // A number's letters ("1e5", "0x1f") are no name.
            const bool number = text.at(i).isDigit();
            ++i;
            while (number && i < length && isIdentifierPart(text.at(i)))
                ++i;
            continue;
        }
        const int start = i;
        while (i < length && isIdentifierPart(text.at(i)))
            ++i;
        const QString name = text.mid(start, i - start);
        m_names.insert(name);
        if (name == QLatin1String("eval") || name == QLatin1String("Function")) {
            m_readsAnyName = true;
        } else if (m_mapNames.contains(name)) {
            int next = i;
            while (next < length && text.at(next).isSpace())
                ++next;
            if (next == length || text.at(next) != QLatin1Char('.'))
                m_readsAnyName = true;
            else if (++next < length) {
                while (next < length && text.at(next).isSpace())
                    ++next;
                if (next == length || !isIdentifierStart(text.at(next)))
                    m_readsAnyName = true;
            }
        }
    }
}

void ScriptEvaluator::setTrackingContext(const Properties &placeholders,
                                         void (*onChanged)(QObject *owner))
{
    m_onChanged = onChanged;
    forgetRowTracking();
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
    forgetRowTracking();
    if (!m_trackingContext)
        return;
    m_trackedExpression = newTrackedExpression(m_trackingContext.get());
    // What a script reads after the point where it threw is not tracked yet: a row's values
    // take it further.
    m_rowTrackingPending = m_trackedExpression->hasError();
    m_trackedExpression->clearError();
}

void ScriptEvaluator::forgetRowTracking()
{
    m_rowTrackedExpression.reset();
    m_rowTrackingContext.reset();
    m_rowTrackingPending = false;
}

void ScriptEvaluator::trackRow(const Properties &properties)
{
    forgetRowTracking();
    if (!m_trackingContext)
        return;
    m_rowTrackingContext = std::make_unique<QQmlContext>(m_trackingContext.get());
    for (const QQmlContext::PropertyPair &property : properties)
        m_rowTrackingContext->setContextProperty(property.name, property.value);
    m_rowTrackedExpression = newTrackedExpression(m_rowTrackingContext.get());
    m_rowTrackedExpression->clearError();
}

// The script evaluated once in the context, its value changes calling the owner back.
std::unique_ptr<QQmlExpression> ScriptEvaluator::newTrackedExpression(QQmlContext *context)
{
    auto expression = std::make_unique<QQmlExpression>(m_script, context, nullptr);
    expression->setNotifyOnValueChanged(true);
    QObject::connect(expression.get(), &QQmlExpression::valueChanged, m_owner,
                     [this] { trackedValueChanged(); });
    RunningScope running(this);
    expression->evaluate();
    return expression;
}

void ScriptEvaluator::trackedValueChanged()
{
    // A script that changes what scripts read would have the model evaluate it again from
    // inside its own evaluation, and so without end.
    if (!s_running.isEmpty()) {
        s_running.last()->warnChangeWhileRunning();
        return;
    }
    if (m_onChanged)
        m_onChanged(m_owner);
}

void ScriptEvaluator::warnChangeWhileRunning()
{
    if (m_changeWarned)
        return;
    m_changeWarned = true;
    qmlWarning(m_owner) << "expression changed a property that an expression of the model reads "
                           "while it was evaluated; the change does not evaluate the expressions "
                           "again";
}

QVariant ScriptEvaluator::evaluate(const Properties &properties, bool *failed)
{
    *failed = false;
    QQmlContext *parent = ownerContext();
    if (m_script.isEmpty() || !parent)
        return QVariant();
    if (s_running.contains(this)) {
        // The script asked for its own result again (through the model), with its values half
        // replaced.
        qmlWarning(m_owner) << "expression asked for its own result while it was evaluated";
        *failed = true;
        return QVariant();
    }
    RunningScope running(this);
    const QVariant result = evaluateRow(properties, parent, failed);
    if (!*failed && m_rowTrackingPending)
        trackRow(properties);
    return result;
}

QVariant ScriptEvaluator::evaluateRow(const Properties &properties, QQmlContext *parent,
                                      bool *failed)
{
    if (prepare(properties, parent))
        return callFunction(properties, failed);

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

bool ScriptEvaluator::prepare(const Properties &properties, QQmlContext *parent)
{
    bool sameNames = m_evaluationContext && m_evaluationNames.size() == properties.size();
    for (int i = 0; sameNames && i < properties.size(); ++i)
        sameNames = m_evaluationNames.at(i) == properties.at(i).name;
    if (!sameNames)
        prepareEvaluation(properties, parent);
    return m_function.isCallable();
}

namespace {
bool isIdentifier(const QString &name)
{
    if (name.isEmpty() || !isIdentifierStart(name.at(0)))
        return false;
    return std::all_of(name.cbegin(), name.cend(), isIdentifierPart);
}
} // namespace

void ScriptEvaluator::prepareEvaluation(const Properties &properties, QQmlContext *parent)
{
    // The context keeps every name it was given: other names need a new one.
    m_evaluationExpression.reset();
    m_function = QJSValue();
    m_rowsFunction = QJSValue();
    m_evaluationContext = std::make_unique<QQmlContext>(parent);
    m_evaluationNames.clear();
    for (const QQmlContext::PropertyPair &property : properties)
        m_evaluationNames.append(property.name);

    // Names that are no identifiers cannot be spelled in the script; of equal names the last
    // counts, as the last context property of a name does.
    QStringList parameters;
    m_argumentSources.clear();
    for (int i = 0; i < properties.size(); ++i) {
        const QString &name = properties.at(i).name;
        // A name that the script does not spell needs no value.
        if (!isIdentifier(name) || !mayRead(name))
            continue;
        const int known = parameters.indexOf(name);
        if (known != -1) {
            m_argumentSources[known] = i;
            continue;
        }
        parameters.append(name);
        m_argumentSources.append(i);
    }
    // Made in the (empty) evaluation context with the owner as scope, the function finds every
    // other name where the script itself would. A script of statements does not compile so
    // and is evaluated as it is.
    QQmlExpression maker(m_evaluationContext.get(), m_owner,
                         QStringLiteral("(function(") + parameters.join(QLatin1Char(','))
                                 + QStringLiteral(") { return (") + m_text
                                 + QStringLiteral("\n); })"));
    maker.setSourceLocation(m_sourceFile, m_line, m_column);
    const QVariant function = maker.evaluate();
    if (maker.hasError())
        return;
    m_function = function.value<QJSValue>();
}

QVariant ScriptEvaluator::callFunction(const Properties &properties, bool *failed)
{
    QV4::ExecutionEngine *v4 = QJSValuePrivate::engine(&m_function);
    QQmlEnginePrivate *engine = QQmlEnginePrivate::get(v4);
    // Whatever the script reads belongs to no binding that may be evaluating around this.
    QQmlPropertyCapture *capture = engine ? engine->propertyCapture : nullptr;
    if (engine)
        engine->propertyCapture = nullptr;

    QV4::Scope scope(v4);
    QV4::ScopedFunctionObject function(scope, *QJSValuePrivate::getValue(&m_function));
    QV4::JSCallData call(scope, m_argumentSources.size());
    *call->thisObject = QV4::QObjectWrapper::wrap(v4, m_owner);
    for (int i = 0; i < m_argumentSources.size(); ++i)
        call->args[i] = v4->fromVariant(properties.at(m_argumentSources.at(i)).value);
    QV4::ScopedValue result(scope);
    if (!v4->checkStackLimits())
        result = function->call(call);
    if (engine)
        engine->propertyCapture = capture;

    if (v4->hasException) {
        qmlWarning(m_owner, v4->catchExceptionAsQmlError());
        *failed = true;
        return QVariant();
    }
    return v4->toVariant(result, -1);
}

bool ScriptEvaluator::evaluateBool(const Properties &properties, bool valueOnFailure)
{
    bool failed = false;
    const QVariant result = evaluate(properties, &failed);
    if (failed)
        return valueOnFailure;
    return toBool(result, valueOnFailure);
}

bool ScriptEvaluator::toBool(const QVariant &result, bool valueOnFailure) const
{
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
    qWarning("%s:%i:%i : Can't convert result to bool", m_sourceFile.toUtf8().constData(), m_line,
             m_column);
    return valueOnFailure;
}

bool ScriptEvaluator::prepareRowsFunction()
{
    if (m_rowsFunction.isCallable())
        return true;
    QJSEngine *engine = QJSValuePrivate::engine(&m_function)->jsEngine();
    if (!engine)
        return false;
    // The values of the rows come as one array per parameter; the results fill an array in
    // row order, so that its length after an exception is the row that threw. A script that
    // does not spell "this" is called without it.
    QString columns;
    QString arguments;
    for (int i = 0; i < m_argumentSources.size(); ++i) {
        columns += QStringLiteral(", c%1").arg(i);
        arguments += QStringLiteral(", c%1[i]").arg(i);
    }
    const QString call = mayRead(QStringLiteral("this"))
            ? QStringLiteral("f.call(self") + arguments + QLatin1Char(')')
            : QStringLiteral("f(") + arguments.mid(2) + QLatin1Char(')');
    m_rowsFunction
            = engine->evaluate(QStringLiteral("(function(f, self, start, count, results") + columns
                               + QStringLiteral(") { for (var i = start; i < count; ++i) "
                                                "results[i] = ")
                               + call + QStringLiteral("; })"));
    return m_rowsFunction.isCallable();
}

bool ScriptEvaluator::evaluateBoolRows(const Properties &names, int count, const RowValue &value,
                                       bool valueOnFailure, QVector<bool> *results)
{
    QQmlContext *parent = ownerContext();
    if (m_script.isEmpty() || !parent || s_running.contains(this))
        return false;
    RunningScope running(this);
    if (!prepare(names, parent) || !prepareRowsFunction())
        return false;

    QV4::ExecutionEngine *v4 = QJSValuePrivate::engine(&m_function);
    QQmlEnginePrivate *engine = QQmlEnginePrivate::get(v4);
    QQmlPropertyCapture *capture = engine ? engine->propertyCapture : nullptr;
    if (engine)
        engine->propertyCapture = nullptr;

    // The rows go in chunks, so that the arrays stay small and are reused.
    constexpr int Chunk = 1024;
    QV4::Scope scope(v4);
    const int parameters = m_argumentSources.size();
    QV4::ScopedFunctionObject rowsFunction(scope, *QJSValuePrivate::getValue(&m_rowsFunction));
    QV4::JSCallData call(scope, 5 + parameters);
    QV4::ScopedArrayObject rowResults(scope, v4->newArrayObject());
    rowResults->arrayReserve(Chunk);
    call->args[0] = *QJSValuePrivate::getValue(&m_function);
    call->args[1] = QV4::QObjectWrapper::wrap(v4, m_owner);
    call->args[4] = rowResults->asReturnedValue();
    QV4::ScopedArrayObject column(scope);
    for (int i = 0; i < parameters; ++i) {
        column = v4->newArrayObject();
        column->arrayReserve(Chunk);
        call->args[5 + i] = column->asReturnedValue();
    }
    QV4::ScopedValue cell(scope);

    results->resize(count);
    int firstWithoutError = -1;
    for (int base = 0; base < count; base += Chunk) {
        const int size = qMin(Chunk, count - base);
        for (int i = 0; i < parameters; ++i) {
            column = call->args[5 + i];
            column->setArrayLengthUnchecked(0);
            for (int row = 0; row < size; ++row) {
                cell = v4->fromVariant(value(base + row, m_argumentSources.at(i)));
                column->push_back(cell);
            }
        }
        call->args[3] = QV4::Value::fromInt32(size);
        rowResults->setArrayLengthUnchecked(0);
        int start = 0;
        while (start < size) {
            call->args[2] = QV4::Value::fromInt32(start);
            if (!v4->checkStackLimits())
                rowsFunction->call(call);
            const int done = qMin(int(rowResults->getLength()), size);
            if (firstWithoutError == -1 && done > start)
                firstWithoutError = base + start;
            for (int row = start; row < done; ++row) {
                cell = rowResults->get(uint(row));
                bool &result = (*results)[base + row];
                if (cell->isBoolean())
                    result = cell->booleanValue();
                else if (cell->isNumber())
                    result = cell->toNumber() != 0;
                else
                    result = toBool(v4->toVariant(cell, -1), valueOnFailure);
            }
            if (!v4->hasException)
                break;
            // The row at which the script threw fails alone; the rest go on from the next.
            qmlWarning(m_owner, v4->catchExceptionAsQmlError());
            if (done >= size)
                break;
            (*results)[base + done] = valueOnFailure;
            start = done + 1;
            rowResults->setArrayLengthUnchecked(uint(start));
        }
    }
    if (engine)
        engine->propertyCapture = capture;
    if (m_rowTrackingPending && firstWithoutError != -1) {
        Properties properties = names;
        for (int i = 0; i < properties.size(); ++i)
            properties[i].value = value(firstWithoutError, i);
        trackRow(properties);
    }
    return true;
}

} // namespace qqsfpm
