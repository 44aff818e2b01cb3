#include "engine/qmlbindings.h"

#include "engine/qmlobjecttree_p.h"
#include "engine/qmlprivatemembers.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlExpression>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private QML engine API: bindings, their proxies, and the interceptor meta-objects.
#include <private/qjsvalue_p.h>
#include <private/qqmlbinding_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qqmlvaluetypeproxybinding_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qv4functionobject_p.h>

using QmlObjectTree::liveQmlData;

static_assert(std::is_same<decltype(QQmlData::bindings), QQmlAbstractBinding *>::value,
              "the bindings of QQmlData changed");
static_assert(std::is_same<decltype(QQmlData::propertyCache), QQmlPropertyCache *>::value,
              "the property cache of QQmlData changed");
static_assert(std::is_same<decltype(QQmlPropertyPrivate::core), QQmlPropertyData>::value,
              "the core of QQmlPropertyPrivate changed");
static_assert(std::is_same<decltype(QQmlInterceptorMetaObject::interceptors),
                           QQmlPropertyValueInterceptor *>::value,
              "the interceptors of QQmlInterceptorMetaObject changed");
static_assert(std::is_same<decltype(QQmlInterceptorMetaObject::parent),
                           QBiPointer<QDynamicMetaObjectData, const QMetaObject>>::value,
              "the parent of QQmlInterceptorMetaObject changed");

QQmlAbstractBinding *QmlBindings::getPropertyBinding(const QQmlProperty &property)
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

void QmlBindings::removeBinding(QQmlAbstractBinding *binding)
{
    binding->setEnabled(false, QQmlPropertyData::DontRemoveBinding);
    binding->removeFromObject();
}

void QmlBindings::addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding)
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

void QmlBindings::addPropertyBinding(QObject *object, const QQmlProperty &property,
                                     QQmlContext *context, const QString &text, const QUrl &url,
                                     int line)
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
        removeBinding(binding);
        throw hot_reload_exception(QStringLiteral("Binding has error: %1").arg(description));
    }
}

void QmlBindings::addInterceptor(QObject *object, const QQmlProperty &property,
                                 QQmlPropertyValueInterceptor *interceptor)
{
    QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(object);
    if (!meta) {
        QQmlData *data = QQmlData::get(object, true);
        QQmlRefPointer<QQmlPropertyCache> cache = data->propertyCache;
        if (!cache && qmlEngine(property.object()))
            cache = QQmlData::ensurePropertyCache(qmlEngine(property.object()), object);
        // An object that was not made from a document of its own (the object of a grouped
        // property) has the cache of its class, whose meta-object is the class's own: the
        // interceptor's meta-object, which stands in front of that one, takes a cache that
        // adds nothing, or the class's properties would be listed twice.
        if (cache && cache->createMetaObject() == object->metaObject()) {
            cache.adopt(cache->copyAndReserve(0, 0, 0, 0));
            static int counter = 0;
            QmlPrivateMembers::dynamicClassName(cache.data())
                    = QByteArray(object->metaObject()->className()) + "_QML_"
                    + QByteArray::number(++counter);
        }
        meta = new QQmlInterceptorMetaObject(object, cache);
    }
    const QQmlPropertyIndex index = QQmlPropertyPrivate::propertyIndex(property);
    meta->registerInterceptor(index, interceptor);

    QQmlData *data = QQmlData::get(object, false);
    for (QQmlAbstractBinding *binding = data ? data->bindings : nullptr; binding;
         binding = binding->nextBinding()) {
        if (binding->targetPropertyIndex().coreIndex() != index.coreIndex())
            continue;
        QmlPrivateMembers::setCanUseAccessor(binding, false);
        // The bindings of the sub-properties (font.pixelSize) write through the interceptor too.
        if (binding->isValueTypeProxy()) {
            auto *proxy = static_cast<QQmlValueTypeProxyBinding *>(binding);
            for (QQmlAbstractBinding *sub = QmlPrivateMembers::subBindings(proxy); sub;
                 sub = sub->nextBinding())
                QmlPrivateMembers::setCanUseAccessor(sub, false);
        }
    }
}

void QmlBindings::removeInterceptor(QObject *object, QQmlPropertyValueInterceptor *interceptor)
{
    QQmlInterceptorMetaObject *meta = QQmlInterceptorMetaObject::get(object);
    while (meta) {
        for (QQmlPropertyValueInterceptor **link = &meta->interceptors; *link;
             link = &QmlPrivateMembers::nextInterceptor(*link)) {
            if (*link == interceptor) {
                *link = QmlPrivateMembers::nextInterceptor(interceptor);
                break;
            }
        }
        meta = meta->parent.isT1() ? dynamic_cast<QQmlInterceptorMetaObject *>(meta->parent.asT1())
                                   : nullptr;
    }
}

bool QmlBindings::writeBypassingInterceptors(const QQmlProperty &property, const QVariant &value)
{
    return QQmlPropertyPrivate::write(property, value, QQmlPropertyData::BypassInterceptor);
}

bool QmlBindings::writeValueBypassingInterceptors(const QQmlProperty &property,
                                                  const QVariant &value)
{
    return QQmlPropertyPrivate::get(property)->writeValueProperty(
            value, QQmlPropertyData::BypassInterceptor);
}
