#include "engine/objectlookup.h"

#include "engine/qmltypes.h"
#include "engine/walkedproperties.h"
#include "reader/autoids.h"

#include <QtCore/QMetaProperty>

#include <type_traits>

// Qt 5.15 private API: the objects' QML data, contexts and property caches, the QObject
// internals.
#include <private/qhashedstring_p.h>
#include <private/qmetaobject_p.h>
#include <private/qobject_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertycache_p.h>

namespace {
// The names read from every object of a walk, with their hashes computed once.
const QHashedString &hashedName(ObjectLookup::WalkedName name)
{
    static const QHashedString element(AutoIds::ELEMENT);
    static const QHashedString component(AutoIds::COMPONENT);
    static const QHashedString contentItem(QStringLiteral("contentItem"));
    switch (name) {
    case ObjectLookup::WalkedName::ElementAutoId:
        return element;
    case ObjectLookup::WalkedName::ComponentAutoId:
        return component;
    case ObjectLookup::WalkedName::ContentItem:
        break;
    }
    return contentItem;
}

// A meta-object that makes a property for any name it is asked for (the parts of a delegate
// model make a model of each part named) is not asked for names it does not list: the walk
// would leave objects behind.
bool makesPropertiesOnDemand(QObject *object, const QHashedString &name)
{
    const QMetaObject *meta = object->metaObject();
    if (!(QMetaObjectPrivate::get(meta)->flags & DynamicMetaObject))
        return false;
    const QByteArray latin1 = name.toLatin1();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        if (latin1 == meta->property(i).name())
            return false;
    }
    return true;
}

static_assert(std::is_same<decltype(QQmlData::propertyCache), QQmlPropertyCache *>::value,
              "QQmlData holds the object's property cache");
static_assert(std::is_same<decltype(QMetaObjectPrivate::flags), int>::value,
              "a meta-object's data holds its flags");

static_assert(int(ObjectLookup::WalkedName::ContentItem) + 1 == WalkedProperties::NameCount,
              "every walked name has its place among the walked properties");

// The property's entry in the object's QML property cache.
const QQmlPropertyData *cachedProperty(QObject *object, ObjectLookup::WalkedName walked,
                                       QQmlPropertyData &local)
{
    const QHashedString &name = hashedName(walked);
    const QQmlData *data = QQmlData::get(object);
    const QQmlPropertyData *property = nullptr;
    if (!data || !data->propertyCache) {
        if (makesPropertiesOnDemand(object, name))
            return nullptr;
        property = QQmlPropertyCache::property(nullptr, object, name, nullptr, local);
    } else if (QQmlPropertyCache *cache = QmlTypes::propertyCache(object)) {
        // Without a context the entry found is the cache's own, whatever the object.
        const auto lookUp = [cache, &name] { return cache->property(name, nullptr, nullptr); };
        WalkedProperties *found = WalkedProperties::current();
        property = found ? found->property(cache, int(walked), lookUp) : lookUp();
    }
    // An object whose cache cannot be read declares nothing: only its dynamic properties count.
    return property && !property->isFunction() ? property : nullptr;
}

// A dynamic property (set by QObject::setProperty), which is not in the cache.
QVariant readDynamicProperty(QObject *object, const QHashedString &name)
{
    const QList<QByteArray> dynamicNames = object->dynamicPropertyNames();
    if (dynamicNames.isEmpty())
        return QVariant();
    const QByteArray latin1 = name.toLatin1();
    return dynamicNames.contains(latin1) ? object->property(latin1.constData()) : QVariant();
}

// The value of the property that the cache found, or else of the dynamic property of the name.
QVariant readValue(QObject *object, const QQmlPropertyData *property, const QHashedString &name)
{
    return property ? QQmlPropertyPrivate::restore(object, *property, nullptr, nullptr).read()
                    : readDynamicProperty(object, name);
}
} // namespace

QVariant ObjectLookup::readProperty(QObject *object, WalkedName name)
{
    const QHashedString &hashed = hashedName(name);
    QQmlPropertyData local;
    return readValue(object, cachedProperty(object, name, local), hashed);
}

bool ObjectLookup::readAutoId(QObject *object, WalkedName name, QString *text)
{
    const QHashedString &hashed = hashedName(name);
    QQmlPropertyData local;
    const QQmlPropertyData *property = cachedProperty(object, name, local);
    if (property && property->propType() == QMetaType::QString) {
        property->readProperty(object, text);
        return true;
    }
    const QVariant value = readValue(object, property, hashed);
    if (!value.isValid())
        return false;
    *text = value.toString();
    return true;
}

QString ObjectLookup::topElementAutoId(QObject *object)
{
    QQmlPropertyCache *cache = QmlTypes::propertyCache(object);
    const QQmlPropertyData *property = cache
            ? cache->property(hashedName(WalkedName::ElementAutoId), object, nullptr)
            : nullptr;
    QString autoId;
    if (property && property->propType() == QMetaType::QString)
        property->readProperty(object, &autoId);
    return autoId;
}

bool ObjectLookup::declaresElementAutoId(QObject *object)
{
    const QHashedString &name = hashedName(WalkedName::ElementAutoId);
    if (QQmlPropertyCache *cache = QmlTypes::propertyCache(object))
        return cache->property(name, object, nullptr) != nullptr;
    return object->property(name.toLatin1().constData()).isValid();
}

static_assert(std::is_same<decltype(QQmlData::outerContext), QQmlContextData *>::value
                      && std::is_same<decltype(QQmlData::context), QQmlContextData *>::value,
              "QQmlData holds the contexts the object was made in");
static_assert(std::is_same<decltype(QQmlContextData::contextObject), QObject *>::value,
              "a context holds its object");

bool ObjectLookup::isReleased(const QObject *object)
{
    const QQmlData *data = object ? QQmlData::get(object) : nullptr;
    return data && data->outerContext && !data->outerContext->isValid();
}

QQmlContextData *ObjectLookup::creationContext(const QObject *object)
{
    const QQmlData *data = QQmlData::get(object);
    return data ? data->context : nullptr;
}

bool ObjectLookup::isOuterContextObject(const QObject *object)
{
    const QQmlData *data = QQmlData::get(object);
    const QQmlContextData *context = data ? data->outerContext : nullptr;
    return context && context->contextObject == object;
}

const QHash<QQmlAttachedPropertiesFunc, QObject *> *ObjectLookup::attachedObjects(QObject *object)
{
    const QQmlData *data = QQmlData::get(object);
    return data && data->hasExtendedData() ? data->attachedProperties() : nullptr;
}
