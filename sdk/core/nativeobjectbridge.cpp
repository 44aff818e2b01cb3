/*
 * Lets QML read, write and call a wrapped QObject by member name. Both call entry points end in
 * call(), which invokes the method on the spot, turns its QVariant result into a script value
 * through toJs(), hands that to the optional handler and then returns it. Class-level properties
 * and construction have nothing behind them and answer undefined.
 */
#include "nativeobjectbridge.h"

#include <QtQml/qjsengine.h>

NativeObjectBridge::NativeObjectBridge(QObject *object, QObject *parent)
    : QObject(parent)
    , m_object(object)
{
}

QJSValue NativeObjectBridge::toJs(const QVariant &value) const
{
    // An engine is found only once this bridge itself is known to one, for instance after being
    // handed to QML; until then results become undefined.
    QJSEngine *engine = qjsEngine(this);
    return engine ? engine->toScriptValue(value) : QJSValue();
}

QJSValue NativeObjectBridge::call(const QString &methodName, const QJSValue &parameters,
                                  const QJSValue &resultHandler, bool isStatic)
{
    Q_UNUSED(isStatic) // static and instance methods are both the wrapped object's here
    QVariant result;
    // invokeMethod() matches by signature: the method must be invokable, take one QJSValue and
    // return a QVariant. On a mismatch or a destroyed object the handler is not run.
    if (!m_object
        || !QMetaObject::invokeMethod(m_object, methodName.toUtf8().constData(),
                                      Qt::DirectConnection, Q_RETURN_ARG(QVariant, result),
                                      Q_ARG(QJSValue, parameters))) {
        return QJSValue();
    }
    const QJSValue value = toJs(result);
    // The handler's own return value is dropped; the caller gets the method's result.
    if (resultHandler.isCallable())
        QJSValue(resultHandler).call({value});
    return value;
}

QJSValue NativeObjectBridge::callMethod(const QString &methodName, const QJSValue &parameters,
                                        NativeObjectBridge::Thread thread,
                                        const QJSValue &resultHandler)
{
    Q_UNUSED(thread) // calls run on the calling thread here
    return call(methodName, parameters, resultHandler, false);
}

QJSValue NativeObjectBridge::getProperty(const QString &propertyName)
{
    // An unknown name reads as an invalid QVariant, which becomes undefined.
    return m_object ? toJs(m_object->property(propertyName.toUtf8().constData())) : QJSValue();
}

void NativeObjectBridge::setProperty(const QString &propertyName, const QJSValue &propertyValue)
{
    // A name the object does not declare is stored as a dynamic property.
    if (m_object)
        m_object->setProperty(propertyName.toUtf8().constData(), propertyValue.toVariant());
}

QJSValue NativeObjectBridge::getClass()
{
    return QJSValue();
}

QJSValue NativeClassBridge::callStaticMethod(const QString &methodName, const QJSValue &parameters,
                                             NativeObjectBridge::Thread thread,
                                             const QJSValue &resultHandler)
{
    Q_UNUSED(thread)
    return call(methodName, parameters, resultHandler, true);
}

QJSValue NativeClassBridge::getStaticProperty(const QString &fieldName)
{
    Q_UNUSED(fieldName)
    return QJSValue();
}

void NativeClassBridge::setStaticProperty(const QString &fieldName, const QJSValue &value)
{
    Q_UNUSED(fieldName)
    Q_UNUSED(value)
}

QJSValue NativeClassBridge::newInstance(const QJSValue &parameters, const QString &constructorName,
                                        NativeObjectBridge::Thread thread,
                                        const QJSValue &resultHandler)
{
    Q_UNUSED(parameters)
    Q_UNUSED(constructorName)
    Q_UNUSED(thread)
    if (resultHandler.isCallable())
        QJSValue(resultHandler).call({QJSValue()});
    return QJSValue();
}

QJSValue NativeObjectUtils::getClass(const QString &className)
{
    Q_UNUSED(className)
    return QJSValue();
}
