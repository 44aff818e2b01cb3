/*
 * Reads the QML engine's compiled documents, finds the object that a component, a live object or
 * an inherited type was compiled from, and turns compiled bindings back into values, live bindings
 * and new objects. Strings, objects, functions and types are looked up by index in one unit, so a
 * unit and its compiled object have to be passed on as a pair. A single step, from an object to
 * the root of the document behind its type, carries all the walks through inherited documents.
 * Results are raw pointers into a unit's data, valid while something holds that unit. The only
 * state kept between calls is the counter for class names.
 */
#include "engine/compiledunits.h"

#include "engine/qmlobjecttree_p.h"
#include "engine/qmlprivatemembers.h"
#include "engine/saveddocuments.h"
#include "engine/typecompilationunitutil.h"
#include "log/hotreloadlogging.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

// Qt 5.15 private QML engine API.
#include <private/qqmlbinding_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmlcontext_p.h>
#include <private/qqmlengine_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertycache_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4qmlcontext_p.h>

#include <type_traits>

using CompiledBinding = QV4::CompiledData::Binding;
using CompiledObject = QV4::CompiledData::Object;
using Unit = QV4::ExecutableCompilationUnit;
using UnitPointer = QQmlRefPointer<QV4::ExecutableCompilationUnit>;

// The members read below; a Qt that lays them out otherwise fails the build here.
static_assert(std::is_same<decltype(QQmlComponentPrivate::compilationUnit), UnitPointer>::value,
              "QQmlComponentPrivate::compilationUnit changed");
static_assert(std::is_same<decltype(QQmlComponentPrivate::start), int>::value,
              "QQmlComponentPrivate::start changed");
static_assert(std::is_same<decltype(QQmlComponentPrivate::url), QUrl>::value,
              "QQmlComponentPrivate::url changed");
static_assert(std::is_same<decltype(QQmlComponentPrivate::progress), qreal>::value,
              "QQmlComponentPrivate::progress changed");
static_assert(std::is_same<decltype(Unit::propertyCaches), QQmlPropertyCacheVector>::value,
              "ExecutableCompilationUnit::propertyCaches changed");
static_assert(std::is_same<decltype(Unit::runtimeFunctions), QVector<QV4::Function *>>::value,
              "ExecutableCompilationUnit::runtimeFunctions changed");
// A 16-bit count is at most 65535, so the 32-bit loop counters that run against it cannot wrap.
static_assert(std::is_same<decltype(CompiledObject::nBindings), quint16_le>::value,
              "CompiledData::Object::nBindings changed");
static_assert(std::is_same<decltype(CompiledObject::inheritedTypeNameIndex), quint32_le>::value,
              "CompiledData::Object::inheritedTypeNameIndex changed");
// The type fills the upper 16 bits of a 32-bit word that it shares, so it has to be read through
// the bitfield and not as a whole number.
static_assert(std::is_same<decltype(CompiledBinding::type), quint32_le_bitfield<16, 16>>::value,
              "CompiledData::Binding::type changed");
static_assert(std::is_same<decltype(CompiledBinding::propertyNameIndex), quint32_le>::value,
              "CompiledData::Binding::propertyNameIndex changed");
static_assert(std::is_same<decltype(CompiledBinding::value.objectIndex), quint32_le>::value,
              "CompiledData::Binding::value.objectIndex changed");
// This index and the object index above are members of the same value, and the binding's type
// decides which of them has a meaning.
static_assert(std::is_same<decltype(CompiledBinding::value.compiledScriptIndex), quint32_le>::value,
              "CompiledData::Binding::value.compiledScriptIndex changed");
static_assert(std::is_same<decltype(CompiledBinding::location), QV4::CompiledData::Location>::value,
              "CompiledData::Binding::location changed");
// Line and column share one 32-bit word: 20 bits hold lines up to 1048575 and the 12 bits below
// hold columns up to 4095, so both fit an int.
static_assert(std::is_same<decltype(QV4::CompiledData::Location::line),
                           quint32_le_bitfield<0, 20>>::value,
              "CompiledData::Location::line changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Location::column),
                           quint32_le_bitfield<20, 12>>::value,
              "CompiledData::Location::column changed");
static_assert(std::is_same<decltype(QV4::ResolvedTypeReference::type), QQmlType>::value,
              "ResolvedTypeReference::type changed");
// The units of object data, contexts and meta-objects are counted pointers; withDefaultsDefinition
// relies on this when it copies one to keep the unit alive during its callback.
static_assert(std::is_same<decltype(QQmlData::compilationUnit), UnitPointer>::value,
              "QQmlData::compilationUnit changed");
static_assert(std::is_same<decltype(QQmlContextData::typeCompilationUnit), UnitPointer>::value,
              "QQmlContextData::typeCompilationUnit changed");
static_assert(std::is_same<decltype(QQmlContextData::componentObjectIndex), int>::value,
              "QQmlContextData::componentObjectIndex changed");
static_assert(std::is_same<decltype(QQmlVMEMetaObject::compilationUnit), UnitPointer>::value,
              "QQmlVMEMetaObject::compilationUnit changed");
static_assert(
        std::is_same<decltype(QQmlVMEMetaObject::compiledObject), const CompiledObject *>::value,
        "QQmlVMEMetaObject::compiledObject changed");

namespace {

// The compiled object that a compilation unit's type reference stands for: the root object of
// the QML document behind it, with the unit holding it; none for a native type.
const CompiledObject *inheritedDocumentRoot(const Unit *unit, const CompiledObject *object,
                                            UnitPointer *inheritedUnit)
{
    // The type name index has a meaning only in the object's own unit; with another unit it would
    // find an unrelated type or none.
    QV4::ResolvedTypeReference *reference = unit->resolvedType(object->inheritedTypeNameIndex);
    // Returning here leaves the caller's inheritedUnit as it was, so callers pass a fresh, empty
    // pointer.
    if (!reference)
        return nullptr;
    *inheritedUnit = TypeCompilationUnitUtil::from(reference);
    if (!*inheritedUnit)
        return nullptr;
    // A document and its inline components share one unit. A type that stands for a whole file
    // starts at object 0, while an inline component with id 4 starts at object 4.
    const int start
            = reference->type.isInlineComponentType() ? reference->type.inlineComponendId() : 0;
    return (*inheritedUnit)->objectAt(start);
}

// The object that a Component declaration holds as its object binding.
const CompiledObject *declaredObject(const Unit *unit, const CompiledObject *declaration)
{
    // Takes the first binding whose value is an object and ignores the others; a declaration that
    // holds no object gives null, which callers have to expect.
    const CompiledBinding *binding = declaration->bindingTable();
    for (quint32 i = 0; i < declaration->nBindings; ++i, ++binding) {
        if (binding->type == CompiledBinding::Type_Object)
            return unit->objectAt(int(binding->value.objectIndex));
    }
    return nullptr;
}

// The compiled object that the object's unit made it from. The unit of a component's object is
// the document that declares the component (a delegate, a Loader's or a navigation item's
// content in place): the object is then the component's, not the document's root.
const CompiledObject *madeFrom(const Unit *unit, QObject *object, QQmlContext *context)
{
    // Only the object that its context was made for can be a component's top object; for any other
    // object the context's component index says nothing about it.
    if (context && context->contextObject() == object) {
        QQmlContextData *contextData = QQmlContextData::get(context);
        const int declaration = contextData->componentObjectIndex;
        // The index counts objects of the context's unit, so it may be used on this unit only when
        // both are the same. Index 0 is the document's root and a negative one names no
        // declaration; both fall through to the root below.
        if (contextData->typeCompilationUnit.data() == unit && declaration > 0) {
            if (const CompiledObject *made = declaredObject(unit, unit->objectAt(declaration)))
                return made;
        }
    }
    return unit->objectAt(0);
}

} // namespace

namespace CompiledUnits {

// Also null when the component itself is null, or when its declaration holds no object.
const QV4::CompiledData::Object *getComponentDefinitionObject(QQmlComponent *component)
{
    if (!component)
        return nullptr;
    QQmlComponentPrivate *d = QQmlComponentPrivate::get(component);
    QV4::ExecutableCompilationUnit *unit = d->compilationUnit.data();
    if (!unit)
        return nullptr;
    // A negative start marks a component that stands for its whole document, whose root is object
    // 0.
    if (d->start < 0)
        return unit->objectAt(0);

    // The object at the start index is the Component declaration; it holds the object it
    // creates as its object binding.
    return declaredObject(unit, unit->objectAt(d->start));
}

// In a fresh load the object is an inner object of the document, whose class is named after
// its own type (QQuickText_QML_12, shown as QQuickText), not after the document ("Main(0x...)"
// in console.log). The name is taken when the first object is made.
void nameRootClassAfterType(QQmlComponent *component)
{
    if (!component)
        return;
    const UnitPointer &unit = QQmlComponentPrivate::get(component)->compilationUnit;
    // The root's property cache is the first entry of this vector, so an empty vector has to be
    // caught before it is asked for.
    if (!unit || unit->propertyCaches.count() == 0)
        return;
    QQmlPropertyCache *cache = unit->rootPropertyCache().data();
    // The new name is built from the parent cache, which describes the type that the root object
    // is based on.
    if (!cache || !cache->parent())
        return;
    // A reference into the cache: the assignment at the end renames the class in place.
    QByteArray &name = QmlPrivateMembers::dynamicClassName(cache);
    // Only names that the engine generated for a document are replaced. A class renamed to
    // QQuickText_QML_1 no longer matches, so a second call leaves it alone.
    if (!name.contains("_QMLTYPE_"))
        return;
    // Shared by all components and never reset, so each rename gets its own number: a Text root
    // may become QQuickText_QML_1 and the next Item root QQuickItem_QML_2. It is a plain int
    // without a lock, so calls belong on one thread.
    static int counter = 0;
    name = QByteArray(QQmlMetaObject(cache->parent()).className()) + "_QML_"
            + QByteArray::number(++counter);
}

QUrl url(const QV4::ExecutableCompilationUnit *unit)
{
    return unit->url();
}

bool anyBinding(const QV4::CompiledData::Object *object,
                const std::function<bool(const QV4::CompiledData::Binding *)> &visit)
{
    // The bindings lie one after another in the unit's data, so the pointer advances together with
    // the index. An object without bindings never calls visit and gives false.
    const CompiledBinding *binding = object->bindingTable();
    for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
        if (visit(binding))
            return true;
    }
    return false;
}

QString plainBindingText(const QV4::ExecutableCompilationUnit *unit,
                         const QV4::CompiledData::Object *object, const QString &name)
{
    QString text;
    anyBinding(object, [&](const CompiledBinding *binding) {
        // These bindings carry a name too, but not a plain value for it: font.bold is stored as a
        // group binding named font whose value is another object.
        if (binding->type == CompiledBinding::Type_AttachedProperty
            || binding->type == CompiledBinding::Type_GroupProperty || binding->isSignalHandler()) {
            return false;
        }
        if (unit->stringAt(int(binding->propertyNameIndex)) == name)
            text = unit->bindingValueAsString(binding);
        // Never stops the walk, so a later binding overwrites an earlier one: with "a" and then
        // "b" for the same name, the result is "b".
        return false;
    });
    return text;
}

QString propertyName(const QV4::ExecutableCompilationUnit *unit,
                     const QV4::CompiledData::Binding *binding)
{
    return unit->stringAt(int(binding->propertyNameIndex));
}

// Callers ask for the kind first and then use the reader that fits it, as the readers below do not
// check it themselves.
ValueKind valueKind(const QV4::CompiledData::Binding *binding)
{
    switch (binding->type) {
    case CompiledBinding::Type_Script:
        return ValueKind::Script;
    case CompiledBinding::Type_Number:
        return ValueKind::Number;
    case CompiledBinding::Type_Boolean:
        return ValueKind::Boolean;
    case CompiledBinding::Type_String:
        return ValueKind::String;
    case CompiledBinding::Type_Null:
        return ValueKind::Null;
    case CompiledBinding::Type_GroupProperty:
        return ValueKind::Group;
    case CompiledBinding::Type_Object:
        return ValueKind::Object;
    // Attached properties and translations such as qsTr() end up here, so a caller that handles
    // only the named kinds passes over them.
    default:
        return ValueKind::Other;
    }
}

double numberValue(const QV4::ExecutableCompilationUnit *unit,
                   const QV4::CompiledData::Binding *binding)
{
    return unit->bindingValueAsNumber(binding);
}

// The flag is stored in the binding itself, so no unit is needed, unlike for numbers and strings.
bool booleanValue(const QV4::CompiledData::Binding *binding)
{
    return binding->valueAsBoolean();
}

QString stringValue(const QV4::ExecutableCompilationUnit *unit,
                    const QV4::CompiledData::Binding *binding)
{
    return unit->bindingValueAsString(binding);
}

QString scriptText(const QV4::ExecutableCompilationUnit *unit,
                   const QV4::CompiledData::Binding *binding)
{
    return unit->bindingValueAsScriptString(binding);
}

// Meant for bindings whose value is an object. For a script binding the same field holds a
// function's index, and reading it as an object index would give an unrelated object.
const QV4::CompiledData::Object *valueObject(const QV4::ExecutableCompilationUnit *unit,
                                             const QV4::CompiledData::Binding *binding)
{
    return unit->objectAt(int(binding->value.objectIndex));
}

int line(const QV4::CompiledData::Binding *binding)
{
    return int(binding->location.line);
}

int column(const QV4::CompiledData::Binding *binding)
{
    return int(binding->location.column);
}

QString escapedString(const QString &text)
{
    return CompiledBinding::escapedString(text);
}

bool bindScript(const QV4::ExecutableCompilationUnit *unit,
                const QV4::CompiledData::Binding *binding, const QQmlProperty &property,
                QQmlContext *context, QObject *scope)
{
    // value() gives null for an index out of range, so a unit without runtime functions leads to
    // the false below, with the property still untouched.
    QV4::Function *function = unit->runtimeFunctions.value(int(binding->value.compiledScriptIndex));
    QQmlEngine *engine = context->engine();
    if (!function || !engine)
        return false;
    qCDebug(logHR) << "Write binding value as QML binding with compiled script function."
                   << property.name() << property.object() << context->baseUrl();
    QQmlContextData *contextData = QQmlContextData::get(context);
    QV4::ExecutionEngine *v4 = QQmlEnginePrivate::getV4Engine(engine);
    // The scope has to exist before the scoped value that it holds; together they keep the new QML
    // context from being garbage collected until the binding has been made with it.
    QV4::Scope v4Scope(v4);
    QV4::Scoped<QV4::QmlContext> qmlScope(
            v4Scope, QV4::QmlContext::create(v4->rootContext(), contextData, scope));
    QQmlBinding *qmlBinding = QQmlBinding::create(&QQmlPropertyPrivate::get(property)->core,
                                                  function, scope, contextData, qmlScope);
    // The target is set before the binding is installed, because installing it can evaluate it at
    // once and write the result to that target.
    qmlBinding->setTarget(property);
    // Replaces the binding that the property had. The property's object keeps the new one from
    // here on, so it must not be deleted here.
    QQmlPropertyPrivate::setBinding(property, qmlBinding);
    return true;
}

QObject *createObject(const QV4::ExecutableCompilationUnit *unit,
                      const QV4::CompiledData::Object *compiled, QQmlContext *context,
                      QString *typeName)
{
    // An unresolved type returns before typeName is written; after that the name is set even when
    // the result is null, so a caller can still report which type failed.
    QV4::ResolvedTypeReference *reference = unit->resolvedType(compiled->inheritedTypeNameIndex);
    if (!reference)
        return nullptr;
    *typeName = reference->type.qmlTypeName();
    // A type that can be created natively needs no document and is made directly; the rest of the
    // function is for types that are written in QML.
    if (reference->type.isCreatable())
        return reference->type.create();
    const UnitPointer typeUnit = TypeCompilationUnitUtil::from(reference);
    if (!typeUnit)
        return nullptr;
    // The component only drives the creation and goes at the end of this function, while the
    // object it made stays with the caller. The context needs a live engine for this.
    QQmlComponent component(context->engine());
    QQmlComponentPrivate *d = QQmlComponentPrivate::get(&component);
    // Filled in by hand in place of a load: the unit is already compiled, and with it set the
    // component counts as ready. A start of -1 selects the document's root, as in
    // getComponentDefinitionObject.
    d->compilationUnit = typeUnit;
    d->start = -1;
    d->url = typeUnit->url();
    d->progress = 1.0;
    return component.create(context);
}

bool withDefaultsDefinition(QObject *object, bool fromDocument,
                            const std::function<bool(const QV4::ExecutableCompilationUnit *,
                                                     const QV4::CompiledData::Object *)> &use)
{
    QQmlData *data = QmlObjectTree::liveQmlData(object);
    if (!data)
        return false;

    // A counted copy, kept until use has returned, because compiled points into this unit's data.
    UnitPointer unit;
    const CompiledObject *compiled = nullptr;
    if (fromDocument) {
        QQmlContext *context = qmlContext(object);
        // The object's own unit is preferred; the context's unit is only the fallback for an
        // object that has none.
        if (data->compilationUnit) {
            unit = data->compilationUnit;
            compiled = madeFrom(unit.data(), object, context);
        } else if (context && context->contextObject() == object) {
            // An object without a unit of its own stands for its context's component only
            // when it is that component's object.
            QQmlContextData *contextData = QQmlContextData::get(context);
            unit = contextData->typeCompilationUnit;
            // A context made for a whole document can have the index -1, which qMax turns into 0,
            // the document's root.
            if (unit)
                compiled = unit->objectAt(qMax(0, contextData->componentObjectIndex));
        }
        if (!unit || !compiled)
            return false;
        // If Main.qml has the root Badge { width: 5 }, the 5 is what the document sets and not the
        // default; the step to the root of Badge.qml finds the value that would apply without that
        // line.
        if (context && context->baseUrl() == unit->url()) {
            // The object as this document declares it: its default comes from what it inherits.
            UnitPointer inherited;
            compiled = inheritedDocumentRoot(unit.data(), compiled, &inherited);
            // The type is native, so no QML document declares a default for it.
            if (!compiled)
                return false;
            // Replaced only after the lookup, which still reads the old unit; from here unit and
            // compiled belong together again.
            unit = inherited;
        }
    } else {
        // The meta-object the object was created with (below any hot reload added).
        QQmlVMEMetaObject *vme = QQmlVMEMetaObject::get(object);
        // A meta-object without a compiled object cannot tell what it was declared from, so the
        // search goes on to its parent.
        while (vme && !vme->compiledObject)
            vme = vme->parentVMEMetaObject();
        if (!vme)
            return false;
        unit = vme->compilationUnit;
        compiled = vme->compiledObject;
    }
    // The answer of use is passed on, so false can mean that no definition was found or that use
    // itself returned false.
    return use(unit.data(), compiled);
}

bool anyInheritedBinding(const QV4::ExecutableCompilationUnit *document,
                         const QV4::CompiledData::Object *compiled,
                         const std::function<bool(const QV4::CompiledData::Binding *,
                                                  const QV4::ExecutableCompilationUnit *)> &visit)
{
    // Held while the loop walks the units of the inherited documents.
    UnitPointer unit = SavedDocuments::current(document);
    // Object and unit are switched together: either the saved object with the saved unit, or the
    // given object with its own unit. Mixing them would look up indexes in the wrong tables.
    if (const CompiledObject *saved = SavedDocuments::counterpart(document, compiled, unit.data()))
        compiled = saved;
    else
        unit = const_cast<Unit *>(document);
    // The object's own bindings come first and those of its base documents after them, so a
    // visitor that stops at the first match gets the value that overrides the others. The walk
    // ends at a native type.
    while (compiled) {
        const Unit *current = unit.data();
        if (anyBinding(compiled,
                       [&](const CompiledBinding *binding) { return visit(binding, current); }))
            return true;
        // A separate pointer, as the lookup still reads the type reference of the old unit after
        // it has written the new one; writing straight into unit could free what is being read.
        UnitPointer inherited;
        compiled = inheritedDocumentRoot(unit.data(), compiled, &inherited);
        unit = inherited;
    }
    return false;
}

bool withInheritedDocument(const QV4::ExecutableCompilationUnit *unit,
                           const QV4::CompiledData::Object *object,
                           const std::function<void(QV4::ExecutableCompilationUnit *,
                                                    const QV4::CompiledData::Object *)> &use)
{
    // Released when this function returns, so use must not keep the raw pointers it is given
    // unless it takes its own reference to the unit.
    UnitPointer inherited;
    const CompiledObject *root = inheritedDocumentRoot(unit, object, &inherited);
    if (!root)
        return false;
    use(inherited.data(), root);
    return true;
}

} // namespace CompiledUnits
