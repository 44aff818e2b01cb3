// Utils: the bindings and signal handlers of live objects.

#include "runtime/utils.h"

#include "engine/qmlbindings.h"
#include "engine/qmlsignals.h"
#include "log/hot_reload_exception.h"
#include "engine/qmltypenames.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>

QQmlAbstractBinding *Utils::getPropertyBinding(const QQmlProperty &property)
{
    return QmlBindings::getPropertyBinding(property);
}

// The result tells whether a binding was there to remove; a property without one is left
// untouched.
bool Utils::removePropertyBinding(const QQmlProperty &property)
{
    QQmlAbstractBinding *binding = getPropertyBinding(property);
    if (!binding)
        return false;
    QmlBindings::removeBinding(binding);
    return true;
}

void Utils::addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding)
{
    QmlBindings::addPropertyBinding(property, binding);
}

QQmlContext *Utils::expressionContext(QObject *object, bool rootChange,
                                      const QString &documentDirectory)
{
    // For the root of Button.qml used in Main.qml, qmlContext() gives the context of Main.qml,
    // where the ids of Button.qml do not resolve; a root change therefore asks for the object's
    // own context.
    return rootChange ? ownQmlContext(object, documentDirectory) : qmlContext(object);
}

void Utils::addPropertyBinding(QObject *object, const QQmlProperty &property, QQmlContext *context,
                               const QString &text, const QUrl &url, int line)
{
    QmlBindings::addPropertyBinding(object, property, context, text, url, line);
}

QQmlBoundSignal *Utils::nextSignal(QQmlBoundSignal *signal)
{
    return QmlSignals::nextSignal(signal);
}

void Utils::removeSignalHandlers(QObject *object, const QQmlProperty &signalProperty,
                                 QQmlContext *context)
{
    QmlSignals::removeSignalHandlers(object, signalProperty, context);
}

void Utils::addSignalHandler(QObject *object, const QQmlProperty &signalProperty,
                             QQmlContext *context, const QString &body, const QUrl &url, int line,
                             int column)
{
    // The sender can differ from object: for Keys.onPressed it is the attached Keys object, while
    // object remains the scope in which the handler's names resolve.
    QObject *sender = signalProperty.object();
    const QMetaMethod signal = signalProperty.method();
    // These types serve only the error text. A parameter whose type is not registered has no meta
    // type id, so its name as written in the signal is used.
    const QStringList parameterTypes = [&] {
        QStringList types;
        for (int i = 0; i < signal.parameterCount(); ++i) {
            const int type = signal.parameterType(i);
            types << (type != QMetaType::UnknownType
                              ? QmlTypeNames::ofMetaType(type)
                              : QString::fromUtf8(signal.parameterTypes().at(i)));
        }
        return types;
    }();
    const auto notAdded = [&] {
        return hot_reload_exception(
                QStringLiteral("Could not add signal handler for signal %1(%2) on object of type "
                               "%3.")
                        .arg(signalProperty.name(), parameterTypes.join(QLatin1Char(',')),
                             QmlTypeNames::of(object)));
    };
    if (!object || !sender || !context || !signalProperty.isSignalProperty())
        throw notAdded();

    // The handler's parameters take the names the signal declares, which is how the body can refer
    // to them.
    QStringList parameterNames;
    for (const QByteArray &name : signal.parameterNames())
        parameterNames << QString::fromUtf8(name);
    // For a signal with the parameter mouse and the body "a = 1" this gives (function(mouse) {a =
    // 1}). The parentheses make it an expression whose value is the function, so evaluating it
    // creates the handler without running the body.
    QQmlExpression expression(
            context, object,
            QStringLiteral("(function(%1) {%2})").arg(parameterNames.join(QLatin1Char(',')), body));
    // Set before evaluating, so that errors point into the QML file. The wrapper adds no line
    // break before the body, which keeps its line numbers right.
    expression.setSourceLocation(url.toString(), line, column);
    QJSValue value = expression.evaluate().value<QJSValue>();
    // This catches a body that does not parse; an error raised while the body runs can only show
    // up once the signal is emitted.
    if (expression.hasError())
        throw hot_reload_exception(QStringLiteral("Signal handler definition has error: %1")
                                           .arg(expression.error().toString()));
    if (!QmlSignals::addSignalHandler(object, sender, signal, context, value))
        throw notAdded();
}
