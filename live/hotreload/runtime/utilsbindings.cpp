// Utils: the bindings and signal handlers of live objects.

#include "runtime/utils.h"

#include "engine/qmlprivatemembers_p.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "runtime/utils_p.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>

// Qt 5.15 private QML engine API.
#include <private/qjsvalue_p.h>
#include <private/qmetaobject_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlboundsignal_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qv4functionobject_p.h>

QQmlAbstractBinding *Utils::getPropertyBinding(const QQmlProperty &property)
{
    if (!property.object())
        throw hot_reload_exception(
                QStringLiteral("Could not get property binding, object is null."));
    QQmlData *data = liveQmlData(property.object());
    if (!data)
        return nullptr;

    const QQmlPropertyIndex index = QQmlPropertyPrivate::propertyIndex(property);
    for (QQmlAbstractBinding *binding = data->bindings; binding; binding = binding->nextBinding()) {
        if (binding->targetPropertyIndex().coreIndex() != index.coreIndex())
            continue;
        // A whole property: its binding, or the proxy of its sub-property bindings.
        if (!index.hasValueTypeIndex())
            return binding;
        // A sub-property (font.pixelSize): its own binding, not a sibling's (font.bold).
        if (!binding->isValueTypeProxy())
            return nullptr;
        auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
        for (QQmlAbstractBinding *sub = QmlPrivateMembers::subBindings(proxy); sub;
             sub = sub->nextBinding()) {
            if (sub->targetPropertyIndex() == index)
                return sub;
        }
        return nullptr;
    }
    return nullptr;
}

bool Utils::removePropertyBinding(const QQmlProperty &property)
{
    QQmlAbstractBinding *binding = getPropertyBinding(property);
    if (!binding)
        return false;
    binding->setEnabled(false, QQmlPropertyData::DontRemoveBinding);
    binding->removeFromObject();
    return true;
}

void Utils::addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding)
{
    if (auto *qmlBinding = dynamic_cast<QQmlBinding *>(binding)) {
        qmlBinding->setTarget(property);
        // The first value goes past interceptors (a Behavior), as in a fresh load, where
        // bindings take their first values before the Behaviors are complete.
        const QQmlPropertyData::WriteFlags flags
                = QQmlPropertyData::DontRemoveBinding | QQmlPropertyData::BypassInterceptor;
        QQmlPropertyPrivate::setBinding(qmlBinding, QQmlPropertyPrivate::None, flags);
        qmlBinding->update(flags);
        return;
    }
    binding->setEnabled(true,
                        QQmlPropertyData::DontRemoveBinding | QQmlPropertyData::BypassInterceptor);
    // A binding that is still in its object's list must not be linked twice.
    if (getPropertyBinding(property) != binding)
        binding->addToObject();
}

QQmlContext *Utils::expressionContext(QObject *object, bool rootChange,
                                      const QString &documentDirectory)
{
    return rootChange ? ownQmlContext(object, documentDirectory) : qmlContext(object);
}

void Utils::addPropertyBinding(QObject *object, const QQmlProperty &property, QQmlContext *context,
                               const QString &text, const QUrl &url, int line)
{
    if (!object || !context || !property.isValid())
        throw hot_reload_exception(QStringLiteral("Could not instantiate property binding."));
    QQmlContextData *contextData = QQmlContextData::get(context);
    const QQmlPropertyData *core = &QQmlPropertyPrivate::get(property)->core;

    QQmlBinding *binding = nullptr;
    if (text.trimmed().startsWith(QLatin1Char('{'))) {
        // A block written as a binding body: a function binding.
        QQmlExpression expression(context, object,
                                  QStringLiteral("(function() ") + text + QLatin1Char(')'));
        expression.setSourceLocation(url.toString(), line);
        QJSValue value = expression.evaluate().value<QJSValue>();
        if (!value.isObject())
            throw hot_reload_exception(
                    QStringLiteral("Could not instantiate property binding, value is null."));
        QV4::FunctionObject *function = QJSValuePrivate::getValue(&value)
                ? QJSValuePrivate::getValue(&value)->as<QV4::FunctionObject>()
                : nullptr;
        if (!function) {
            qCWarning(logHR) << "Created value is not a function";
            throw hot_reload_exception(QStringLiteral("Could not instantiate property binding."));
        }
        QV4::Scope scope(function->engine());
        QV4::ScopedContext functionScope(scope, function->scope());
        binding = QQmlBinding::create(core, function->function(), object, contextData,
                                      functionScope);
    } else {
        binding = QQmlBinding::create(core, text, object, contextData, url.toString(),
                                      quint16(qMax(0, line)));
    }
    if (!binding)
        throw hot_reload_exception(QStringLiteral("Could not instantiate property binding."));

    const QQmlAbstractBinding::Ptr held(binding);
    addPropertyBinding(property, binding);
    if (binding->hasError()) {
        const QString description = binding->error(qmlEngine(object)).description();
        // The full reload that follows tells the error of the saved file: the binding must not
        // run again, and tell it again, until its tree is gone.
        binding->setEnabled(false, QQmlPropertyData::DontRemoveBinding);
        binding->removeFromObject();
        throw hot_reload_exception(QStringLiteral("Binding has error: %1").arg(description));
    }
}

QQmlBoundSignal *Utils::nextSignal(QQmlBoundSignal *signal)
{
    return signal ? QmlPrivateMembers::nextSignal(signal) : nullptr;
}

void Utils::removeSignalHandlers(QObject *object, const QQmlProperty &signalProperty,
                                 QQmlContext *context)
{
    QObject *sender = signalProperty.object();
    if (!object || !sender || !signalProperty.isSignalProperty())
        return;

    // A handler the QML engine runs, compiled from the document or added by addSignalHandler.
    // It is disabled and taken out of its object's list; it is not deleted, since the signal
    // it handles may be the one being emitted now.
    QQmlData *data = liveQmlData(object);
    if (!data)
        return;
    const int index = QMetaObjectPrivate::signalIndex(signalProperty.method());
    for (QQmlBoundSignal *handler = data->signalHandlers; handler; handler = nextSignal(handler)) {
        if (handler->signalIndex() == index && handler->senderAsObject() == sender
            && (!context || !handler->expression()
                || handler->expression()->context() == QQmlContextData::get(context))) {
            handler->setEnabled(false);
            handler->removeFromObject();
            return;
        }
    }
}

void Utils::addSignalHandler(QObject *object, const QQmlProperty &signalProperty,
                             QQmlContext *context, const QString &body, const QUrl &url, int line,
                             int column)
{
    QObject *sender = signalProperty.object();
    const QMetaMethod signal = signalProperty.method();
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

    QStringList parameterNames;
    for (const QByteArray &name : signal.parameterNames())
        parameterNames << QString::fromUtf8(name);
    QQmlExpression expression(
            context, object,
            QStringLiteral("(function(%1) {%2})").arg(parameterNames.join(QLatin1Char(',')), body));
    expression.setSourceLocation(url.toString(), line, column);
    QJSValue value = expression.evaluate().value<QJSValue>();
    if (expression.hasError())
        throw hot_reload_exception(QStringLiteral("Signal handler definition has error: %1")
                                           .arg(expression.error().toString()));
    QV4::Value *jsValue = QJSValuePrivate::getValue(&value);
    QV4::FunctionObject *function = jsValue ? jsValue->as<QV4::FunctionObject>() : nullptr;
    if (!function || !function->function())
        throw notAdded();

    // The handler runs as the QML engine runs handlers written in documents: a bound signal
    // owned by the object, with the signal's arguments under their names.
    const int index = QMetaObjectPrivate::signalIndex(signal);
    QV4::Scope scope(function->engine());
    QV4::ScopedContext functionScope(scope, function->scope());
    auto *handlerExpression
            = new QQmlBoundSignalExpression(sender, index, QQmlContextData::get(context), object,
                                            function->function(), functionScope);
    auto *handler = new QQmlBoundSignal(sender, index, object, context->engine());
    handler->takeExpression(handlerExpression);
}
