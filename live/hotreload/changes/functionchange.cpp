/*
 * Adds, replaces or removes one JavaScript function on live QML objects without recreating them.
 * The new source is evaluated separately for each object, in that object's context, and the
 * resulting callable is kept as a property of the object in place of its method. On a Connections,
 * the same callable is also attached to the target's signal. What the calling bindings give is
 * recorded before the first object changes and used afterwards to bring them up to date.
 */
#include "changes/functionchange.h"

#include "changes/droppedcallers.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/functions.h"
#include "kept/addedmembers.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>

namespace {
// A Connections runs the function itself as the handler of its target's signal, as a fresh
// load does: the arguments take the names of the function's own parameters.
void addConnectionsHandler(QObject *connections, const QQmlProperty &signal, QQmlContext *context,
                           QJSValue function)
{
    if (!Functions::addConnectionsHandler(connections, signal, context, function))
        throw hot_reload_exception(
                QStringLiteral("Could not add signal handler for signal %1 on object of type %2.")
                        .arg(signal.name(),
                             QString::fromUtf8(connections->metaObject()->className())));
}
} // namespace

// A Connections object runs its on<Signal> functions as handlers of its target's signals: the
// signal of the target that the function handles, invalid for any other function.
QQmlProperty FunctionChange::connectionsSignal(QObject *object) const
{
    // The size test must come before at(2), which needs a third character. So "on" fails by its
    // length and "once" by its lower-case c, while "onClicked" goes on to the lookup.
    if (!object || !object->inherits("QQmlConnections") || name.size() <= 2
        || !name.startsWith(QLatin1String("on")) || !name.at(2).isUpper())
        return QQmlProperty();
    QObject *target = object->property("target").value<QObject *>();
    if (!target)
        return QQmlProperty();
    // QQmlProperty resolves an on<Signal> name to the signal itself, so a target without that
    // signal gives an invalid property, and an ordinary property of that name fails the second
    // test.
    const QQmlProperty signal(target, name);
    return signal.isValid() && signal.isSignalProperty() ? signal : QQmlProperty();
}

void FunctionChange::removeConnectionsHandler(QObject *object) const
{
    const QQmlProperty signal = connectionsSignal(object);
    if (signal.isValid())
        Utils::removeSignalHandlers(object, signal);
}

FunctionChange::FunctionChange(Match *match)
    : Change(match)
{
}

int FunctionChange::priority() const
{
    // Import changes return 50 in order to run after every other change, so a higher number runs
    // earlier and functions are in place before imports are handled.
    return 101;
}

void FunctionChange::apply(QObject *liveRoot) const
{
    const QByteArray functionName = name.toUtf8();
    const QString directory = match && match->model ? match->model->documentDirectory : QString();
    bool changed = false;
    const QSet<QObject *> objects = objectsForChange(liveRoot);
    // What the bindings give before the change, to tell those the new function changes; a
    // function of no live object changes none.
    const AddedMembers::BindingValues before = objects.isEmpty()
            ? AddedMembers::BindingValues()
            : AddedMembers::bindingValues(liveRoot, {name});
    // And those the engine let go, depending on nothing but the function.
    const DroppedCallers dropped(
            objects.isEmpty() || kind == FunctionDiff::REMOVE ? nullptr : match, name, liveRoot);

    for (QObject *object : objects) {
        if (!object)
            continue;

        if (kind == FunctionDiff::REMOVE) {
            const QList<int> methods
                    = CustomDynamicMetaObjectBuilder::visibleMethods(object, functionName);
            if (!methods.isEmpty()) {
                CustomDynamicMetaObjectBuilder(object).removeMethod(methods.last()).install();
            } else {
                // A function that was added or replaced by an earlier change is no longer a method
                // but a property holding the callable, so that is where the removal looks next.
                // When neither exists, the object doesn't count as changed.
                QQmlProperty property(object, name);
                if (!property.isValid()) {
                    qCWarning(logHR) << "Function change found, but function doesn't exist?";
                    continue;
                }
                object->setProperty(functionName.constData(), QVariant());
                CustomDynamicMetaObjectBuilder(object).removeProperty(functionName).install();
            }
            removeConnectionsHandler(object);
            changed = true;
            continue;
        }

        QQmlContext *context = Utils::expressionContext(object, isRootChange(), directory);
        if (!context)
            throw hot_reload_exception(
                    QStringLiteral("Function definition has error: no QML context"));
        // The parentheses turn the declaration into an expression: "function f() { return 1 }"
        // alone would only declare f, while "(function f() { return 1 })" evaluates to the
        // function. Evaluating it per object gives each one a function bound to its own scope.
        QQmlExpression expression(context, object, QLatin1Char('(') + source + QLatin1Char(')'));
        if (expression.hasError())
            throw hot_reload_exception(QStringLiteral("Function definition has error: %1")
                                               .arg(expression.error().toString()));
        expression.setSourceLocation(match ? match->url.toString() : QString(), line, column);
        const QVariant result = expression.evaluate();
        if (expression.hasError())
            throw hot_reload_exception(QStringLiteral("Function definition has error: %1")
                                               .arg(expression.error().toString()));
        // These checks come before the object is touched, so a source that gives no callable
        // leaves its present function in place.
        const QJSValue value = result.value<QJSValue>();
        if (!result.isValid() || value.isUndefined())
            throw hot_reload_exception(QStringLiteral("New function value is undefined."));
        if (!value.isCallable())
            throw hot_reload_exception(
                    QStringLiteral("Function definition has error: not a function"));
        if (name.isEmpty()) {
            qCWarning(logHR) << "Function with no name added, will not be callable from QML";
            continue;
        }

        // The first replacement of a method takes the else branch and turns it into a property;
        // the next one finds that property and only writes the new value.
        QQmlProperty property(object, name);
        if (property.isProperty()) {
            object->setProperty(functionName.constData(), QVariant::fromValue(value));
        } else {
            CustomDynamicMetaObjectBuilder builder(object);
            const QList<int> methods
                    = CustomDynamicMetaObjectBuilder::visibleMethods(object, functionName);
            for (int index : methods)
                builder.removeMethod(index);
            builder.addProperty(functionName, QMetaType::type("QJSValue"),
                                QVariant::fromValue(value), true, false, false);
            builder.install();
        }

        const QQmlProperty signal = connectionsSignal(object);
        if (signal.isValid()) {
            // The old handler goes first, otherwise one emission of the signal would run both the
            // old and the new function.
            Utils::removeSignalHandlers(object, signal);
            addConnectionsHandler(object, signal, context, value);
        }
        changed = true;
    }

    // Those calling the replaced function take its new value and from now on depend on its
    // property.
    if (changed) {
        AddedMembers::reevaluateChanged(before);
        // A caller that gave "a" before and gives "b" now is written; one that still gives "a", or
        // whose property has a binding by now, is left alone.
        dropped.writeChanged();
    }
}

QDebug FunctionChange::debug(QDebug debug) const
{
    Change::debug(debug) << "FunctionChange" << name
                         << QMetaEnum::fromType<FunctionDiff::FunctionDiffKind>().valueToKey(kind)
                         << ids;
    return debug;
}

int FunctionChange::sourceLine() const
{
    // Zero, the default, means that no line was set, and the base class then supplies one.
    return line > 0 ? line : Change::sourceLine();
}
