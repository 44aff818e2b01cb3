// Utils: compiled documents, and the bindings they give live properties.

#include "runtime/utils.h"

#include "engine/saveddocuments.h"
#include "engine/typecompilationunitutil.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "reader/autoids.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils_p.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

// Qt 5.15 private QML engine API.
#include <private/qqmlbinding_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qquickanchors_p.h>
#include <private/qquickanchors_p_p.h>
#include <private/qv4qmlcontext_p.h>

const QV4::CompiledData::Object *Utils::getComponentDefinitionObject(QQmlComponent *component)
{
    if (!component)
        return nullptr;
    QQmlComponentPrivate *d = QQmlComponentPrivate::get(component);
    QV4::ExecutableCompilationUnit *unit = d->compilationUnit.data();
    if (!unit)
        return nullptr;
    if (d->start < 0)
        return unit->objectAt(0);

    // The object at the start index is the Component declaration; it holds the object it
    // creates as its object binding.
    const QV4::CompiledData::Object *declaration = unit->objectAt(d->start);
    const QV4::CompiledData::Binding *binding = declaration->bindingTable();
    for (quint32 i = 0; i < declaration->nBindings; ++i, ++binding) {
        if (binding->type == QV4::CompiledData::Binding::Type_Object)
            return unit->objectAt(int(binding->value.objectIndex));
    }
    return nullptr;
}

QString Utils::componentAutoId(QQmlComponent *component)
{
    const QV4::CompiledData::Object *definition = getComponentDefinitionObject(component);
    if (!definition)
        return QString();
    QV4::ExecutableCompilationUnit *unit
            = QQmlComponentPrivate::get(component)->compilationUnit.data();
    QString autoId;
    const QV4::CompiledData::Binding *binding = definition->bindingTable();
    for (quint32 i = 0; i < definition->nBindings; ++i, ++binding) {
        if (binding->type == QV4::CompiledData::Binding::Type_AttachedProperty
            || binding->type == QV4::CompiledData::Binding::Type_GroupProperty
            || binding->isSignalHandler()) {
            continue;
        }
        if (unit->stringAt(int(binding->propertyNameIndex)) == AutoIds::ELEMENT)
            autoId = unit->bindingValueAsString(binding);
    }
    return autoId;
}

namespace {

// The compiled object that a compilation unit's type reference stands for: the root object of
// the QML document behind it, with the unit holding it; none for a native type.
const QV4::CompiledData::Object *
inheritedDocumentRoot(const QV4::ExecutableCompilationUnit *unit,
                      const QV4::CompiledData::Object *object,
                      QQmlRefPointer<QV4::ExecutableCompilationUnit> *inheritedUnit)
{
    QV4::ResolvedTypeReference *reference = unit->resolvedType(object->inheritedTypeNameIndex);
    if (!reference)
        return nullptr;
    *inheritedUnit = TypeCompilationUnitUtil::from(reference);
    if (!*inheritedUnit)
        return nullptr;
    const int start
            = reference->type.isInlineComponentType() ? reference->type.inlineComponendId() : 0;
    return (*inheritedUnit)->objectAt(start);
}

// The compiled object that the object's unit made it from. The unit of a component's object is
// the document that declares the component (a delegate, a Loader's or a navigation item's
// content in place): the object is then the component's, not the document's root.
const QV4::CompiledData::Object *madeFrom(const QV4::ExecutableCompilationUnit *unit,
                                          QObject *object, QQmlContext *context)
{
    if (context && context->contextObject() == object) {
        QQmlContextData *contextData = QQmlContextData::get(context);
        const int declaration = contextData->componentObjectIndex;
        if (contextData->typeCompilationUnit.data() == unit && declaration > 0) {
            const QV4::CompiledData::Object *component = unit->objectAt(declaration);
            const QV4::CompiledData::Binding *binding = component->bindingTable();
            for (quint32 i = 0; i < component->nBindings; ++i, ++binding) {
                if (binding->type == QV4::CompiledData::Binding::Type_Object)
                    return unit->objectAt(int(binding->value.objectIndex));
            }
        }
    }
    return unit->objectAt(0);
}

// The binding of a compiled object that gives the live property its value, tried as the
// bindings of the object's grouped properties too.
bool applyDocumentBinding(const QV4::CompiledData::Binding *binding,
                          const QV4::ExecutableCompilationUnit *unit, QObject *object,
                          const QQmlProperty &property, const QString &prefix)
{
    QString name = unit->stringAt(int(binding->propertyNameIndex));
    if (!prefix.isEmpty())
        name = prefix + QLatin1Char('.') + name;
    const QQmlProperty candidate(object, name, qmlContext(property.object()));
    if (candidate.isValid() && candidate.index() == property.index()
        && candidate.object() == property.object()
        && QQmlPropertyPrivate::propertyIndex(candidate)
                == QQmlPropertyPrivate::propertyIndex(property)) {
        return Utils::applyCompiledBinding(binding, unit, property);
    }
    if (binding->type != QV4::CompiledData::Binding::Type_GroupProperty)
        return false;
    const QV4::CompiledData::Object *group = unit->objectAt(int(binding->value.objectIndex));
    const QV4::CompiledData::Binding *member = group->bindingTable();
    for (quint32 i = 0; i < group->nBindings; ++i, ++member) {
        if (applyDocumentBinding(member, unit, object, property, name))
            return true;
    }
    return false;
}

} // namespace

bool Utils::applyCompiledBinding(const QV4::CompiledData::Binding *binding,
                                 const QV4::ExecutableCompilationUnit *unit,
                                 const QQmlProperty &property)
{
    if (!property.isValid()) {
        qCWarning(logHR) << "Invalid property to apply compiled binding:" << property.name();
        return false;
    }
    QObject *object = property.object();
    // A group object (the pen of border.width) has no context: its holder's counts. An item's
    // anchors are no child of the item: they name it.
    QObject *contextOwner = object;
    if (auto *anchors = RuntimeLookUp::nativeCast<QQuickAnchors>(object)) {
        if (QQuickItem *item = QQuickAnchorsPrivate::get(anchors)->item)
            contextOwner = item;
    }
    while (contextOwner && contextOwner->parent()
           && !(liveQmlData(contextOwner) && liveQmlData(contextOwner)->context))
        contextOwner = contextOwner->parent();

    // The innermost context of the object first: the document of the object's type has a
    // context of its own below the context of the document that uses the type.
    QQmlContext *start = ownQmlContext(contextOwner, QString());
    QQmlContext *context = nullptr;
    QQmlData *data = liveQmlData(contextOwner);
    for (QQmlContextData *c = data ? data->context : nullptr; c && !context; c = c->parent) {
        if (c->asQQmlContext()->baseUrl() == unit->url())
            context = c->asQQmlContext();
    }
    for (QQmlContext *c = start; c && !context; c = c->parentContext()) {
        if (c->baseUrl() == unit->url())
            context = c;
    }
    if (!context) {
        qCWarning(logHR) << "QML context for QML file not found while applying compiled property "
                            "binding:"
                         << unit->url();
        context = start;
    }
    if (!context)
        throw hot_reload_exception(
                QStringLiteral("Could not apply compiled binding, context is null."));
    QQmlContextData *contextData = QQmlContextData::get(context);
    const QString name = property.name();

    using Binding = QV4::CompiledData::Binding;
    // A script is kept by the object, not bound: the text of whatever the document wrote.
    if (isScriptProperty(property)) {
        const QVariant literal = binding->type == Binding::Type_String
                ? QVariant(unit->bindingValueAsString(binding))
                : binding->type == Binding::Type_Number
                ? QVariant(unit->bindingValueAsNumber(binding))
                : QVariant();
        writeScript(property, context, unit->bindingValueAsScriptString(binding), literal,
                    int(binding->location.line), int(binding->location.column));
        return true;
    }
    switch (binding->type) {
    case Binding::Type_Script: {
        QV4::Function *function
                = unit->runtimeFunctions.value(int(binding->value.compiledScriptIndex));
        QQmlEngine *engine = context->engine();
        if (!function || !engine)
            return false;
        qCDebug(logHR) << "Write binding value as QML binding with compiled script function."
                       << name << object << context->baseUrl();
        QV4::ExecutionEngine *v4 = QQmlEnginePrivate::getV4Engine(engine);
        QV4::Scope scope(v4);
        // Names resolve on the object that declares the binding, also for a group's property
        // (parent in anchors.fill: parent is the item's), as in a fresh load.
        QV4::Scoped<QV4::QmlContext> qmlScope(
                scope, QV4::QmlContext::create(v4->rootContext(), contextData, contextOwner));
        QQmlBinding *qmlBinding
                = QQmlBinding::create(&QQmlPropertyPrivate::get(property)->core, function,
                                      contextOwner, contextData, qmlScope);
        qmlBinding->setTarget(property);
        QQmlPropertyPrivate::setBinding(property, qmlBinding);
        return true;
    }
    case Binding::Type_Number: {
        const double value = unit->bindingValueAsNumber(binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as number constant defined in QML:" << value;
        return writeProperty(property, value);
    }
    case Binding::Type_Boolean: {
        const bool value = binding->valueAsBoolean();
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as bool constant defined in QML:" << (value ? "true" : "false");
        return writeProperty(property, value);
    }
    case Binding::Type_String: {
        const QString value = unit->bindingValueAsString(binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as string constant defined in QML:" << value;
        return writeProperty(property, value);
    }
    case Binding::Type_Null:
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as null constant defined in QML";
        return writeProperty(property, QVariant());
    case Binding::Type_GroupProperty: {
        bool result = true;
        const QV4::CompiledData::Object *group = unit->objectAt(int(binding->value.objectIndex));
        const Binding *member = group->bindingTable();
        for (quint32 i = 0; i < group->nBindings; ++i, ++member) {
            const QString memberName = unit->stringAt(int(member->propertyNameIndex));
            const QQmlProperty sub(object, name + QLatin1Char('.') + memberName, context);
            if (!applyCompiledBinding(member, unit, sub)) {
                qCWarning(logHR) << "Could not apply binding for grouped property" << memberName
                                 << "defined in" << unit->url() << "at line"
                                 << member->location.line;
                result = false;
            }
        }
        return result;
    }
    case Binding::Type_Object: {
        const QV4::CompiledData::Object *compiled = unit->objectAt(int(binding->value.objectIndex));
        QV4::ResolvedTypeReference *reference
                = unit->resolvedType(compiled->inheritedTypeNameIndex);
        QObject *instance = nullptr;
        QString typeName;
        if (reference) {
            typeName = reference->type.qmlTypeName();
            if (reference->type.isCreatable()) {
                instance = reference->type.create();
            } else if (const QQmlRefPointer<QV4::ExecutableCompilationUnit> typeUnit
                       = TypeCompilationUnitUtil::from(reference)) {
                QQmlComponent component(context->engine());
                QQmlComponentPrivate *d = QQmlComponentPrivate::get(&component);
                d->compilationUnit = typeUnit;
                d->start = -1;
                d->url = typeUnit->url();
                d->progress = 1.0;
                instance = component.create(context);
            }
        }
        if (!instance) {
            qCWarning(logHR) << "Could not instantiate QML type" << typeName
                             << "for QML object property" << name;
            return false;
        }
        QQmlEngine::setContextForObject(instance, context);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as QML object binding, new instance:" << instance << context->baseUrl();
        const Binding *member = compiled->bindingTable();
        for (quint32 i = 0; i < compiled->nBindings; ++i, ++member) {
            const QString memberName = unit->stringAt(int(member->propertyNameIndex));
            const QQmlProperty target = memberName.isEmpty()
                    ? getDefaultProperty(instance)
                    : QQmlProperty(instance, memberName, qmlContext(instance));
            if (!applyCompiledBinding(member, unit, target)) {
                qCWarning(logHR) << "Could not apply binding for property" << target.name()
                                 << "defined in" << unit->url() << "at line"
                                 << member->location.line;
            }
        }
        return writeProperty(property, QVariant::fromValue(instance));
    }
    default:
        return false;
    }
}

bool Utils::writePropertyQmlDefaultValue(QObject *object, const QQmlProperty &property,
                                         bool fromDocument)
{
    QQmlData *data = liveQmlData(object);
    if (!data)
        return false;

    QQmlRefPointer<QV4::ExecutableCompilationUnit> unit;
    const QV4::CompiledData::Object *compiled = nullptr;
    if (fromDocument) {
        QQmlContext *context = qmlContext(object);
        if (data->compilationUnit) {
            unit = data->compilationUnit;
            compiled = madeFrom(unit.data(), object, context);
        } else if (context && context->contextObject() == object) {
            // An object without a unit of its own stands for its context's component only
            // when it is that component's object.
            QQmlContextData *contextData = QQmlContextData::get(context);
            unit = contextData->typeCompilationUnit;
            if (unit)
                compiled = unit->objectAt(qMax(0, contextData->componentObjectIndex));
        }
        if (!unit || !compiled)
            return false;
        if (context && context->baseUrl() == unit->url()) {
            // The object as this document declares it: its default comes from what it inherits.
            QQmlRefPointer<QV4::ExecutableCompilationUnit> inherited;
            compiled = inheritedDocumentRoot(unit.data(), compiled, &inherited);
            if (!compiled)
                return false;
            unit = inherited;
        }
    } else {
        // The meta-object the object was created with (below any hot reload added).
        QQmlVMEMetaObject *vme = QQmlVMEMetaObject::get(object);
        while (vme && !vme->compiledObject)
            vme = vme->parentVMEMetaObject();
        if (!vme)
            return false;
        unit = vme->compilationUnit;
        compiled = vme->compiledObject;
    }

    return writeCompiledObjectValue(unit.data(), compiled, object, property);
}

bool Utils::writeCompiledObjectValue(const QV4::ExecutableCompilationUnit *document,
                                     const QV4::CompiledData::Object *compiled, QObject *object,
                                     const QQmlProperty &property)
{
    // Held while the loop walks the units of the inherited documents. The files as saved give
    // the value: a save may have changed them hot since the object was made.
    QQmlRefPointer<QV4::ExecutableCompilationUnit> unit = SavedDocuments::current(document);
    if (const QV4::CompiledData::Object *saved
        = SavedDocuments::counterpart(document, compiled, unit.data()))
        compiled = saved;
    else
        unit = const_cast<QV4::ExecutableCompilationUnit *>(document);
    while (compiled) {
        const QV4::CompiledData::Binding *binding = compiled->bindingTable();
        for (quint32 i = 0; i < compiled->nBindings; ++i, ++binding) {
            if (applyDocumentBinding(binding, unit.data(), object, property, QString()))
                return true;
        }
        QQmlRefPointer<QV4::ExecutableCompilationUnit> inherited;
        compiled = inheritedDocumentRoot(unit.data(), compiled, &inherited);
        unit = inherited;
    }
    return false;
}
