#include "engine/qmltypes.h"

#include "engine/customdynamicmetaobject_p.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/typecompilationunitutil.h"

#include <QtCore/QHash>
#include <QtCore/QScopedPointer>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private QML engine API: the type registry, the objects' QML data and property
// caches, the compiled documents and the meta-objects of document types.
#include <private/qobject_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmldata_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlmetatype_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertycache_p.h>
#include <private/qqmltypenamecache_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qv4executablecompilationunit_p.h>

namespace CompiledData = QV4::CompiledData;

QList<QmlTypes::SingletonType> QmlTypes::singletonTypes()
{
    QList<SingletonType> types;
    const QList<QQmlType> singletons = QQmlMetaType::qmlSingletonTypes();
    for (const QQmlType &type : singletons)
        types.append({type.sourceUrl(), type.index()});
    return types;
}

static_assert(std::is_same<decltype(QQmlData::propertyCache), QQmlPropertyCache *>::value,
              "QQmlData holds the object's property cache");
static_assert(std::is_same<decltype(QQmlData::hasVMEMetaObject), quint32>::value
                      && std::is_same<decltype(QQmlData::hasInterceptorMetaObject), quint32>::value,
              "QQmlData flags the meta-objects the engine gave the object");
static_assert(std::is_same<decltype(QObjectData::metaObject), QDynamicMetaObjectData *>::value,
              "QObjectData holds the object's dynamic meta-object");

QQmlPropertyCache *QmlTypes::propertyCache(const QObject *object)
{
    const QQmlData *data = object ? QQmlData::get(object) : nullptr;
    if (!data || !data->propertyCache)
        return nullptr;
    // A dynamic meta-object that is none of the engine's document meta-objects (those of the
    // attached objects of a path view or a Tumbler's view, of a list model's rows): the objects
    // of such a kind share one cache, which Qt builds from the meta-object of the first of them
    // and which still points there once that object is deleted (a delegate the view released).
    if (QObjectPrivate::get(const_cast<QObject *>(object))->metaObject && !data->hasVMEMetaObject
        && !data->hasInterceptorMetaObject)
        return nullptr;
    return data->propertyCache;
}

const QMetaObject *QmlTypes::nativeMetaObject(const QObject *object)
{
    if (!object)
        return nullptr;
    // The property cache of an object that a save gave members of its own starts at the levels
    // that the save built, which the cache takes for C++ classes: the class is the one below them.
    if (const CustomDynamicMetaObject *dynamic
        = CustomDynamicMetaObjectBuilder::CMO_BY_OBJECT.value(object)) {
        if (const QMetaObject *native = dynamic->nativeMetaObject())
            return native;
    }
    // Read from the object's own property cache each time: a meta-object kept by C++ type
    // would outlive the dynamic meta-object that the cache of a hot reloaded object starts at.
    if (const QQmlPropertyCache *cache = propertyCache(object))
        return cache->firstCppMetaObject();
    return object->metaObject();
}

int QmlTypes::valueTypeIndex(const QQmlProperty &property)
{
    return QQmlPropertyPrivate::propertyIndex(property).valueTypeIndex();
}

static_assert(std::is_same<decltype(CompiledData::Object::nBindings), quint16_le>::value,
              "a compiled object counts its bindings");
static_assert(
        std::is_same<decltype(CompiledData::Binding::type), quint32_le_bitfield<16, 16>>::value
                && std::is_same<decltype(CompiledData::Binding::propertyNameIndex),
                                quint32_le>::value,
        "a compiled binding holds its kind and property name");
static_assert(std::is_same<decltype(CompiledData::Binding::value.objectIndex), quint32_le>::value,
              "an object binding holds the index of its object");

void QmlTypes::iterateCompiledObjectTree(QV4::ExecutableCompilationUnit *unit,
                                         const CompiledData::Object *object,
                                         const CompiledObjectVisitor &visitor, int depth)
{
    if (!unit || !object)
        return;
    visitor(unit, object);

    const CompiledData::Binding *binding = object->bindingTable();
    for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
        if (binding->type != CompiledData::Binding::Type_Object)
            continue;
        iterateCompiledObjectTree(unit, unit->objectAt(int(binding->value.objectIndex)), visitor,
                                  depth + 1);
    }
}

namespace {
// The name under which the document declares the inline component whose root object is at
// objectIndex.
QString inlineComponentName(QV4::ExecutableCompilationUnit *unit, int objectIndex)
{
    for (int i = 0; i < int(unit->objectCount()); ++i) {
        const CompiledData::Object *object = unit->objectAt(i);
        for (auto it = object->inlineComponentsBegin(); it != object->inlineComponentsEnd(); ++it) {
            if (int(it->objectIndex) == objectIndex)
                return unit->stringAt(int(it->nameIndex));
        }
    }
    return QString();
}
} // namespace

static_assert(std::is_same<decltype(QQmlComponentPrivate::compilationUnit),
                           QQmlRefPointer<QV4::ExecutableCompilationUnit>>::value,
              "a component holds the compiled document it makes its objects from");
static_assert(std::is_same<decltype(QV4::ResolvedTypeReference::type), QQmlType>::value,
              "a resolved type reference holds its type");
static_assert(
        std::is_same<decltype(CompiledData::Object::inheritedTypeNameIndex), quint32_le>::value,
        "a compiled object names its type");

void QmlTypes::visitTypeUses(QQmlComponent *component, const CompiledData::Object *root,
                             const std::function<bool(const TypeUse &)> &visitor)
{
    using QV4::ExecutableCompilationUnit;

    ExecutableCompilationUnit *componentUnit
            = QQmlComponentPrivate::get(component)->compilationUnit.data();

    CompiledObjectVisitor visit = [&](ExecutableCompilationUnit *unit,
                                      const CompiledData::Object *object) {
        QV4::ResolvedTypeReference *type = unit->resolvedType(int(object->inheritedTypeNameIndex));
        if (!type)
            return;
        const QQmlRefPointer<ExecutableCompilationUnit> typeUnit
                = TypeCompilationUnitUtil::from(type);
        if (!typeUnit)
            return;
        TypeUse use;
        use.url = typeUnit->finalUrl();

        int index = 0;
        if (type->type.isInlineComponentType())
            index = type->type.inlineComponentObjectId();
        if (index < 0 || index >= int(typeUnit->objectCount()))
            return;
        // A component made anew from its text finds the types of other files, not the inline
        // components of its own document.
        use.ownInlineComponent
                = type->type.isInlineComponentType() && typeUnit.data() == componentUnit;
        if (use.ownInlineComponent)
            use.inlineComponentName = inlineComponentName(typeUnit.data(), index);
        if (visitor(use))
            iterateCompiledObjectTree(typeUnit.data(), typeUnit->objectAt(index), visit, 0);
    };

    iterateCompiledObjectTree(componentUnit, root, visit, 0);
}

static_assert(std::is_same<decltype(QQmlVMEMetaObject::compiledObject),
                           const CompiledData::Object *>::value
                      && std::is_same<decltype(QQmlVMEMetaObject::compilationUnit),
                                      QQmlRefPointer<QV4::ExecutableCompilationUnit>>::value,
              "a document meta-object holds the compiled object it was made from");
static_assert(
        std::is_same<decltype(CompiledData::Object::flags), quint32_le_bitfield<0, 15>>::value,
        "a compiled object holds its flags");

bool QmlTypes::setByInlineComponent(QObject *object, const QStringRef &name)
{
    for (QQmlVMEMetaObject *vme = object ? QQmlVMEMetaObject::get(object) : nullptr; vme;
         vme = vme->parentVMEMetaObject()) {
        const CompiledData::Object *compiled = vme->compiledObject;
        if (!compiled || !vme->compilationUnit
            || !(compiled->flags & CompiledData::Object::IsInlineComponentRoot))
            continue;
        const CompiledData::Binding *binding = compiled->bindingTable();
        for (quint32 i = 0; i < compiled->nBindings; ++i, ++binding) {
            if (vme->compilationUnit->stringAt(int(binding->propertyNameIndex)) == name)
                return true;
        }
    }
    return false;
}

static_assert(std::is_same<decltype(QQmlPropertyPrivate::core), QQmlPropertyData>::value,
              "a property's data holds its entry of the property cache");

bool QmlTypes::isAliasOnto(QObject *holder, const QString &aliasName, const QQmlProperty &property)
{
    const QQmlProperty alias(holder, aliasName, qmlContext(holder));
    if (!alias.isValid() || !QQmlPropertyPrivate::get(alias)->core.isAlias())
        return false;
    const QQmlPropertyIndex index = QQmlPropertyPrivate::propertyIndex(property);
    QObject *target = nullptr;
    QQmlPropertyIndex targetIndex;
    QQmlPropertyPrivate::findAliasTarget(holder, QQmlPropertyIndex(alias.index()), &target,
                                         &targetIndex);
    // An alias onto a whole value covers its parts (font.pixelSize).
    return target == property.object() && targetIndex.coreIndex() == index.coreIndex()
            && (!targetIndex.hasValueTypeIndex()
                || targetIndex.valueTypeIndex() == index.valueTypeIndex());
}

static_assert(std::is_same<decltype(QV4::ExecutableCompilationUnit::typeNameCache),
                           QQmlRefPointer<QQmlTypeNameCache>>::value,
              "a compiled document holds the type names of its imports");

QmlTypes::TypeDocumentObjects QmlTypes::madeByTypeDocuments(QObject *holder)
{
    TypeDocumentObjects made;
    QQmlContext *context = qmlContext(holder);
    QQmlEngine *engine = qmlEngine(holder);
    if (!context || !engine)
        return made;
    const QUrl document = context->baseUrl();
    for (QQmlVMEMetaObject *vme = QQmlVMEMetaObject::get(holder); vme;
         vme = vme->parentVMEMetaObject()) {
        QV4::ExecutableCompilationUnit *unit = vme->compilationUnit.data();
        const CompiledData::Object *object = vme->compiledObject;
        if (!unit || !object || !unit->typeNameCache || unit->finalUrl() == document)
            continue;
        const CompiledData::Binding *binding = object->bindingTable();
        for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
            const QString name = unit->stringAt(int(binding->propertyNameIndex));
            if (binding->type == CompiledData::Binding::Type_GroupProperty) {
                QObject *group = QQmlProperty::read(holder, name).value<QObject *>();
                if (group && group->parent() == holder)
                    made.grouped.insert(group);
            }
            if (binding->type != CompiledData::Binding::Type_AttachedProperty)
                continue;
            const QQmlTypeNameCache::Result type
                    = unit->typeNameCache->query(QHashedStringRef(name));
            if (type.type.isValid())
                made.attaching.append(
                        type.type.attachedPropertiesFunction(QQmlEnginePrivate::get(engine)));
        }
    }
    return made;
}

namespace {
// Whether a type is one of Qt's own Quick or QML types, whose constructors only set the
// object up: no device, window, network or file is opened by making one.
bool isQtQuickType(const QQmlType &type)
{
    const QString module = type.module();
    for (const QLatin1String own : {QLatin1String("QtQuick"), QLatin1String("QtQml")}) {
        if (module == own || module.startsWith(own + QLatin1Char('.')))
            return true;
    }
    return false;
}
} // namespace

int QmlTypes::madeByConstructor(QObject *holder)
{
    static QHash<const QMetaObject *, int> counts;
    const QMetaObject *meta = holder->metaObject();
    QQmlType type;
    while (meta && !(type = QQmlMetaType::qmlType(meta)).isValid())
        meta = meta->superClass();
    if (!meta || !type.isCreatable() || type.isComposite() || !isQtQuickType(type))
        return 0;
    const auto known = counts.constFind(meta);
    if (known != counts.constEnd())
        return known.value();
    QScopedPointer<QObject> bare(type.create());
    const int count = bare ? bare->children().size() : 0;
    counts.insert(meta, count);
    return count;
}
