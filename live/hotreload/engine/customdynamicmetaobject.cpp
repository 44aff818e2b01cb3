#include "engine/customdynamicmetaobject_p.h"

#include "engine/aliasdata.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/custommetaobjecttype.h"
#include "log/hotreloadlogging.h"

#include <QtCore/QPointer>
#include <QtQml/QJSEngine>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

#include <cstdlib>

// Qt 5.15 private API: meta-object internals of QtCore, and the property caches, per-object
// data and notifiers of the QML engine.
#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlnotifier_p.h>
#include <private/qqmlpropertycache_p.h>

#include <type_traits>

// This meta-object is a QML one (QQmlVMEMetaObject) whose members it replaces: it takes the
// whole of a built meta-object's data as its own, works on the object, the property cache and
// the flag of a meta-object that was given data, and is found as the object's meta-object.
static_assert(std::is_base_of<QMetaObject, QAbstractDynamicMetaObject>::value,
              "a dynamic meta-object is no longer a meta-object");
static_assert(
        std::is_same<decltype(QQmlInterceptorMetaObject::object), QObject *>::value
                && std::is_same<decltype(QQmlInterceptorMetaObject::cache),
                                QQmlRefPointer<QQmlPropertyCache>>::value
                && std::is_same<decltype(QQmlInterceptorMetaObject::hasAssignedMetaObjectData),
                                bool>::value,
        "the members of QQmlInterceptorMetaObject changed");
static_assert(std::is_same<decltype(QObjectData::metaObject), QDynamicMetaObjectData *>::value,
              "the dynamic meta-object of QObjectData changed");
static_assert(std::is_same<decltype(QQmlData::propertyCache), QQmlPropertyCache *>::value,
              "the property cache of QQmlData changed");

namespace {

using Member = CustomMetaObjectType::Member;

QV4::ExecutionEngine *javaScriptEngine(CustomMetaObjectType *type)
{
    Q_ASSERT(type->engine());
    return QQmlEnginePrivate::getV4Engine(type->engine());
}

// The property cache that describes the base meta-object, with one reference for the caller.
// The object's QML data gets created here: the base class needs it.
QQmlRefPointer<QQmlPropertyCache> baseCache(QObject *object, const QMetaObject *base)
{
    QQmlData *data = QQmlData::get(object, true);
    QQmlPropertyCache *cache = data->propertyCache;
    if (!cache && !QObjectPrivate::get(object)->metaObject)
        cache = QQmlMetaType::propertyCache(base); // a static meta-object; kept by the engine
    if (cache && cache->propertyCount() == base->propertyCount()
        && cache->methodCount() == base->methodCount()) {
        return QQmlRefPointer<QQmlPropertyCache>(cache);
    }
    // Another dynamic meta-object that the engine has no cache for: a cache of our own, kept
    // out of the engine's registry, which is keyed by meta-object address.
    return QQmlRefPointer<QQmlPropertyCache>(new QQmlPropertyCache(base),
                                             QQmlRefPointer<QQmlPropertyCache>::Adopt);
}

// Assigns a value to storage of the given type; leaves the storage as it is when the value
// does not convert to that type.
void assignValue(int type, void *target, const QVariant &value)
{
    if (!target || type == QMetaType::UnknownType)
        return;
    if (type == QMetaType::QVariant) {
        *reinterpret_cast<QVariant *>(target) = value;
        return;
    }
    QVariant converted = value;
    if (converted.userType() != type && !converted.convert(type))
        return;
    QMetaType::destruct(type, target);
    QMetaType::construct(type, target, converted.constData());
}

QObject *resolveAlias(const AliasData &alias)
{
    if (!alias.context)
        return nullptr;
    return alias.context->contextProperty(alias.idName).value<QObject *>();
}

// Property caches keep pointers into the string data of the meta-objects they were made from,
// and may outlive the dynamic meta-object (JavaScript lookups hold references to them). Levels
// of replaced member tables are kept here until their caches are gone. The list is reachable
// until the program ends.
struct RetiredGenerations
{
    QList<QVector<QMetaObject *>> levels;
    QList<QVector<QQmlPropertyCache *>> caches;
};

RetiredGenerations *retiredGenerations()
{
    static RetiredGenerations *retired = new RetiredGenerations;
    return retired;
}

} // namespace

CustomDynamicMetaObject::CustomDynamicMetaObject(CustomMetaObjectType *type, QObject *object)
    : QQmlVMEMetaObject(javaScriptEngine(type), object, baseCache(object, type->baseMetaObject()),
                        QQmlRefPointer<QV4::ExecutableCompilationUnit>(), -1)
    , m_objectType(type)
{
    m_objectType->addref();
    m_baseCache = cache;
    // Until the first install this meta-object reads as the one it was put on.
    copyTypeMetaObject(type->baseMetaObject());
    hasAssignedMetaObjectData = true;
}

CustomDynamicMetaObject::~CustomDynamicMetaObject()
{
    auto &registry = CustomDynamicMetaObjectBuilder::CMO_BY_OBJECT;
    const auto it = registry.constFind(object);
    if (it != registry.cend() && it.value() == this)
        registry.erase(it);

    for (const QMetaObject::Connection &connection : qAsConst(m_aliasConnections))
        QObject::disconnect(connection);
    m_methodFunctions.clear();
    m_propertyValues.clear();

    // The base classes still run on this meta-object's data: its levels are released by a
    // later sweep, not by this one.
    cache = m_baseCache;
    releaseRetired();
    retire(m_generation, false);
    m_objectType->release();
}

const QMetaObject *CustomDynamicMetaObject::nativeMetaObject() const
{
    return m_baseCache ? m_baseCache->firstCppMetaObject() : nullptr;
}

void CustomDynamicMetaObject::install(const QMap<int, QVariant> &values,
                                      const QMap<int, QJSValue> &functions)
{
    QObject *owner = object;
    if (QQmlData::wasDeleted(owner))
        return;

    // New levels and a property cache for each of them, from the base cache up.
    Generation generation;
    QMetaObject *top = m_objectType->build();
    for (const QMetaObject *level = top; level && level != m_objectType->baseMetaObject();
         level = level->superClass()) {
        generation.levels.prepend(const_cast<QMetaObject *>(level));
    }
    QQmlPropertyCache *levelCache = m_baseCache.data();
    for (QMetaObject *level : qAsConst(generation.levels)) {
        levelCache = levelCache->copyAndAppend(level);
        generation.caches.append(levelCache);
    }

    copyTypeMetaObject(top);
    hasAssignedMetaObjectData = true;
    Q_ASSERT(QObjectPrivate::get(owner)->metaObject == this);
    cache = levelCache;
    if (QQmlData *data = QQmlData::get(owner)) {
        if (data->propertyCache)
            data->propertyCache->release();
        data->propertyCache = levelCache;
        levelCache->addref();
    }
    retire(m_generation);
    m_generation = generation;

    // Values of members that are gone.
    for (auto it = m_propertyValues.begin(); it != m_propertyValues.end();) {
        const Member *member = m_objectType->property(it.key());
        if (member && member->state == Member::Live) {
            ++it;
            continue;
        }
        disconnectAlias(it.key());
        it = m_propertyValues.erase(it);
    }
    for (auto it = m_methodFunctions.begin(); it != m_methodFunctions.end();) {
        const Member *member = m_objectType->method(it.key());
        if (member && member->state == Member::Live)
            ++it;
        else
            it = m_methodFunctions.erase(it);
    }

    const QPointer<QObject> guard(owner);
    for (auto it = values.cbegin(); it != values.cend() && guard; ++it) {
        const Member *member = m_objectType->property(it.key());
        if (!member || member->state != Member::Live)
            continue;
        disconnectAlias(it.key());
        if (it.value().userType() == AliasData::metaType())
            installAlias(it.key(), it.value());
        else
            setValue(it.key(), it.value());
    }
    if (!guard)
        return;

    for (auto it = functions.cbegin(); it != functions.cend(); ++it) {
        const Member *member = m_objectType->method(it.key());
        if (member && member->kind == Member::Method && member->state == Member::Live)
            m_methodFunctions.insert(it.key(), it.value());
    }
}

void CustomDynamicMetaObject::installAlias(int index, const QVariant &value)
{
    m_propertyValues.insert(index, value);
    const AliasData alias = value.value<AliasData>();
    const QMetaMethod notifySignal = QMetaObject::property(index).notifySignal();

    if (!alias.propertyName.isEmpty()) {
        const QQmlProperty target(resolveAlias(alias), alias.propertyName, alias.context);
        const QMetaMethod targetSignal = target.property().notifySignal();
        if (target.isValid() && target.object() && targetSignal.isValid()
            && notifySignal.isValid()) {
            m_aliasConnections.insert(
                    index, QObject::connect(target.object(), targetSignal, object, notifySignal));
            // What depends on an earlier declaration of the alias (an alias of another document
            // onto it) hears the new target's changes.
            const Member *member = m_objectType->property(index);
            for (int former : member ? member->formerNotifySignals : QVector<int>()) {
                const QMetaMethod formerSignal = QMetaObject::method(former);
                if (formerSignal.isValid() && formerSignal.parameterCount() == 0)
                    m_aliasConnections.insert(
                            index,
                            QObject::connect(target.object(), targetSignal, object, formerSignal));
            }
        }
    }

    // Bindings and handlers that read the alias evaluate again, also those that read it through
    // an earlier declaration.
    if (QQmlData *data = QQmlData::get(object)) {
        if (notifySignal.isValid())
            QQmlNotifier::notify(data, QMetaObjectPrivate::signalIndex(notifySignal));
    }
    const Member *member = m_objectType->property(index);
    const QPointer<QObject> guard(object);
    for (int former : member ? member->formerNotifySignals : QVector<int>()) {
        if (!guard)
            break;
        if (QMetaObject::method(former).parameterCount() == 0)
            QMetaObject::activate(guard.data(), former, nullptr);
    }
}

void CustomDynamicMetaObject::disconnectAlias(int index)
{
    for (const QMetaObject::Connection &connection : m_aliasConnections.values(index))
        QObject::disconnect(connection);
    m_aliasConnections.remove(index);
}

void CustomDynamicMetaObject::setValue(int index, const QVariant &value)
{
    const Member *member = m_objectType->property(index);
    if (!member || member->state != Member::Live)
        return;

    // Values of var properties may come wrapped in a variant of their own.
    const QVariant stored
            = member->metaType == QMetaType::QVariant && value.userType() == QMetaType::QVariant
            ? value.value<QVariant>()
            : value;
    const auto it = m_propertyValues.constFind(index);
    if (it != m_propertyValues.cend() ? it.value() == stored : !stored.isValid())
        return;
    m_propertyValues.insert(index, stored);

    QVector<int> signalIndices = member->formerNotifySignals;
    if (member->notifySignal >= 0)
        signalIndices.prepend(member->notifySignal);
    const QPointer<QObject> guard(object);
    for (int signal : qAsConst(signalIndices)) {
        if (!guard)
            break;
        QMetaObject::activate(guard.data(), signal, nullptr);
    }
}

QAbstractDynamicMetaObject *CustomDynamicMetaObject::dynamicMetaObjectParent() const
{
    const auto &below = QQmlInterceptorMetaObject::parent;
    return below.isT1() ? dynamic_cast<QAbstractDynamicMetaObject *>(below.asT1()) : nullptr;
}

void CustomDynamicMetaObject::copyTypeMetaObject(const QMetaObject *meta)
{
    d = meta->d;
}

int CustomDynamicMetaObject::metaCall(QObject *object, QMetaObject::Call call, int index,
                                      void **arguments)
{
    // Value interceptors (Behavior) of properties registered after this meta-object came.
    if (intercept(call, index, arguments))
        return -1;
    return openMetaCall(object, call, index, arguments);
}

int CustomDynamicMetaObject::openMetaCall(QObject *object, QMetaObject::Call call, int index,
                                          void **arguments)
{
    switch (call) {
    case QMetaObject::InvokeMetaMethod:
        if (index < m_objectType->methodOffset())
            break;
        invokeMember(object, index, arguments);
        return -1;
    case QMetaObject::RegisterMethodArgumentMetaType:
        if (index < m_objectType->methodOffset())
            break;
        *reinterpret_cast<int *>(arguments[0]) = -1;
        return -1;
    case QMetaObject::ReadProperty:
        if (index < m_objectType->propertyOffset()) {
            if (redirectToRedeclaration(call, index, arguments))
                return -1;
            break;
        }
        readMember(index, arguments);
        return -1;
    case QMetaObject::WriteProperty:
        if (index < m_objectType->propertyOffset()) {
            if (redirectToRedeclaration(call, index, arguments))
                return -1;
            break;
        }
        writeMember(index, arguments);
        if (arguments[2])
            *reinterpret_cast<int *>(arguments[2]) = 1;
        return -1;
    case QMetaObject::RegisterPropertyMetaType:
        if (index < m_objectType->propertyOffset())
            break;
        *reinterpret_cast<int *>(arguments[0]) = -1;
        return -1;
    case QMetaObject::ResetProperty:
    case QMetaObject::QueryPropertyDesignable:
    case QMetaObject::QueryPropertyScriptable:
    case QMetaObject::QueryPropertyStored:
    case QMetaObject::QueryPropertyEditable:
    case QMetaObject::QueryPropertyUser:
        if (index < m_objectType->propertyOffset())
            break;
        return -1;
    default:
        break;
    }
    return passDown(object, call, index, arguments);
}

int CustomDynamicMetaObject::passDown(QObject *object, QMetaObject::Call call, int index,
                                      void **arguments)
{
    const auto &below = QQmlInterceptorMetaObject::parent;
    if (below.isT1())
        return below.asT1()->metaCall(object, call, index, arguments);
    return object->qt_metacall(call, index, arguments);
}

// The value of an added property; invalid for an alias whose target does not resolve.
QVariant CustomDynamicMetaObject::memberValue(const Member &member) const
{
    const QVariant value = m_propertyValues.value(member.index);
    if (value.userType() != AliasData::metaType())
        return value;
    const AliasData alias = value.value<AliasData>();
    QObject *target = resolveAlias(alias);
    if (!target)
        return QVariant();
    return alias.propertyName.isEmpty()
            ? QVariant::fromValue(target)
            : QQmlProperty(target, alias.propertyName, alias.context).read();
}

void CustomDynamicMetaObject::readMember(int index, void **arguments) const
{
    const Member *member = m_objectType->property(index);
    if (!member || member->state != Member::Live)
        return;
    const QVariant value = memberValue(*member);
    if (value.isValid() || m_propertyValues.value(index).userType() != AliasData::metaType())
        assignValue(member->metaType, arguments[0], value);
}

// A property of the object's class that a save declared anew (an alias given another target)
// is still reached by its old index from code compiled against the class: an alias of another
// document onto it, a binding of an instance. Reads and writes there reach the new declaration,
// converted from and to the type of the old one.
bool CustomDynamicMetaObject::redirectToRedeclaration(int call, int index, void **arguments)
{
    const Member *member = m_objectType->redeclaredProperty(index);
    if (!member || !arguments[0])
        return false;
    const int type = m_objectType->baseMetaObject()->property(index).userType();
    if (call == QMetaObject::ReadProperty) {
        const QVariant value = memberValue(*member);
        if (value.isValid())
            assignValue(type, arguments[0], value);
        return true;
    }
    if (type == QMetaType::UnknownType)
        return false;
    const QVariant value = type == QMetaType::QVariant
            ? *reinterpret_cast<const QVariant *>(arguments[0])
            : QVariant(type, arguments[0]);
    QMetaObject::property(member->index).write(object, value);
    if (arguments[2])
        *reinterpret_cast<int *>(arguments[2]) = 1;
    return true;
}

void CustomDynamicMetaObject::writeMember(int index, void **arguments)
{
    const Member *member = m_objectType->property(index);
    if (!member || member->state != Member::Live || member->metaType == QMetaType::UnknownType
        || !arguments[0]) {
        return;
    }

    const QVariant value = member->metaType == QMetaType::QVariant
            ? *reinterpret_cast<const QVariant *>(arguments[0])
            : QVariant(member->metaType, arguments[0]);
    const QVariant stored = m_propertyValues.value(index);
    if (stored.userType() == AliasData::metaType()) {
        const AliasData alias = stored.value<AliasData>();
        if (alias.propertyName.isEmpty()) {
            qCWarning(logHR) << "Cannot write alias property when referring to a QML id.";
            return;
        }
        QQmlProperty(resolveAlias(alias), alias.propertyName, alias.context).write(value);
        return;
    }
    setValue(index, value);
}

void CustomDynamicMetaObject::invokeMember(QObject *object, int index, void **arguments)
{
    const Member *member = m_objectType->method(index);
    if (!member)
        return;
    if (member->kind == Member::Signal) {
        QMetaObject::activate(object, index, arguments);
        return;
    }
    // Removed methods and shadows do nothing.
    const QJSValue function = m_methodFunctions.value(index);
    if (member->state != Member::Live || !function.isCallable())
        return;

    const QMetaMethod method = QMetaObject::method(index);
    const int returnType = method.returnType();
    QJSEngine *jsEngine = engine->jsEngine();
    QJSValueList jsArguments;
    for (int i = 0; i < method.parameterCount() && arguments[i + 1]; ++i) {
        const int type = method.parameterType(i);
        const QVariant value = type == QMetaType::QVariant
                ? *reinterpret_cast<const QVariant *>(arguments[i + 1])
                : QVariant(type, arguments[i + 1]);
        // toScriptValue wraps objects without taking them over, unlike newQObject: arguments
        // such as a MouseArea's event object are owned by their sender.
        jsArguments << jsEngine->toScriptValue(value);
    }

    // The function may delete the object, and this meta-object with it.
    const QJSValue result = QJSValue(function).call(jsArguments);
    if (result.isError()) {
        qCritical().noquote()
                << QStringLiteral("%1:%2: %3")
                           .arg(result.property(QStringLiteral("fileName")).toString())
                           .arg(result.property(QStringLiteral("lineNumber")).toInt())
                           .arg(result.toString());
        return;
    }
    if (returnType != QMetaType::Void && arguments[0])
        assignValue(returnType, arguments[0], result.toVariant());
}

void CustomDynamicMetaObject::retire(Generation generation, bool release)
{
    RetiredGenerations *retired = retiredGenerations();
    if (!generation.levels.isEmpty()) {
        retired->levels.append(generation.levels);
        retired->caches.append(generation.caches);
    }
    if (release)
        releaseRetired();
}

// Frees the retired levels whose caches nobody but us holds any more.
void CustomDynamicMetaObject::releaseRetired()
{
    RetiredGenerations *retired = retiredGenerations();
    for (int i = retired->levels.size() - 1; i >= 0; --i) {
        QVector<QQmlPropertyCache *> &caches = retired->caches[i];
        // A cache holds a reference to the cache below it: release from the top.
        while (!caches.isEmpty() && caches.last()->count() == 1) {
            caches.last()->release();
            caches.removeLast();
        }
        if (!caches.isEmpty())
            continue;
        for (QMetaObject *level : qAsConst(retired->levels.at(i)))
            std::free(level);
        retired->levels.removeAt(i);
        retired->caches.removeAt(i);
    }
}
