/*
 * Collects member changes as closures and runs them, in the order they were queued, only when
 * install() is called. Each closure changes the member table of the object's CustomMetaObjectType
 * and puts the value or function of an added member into a map keyed by the absolute index the
 * table returned. install() then hands both maps to the object's CustomDynamicMetaObject, which it
 * creates on the first use and finds again through CMO_BY_OBJECT. Alias references are the
 * exception to the delay: they are resolved while the batch is being put together, so a bad one
 * throws before anything is queued for it.
 */
#include "engine/customdynamicmetaobjectbuilder.h"

#include "engine/aliasdata.h"
#include "engine/customdynamicmetaobject_p.h"
#include "engine/custommetaobjecttype.h"
#include "log/hot_reload_exception.h"
#include "engine/qmltypenames.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

// Qt 5.15 private API: an object's dynamic meta-object and QML data.
#include <private/qobject_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlvmemetaobject_p.h>

#include <type_traits>

// The meta-objects under an object's are walked down through those of QML, each of which
// keeps the one it was put on.
static_assert(std::is_same<decltype(QObjectData::metaObject), QDynamicMetaObjectData *>::value,
              "the dynamic meta-object of QObjectData changed");
// The walk in install() relies on this pair: the first type leads on to another dynamic
// meta-object, the second is a static one and ends the walk.
static_assert(std::is_same<decltype(QQmlInterceptorMetaObject::parent),
                           QBiPointer<QDynamicMetaObjectData, const QMetaObject>>::value,
              "the meta-object under a QQmlInterceptorMetaObject changed");

QHash<const QObject *, CustomDynamicMetaObject *> CustomDynamicMetaObjectBuilder::CMO_BY_OBJECT;

int AliasData::metaType()
{
    // The static registers the type on the first call; later calls return the same id.
    static const int type = qRegisterMetaType<AliasData>("AliasData");
    return type;
}

CustomDynamicMetaObjectBuilder::CustomDynamicMetaObjectBuilder(QObject *object)
    : m_object(object)
{
}

CustomDynamicMetaObjectBuilder::~CustomDynamicMetaObjectBuilder() = default;

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::addProperty(const QByteArray &name, const QByteArray &typeName,
                                            const QVariant &value, bool notify, bool readOnly,
                                            bool isDefault, bool isRequired)
{
    Q_UNUSED(isRequired)
    m_operations << [=](CustomMetaObjectType *type, QMap<int, QVariant> &values,
                        QMap<int, QJSValue> &) {
        // The index is known only once the table has assigned it, so the value is filed under what
        // createProperty() returns.
        values.insert(type->createProperty(name, typeName, notify, readOnly, isDefault), value);
    };
    return *this;
}

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::addProperty(const QByteArray &name, int type, const QVariant &value,
                                            bool notify, bool readOnly, bool isDefault,
                                            bool isRequired)
{
    // The table stores type names and looks the id up again from them, so QMetaType::Int travels
    // as "int".
    return addProperty(name, QByteArray(QMetaType::typeName(type)), value, notify, readOnly,
                       isDefault, isRequired);
}

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::addAliasProperty(const QByteArray &name, QQmlContext *context,
                                                 const QString &reference, bool readOnly,
                                                 bool isDefault)
{
    // Only the first dot splits the reference: "label.font.bold" gives the id "label" and the
    // property path "font.bold", and "label" alone gives an empty property name.
    const int dot = reference.indexOf(QLatin1Char('.'));
    AliasData alias;
    alias.context = context;
    alias.idName = dot < 0 ? reference : reference.left(dot);
    alias.propertyName = dot < 0 ? QString() : reference.mid(dot + 1);

    const QVariant target = context ? context->contextProperty(alias.idName) : QVariant();
    if (!target.isValid())
        throw hot_reload_exception(
                QStringLiteral("Could not resolve alias reference %1.").arg(alias.idName));

    QVariant current = target;
    int propertyType = QMetaType::UnknownType;
    if (!alias.propertyName.isEmpty()) {
        const QQmlProperty property(target.value<QObject *>(), alias.propertyName, context);
        if (!property.isValid())
            throw hot_reload_exception(
                    QStringLiteral("Could not resolve alias reference %1.").arg(reference));
        current = property.read();
        propertyType = property.propertyType();
        // An alias is never more writable than its target: a read-only target makes it read-only
        // even when the caller asked for a writable one.
        if (!readOnly)
            readOnly = !property.isWritable();
    } else if (!readOnly) {
        // Without a property name the alias stands for the object behind the id, and there is no
        // property a write could go to.
        readOnly = true;
    }
    alias.metaTypeId = memberTypeOf(current);
    // A property that holds nothing yet (an empty var) still has a type of its own.
    if (alias.metaTypeId == QMetaType::UnknownType)
        alias.metaTypeId
                = propertyType != QMetaType::UnknownType ? propertyType : int(QMetaType::QVariant);

    AliasData::metaType();
    const QVariant value = QVariant::fromValue(alias);
    const QByteArray typeName = QMetaType::typeName(alias.metaTypeId);
    m_operations << [=](CustomMetaObjectType *type, QMap<int, QVariant> &values,
                        QMap<int, QJSValue> &) {
        // The stored value is the AliasData itself, not what the target holds now, while the
        // declared type is the target's. A change signal is always requested, whatever the target
        // offers.
        values.insert(type->createProperty(name, typeName, true, readOnly, isDefault), value);
    };
    return *this;
}

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::addSignal(const QByteArray &signature,
                                          const QList<QByteArray> &parameterNames)
{
    m_operations << [=](CustomMetaObjectType *type, QMap<int, QVariant> &, QMap<int, QJSValue> &) {
        type->createSignal(signature, parameterNames);
    };
    return *this;
}

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::addMethod(const QByteArray &signature, const QJSValue &function)
{
    m_operations <<
            [=](CustomMetaObjectType *type, QMap<int, QVariant> &, QMap<int, QJSValue> &functions) {
                functions.insert(type->createMethod(signature), function);
            };
    return *this;
}

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::removeProperty(const QByteArray &name)
{
    // Drops the value of a property added earlier in this same batch. For a member of the base
    // meta-object the returned index, and for an unknown name -1, is no key of the map, so the
    // call then changes only the table or nothing.
    m_operations << [=](CustomMetaObjectType *type, QMap<int, QVariant> &values,
                        QMap<int, QJSValue> &) { values.remove(type->removeProperty(name)); };
    return *this;
}

CustomDynamicMetaObjectBuilder &
CustomDynamicMetaObjectBuilder::removeMethod(const QByteArray &signature)
{
    m_operations <<
            [=](CustomMetaObjectType *type, QMap<int, QVariant> &, QMap<int, QJSValue> &functions) {
                functions.remove(type->removeMethod(signature));
            };
    return *this;
}

CustomDynamicMetaObjectBuilder &CustomDynamicMetaObjectBuilder::removeMethod(int index)
{
    m_operations <<
            [=](CustomMetaObjectType *type, QMap<int, QVariant> &, QMap<int, QJSValue> &functions) {
                functions.remove(type->removeMethod(index));
            };
    return *this;
}

CustomDynamicMetaObject *CustomDynamicMetaObjectBuilder::install()
{
    QObject *object = m_object.data();
    if (!object || QQmlData::wasDeleted(object))
        return nullptr;

    CustomDynamicMetaObject *meta = dynamicMetaObject(object);
    if (!meta) {
        QQmlEngine *engine = qmlEngine(object);
        if (!engine)
            throw hot_reload_exception(
                    QStringLiteral("Cannot change the members of object of type %1: it belongs "
                                   "to no QML engine.")
                            .arg(QmlTypeNames::of(object)));
        // The member table extends the object's meta-object and must not be extended under
        // it: dynamic meta-objects that add members of their own on demand (property maps,
        // list elements) are out.
        for (QDynamicMetaObjectData *below = QObjectPrivate::get(object)->metaObject; below;) {
            // A QQmlVMEMetaObject is an interceptor meta-object too, so a CustomDynamicMetaObject
            // already in the chain passes this check.
            auto *fixed = dynamic_cast<QQmlInterceptorMetaObject *>(below);
            if (!fixed)
                throw hot_reload_exception(
                        QStringLiteral("Cannot change the members of object of type %1: its "
                                       "meta-object can change by itself.")
                                .arg(QmlTypeNames::of(object)));
            below = fixed->parent.isT1() ? fixed->parent.asT1() : nullptr;
        }
        auto *type = new CustomMetaObjectType(object->metaObject(), engine);
        meta = new CustomDynamicMetaObject(type, object);
        // Gives up the reference held since creation. The type is still used below through
        // meta->objectType(), so it lives on by the reference of the meta-object.
        type->release();
        // Replaces the entry of an earlier dynamic meta-object that something else has since been
        // put on top of.
        CMO_BY_OBJECT.insert(object, meta);
    }

    QMap<int, QVariant> values;
    QMap<int, QJSValue> functions;
    // Emptied before the operations run, so a second install() on this builder does not apply them
    // again. The exceptions above are thrown earlier and leave the batch queued.
    const QList<Operation> operations = std::move(m_operations);
    m_operations.clear();
    for (const Operation &operation : operations)
        operation(meta->objectType(), values, functions);
    meta->install(values, functions);
    // Storing the values can emit change signals, and a handler may delete the object and its
    // meta-object with it; the QPointer tells whether that happened.
    return m_object ? meta : nullptr;
}

CustomDynamicMetaObject *CustomDynamicMetaObjectBuilder::dynamicMetaObject(const QObject *object)
{
    CustomDynamicMetaObject *meta = CMO_BY_OBJECT.value(object);
    // Only while nothing has been put on top of it: its member table extends the meta-object
    // the object has.
    if (meta && QObjectPrivate::get(const_cast<QObject *>(object))->metaObject != meta)
        return nullptr;
    return meta;
}

QList<int> CustomDynamicMetaObjectBuilder::visibleMethods(const QObject *object,
                                                          const QByteArray &name)
{
    QList<int> result;
    if (!object)
        return result;
    const QMetaObject *meta = object->metaObject();
    const CustomDynamicMetaObject *dynamic = dynamicMetaObject(object);
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.name() != name)
            continue;
        // Without a table, indexOfMethod() finds the most derived method of a signature: with f()
        // at 5 and again at 9, only 9 is kept. An overload f(int) has its own signature and is
        // kept as well.
        if (dynamic ? dynamic->objectType()->isMethodVisible(i)
                    : meta->indexOfMethod(method.methodSignature().constData()) == i)
            result << i;
    }
    return result;
}

int CustomDynamicMetaObjectBuilder::memberTypeOf(const QVariant &value)
{
    if (QMetaType::typeFlags(value.userType()) & QMetaType::PointerToQObject) {
        if (QObject *object = value.value<QObject *>()) {
            // Classes made for documents often have no registered pointer type, so the search
            // climbs until a name such as "QQuickItem*" is known. A null pointer has no class to
            // start from and skips the search.
            for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
                const QByteArray pointerName = QByteArray(meta->className()) + '*';
                if (const int type = QMetaType::type(pointerName.constData()))
                    return type;
            }
        }
    }
    return int(value.type());
}
