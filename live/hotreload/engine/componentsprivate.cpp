/*
 * Wraps private members of Qt's Loader, component, script engine and compiled document classes in
 * plain functions, after compile-time checks that those members still have the types relied on. A
 * component leads to its compiled unit and start index, the unit to its objects, and each object
 * to its table of bindings. savedStart() walks those tables in an old and a saved unit to find the
 * matching start, which makeFrom() can then put into the component; its -2 means no match and must
 * not be passed on. No state is kept here, and units and objects travel as borrowed pointers
 * unless a caller takes a hold().
 */
#include "engine/componentsprivate.h"

#include "engine/typecompilationunitutil.h"
#include "reader/autoids.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <type_traits>
#include <utility>

// Qt 5.15 private: the component a Loader holds, the compiled document behind a component, the
// script engine's weak values (which hold the wrapper of every object that script has reached).
#include <private/qobject_p.h>
#include <private/qqmlcomponent_p.h>
#include <private/qqmldata_p.h>
#include <private/qquickloader_p_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4mm_p.h>
#include <private/qv4persistent_p.h>
#include <private/qv4qobjectwrapper_p.h>

using QV4::ExecutableCompilationUnit;
using CompiledObject = QV4::CompiledData::Object;

namespace ComponentsPrivate {

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(QQuickLoaderPrivate::loadingFromSource), bool>::value
                      && std::is_same<decltype(QQuickLoaderPrivate::component),
                                      QQmlStrongJSQObjectReference<QQmlComponent>>::value
                      && std::is_same<decltype(QQuickLoaderPrivate::incubator),
                                      QQuickLoaderIncubator *>::value,
              "QQuickLoaderPrivate's component members changed");
static_assert(
        std::is_same<decltype(QV4::ExecutionEngine::memoryManager), QV4::MemoryManager *>::value
                && std::is_same<decltype(QV4::MemoryManager::m_weakValues),
                                QV4::PersistentValueStorage *>::value,
        "The script engine's weak values changed");
// These are the two places isReachedByScript() looks: the wrapper in the object's own data, tagged
// with an engine's id, and the engine's map for objects that another engine wrapped first.
static_assert(std::is_same<decltype(QQmlData::jsWrapper), QV4::WeakValue>::value
                      && std::is_same<decltype(QQmlData::jsEngineId), quint32>::value
                      && std::is_same<decltype(QV4::ExecutionEngine::m_engineId), quint32>::value
                      && std::is_same<decltype(QV4::ExecutionEngine::m_multiplyWrappedQObjects),
                                      QV4::MultiplyWrappedQObjectMap *>::value,
              "An object's script wrappers are kept elsewhere");
// makeFrom() assigns a raw unit pointer and relies on the member being a counting reference; with
// a plain pointer there, the unit could be freed while the component still uses it.
static_assert(std::is_same<decltype(QQmlComponentPrivate::compilationUnit),
                           QQmlRefPointer<ExecutableCompilationUnit>>::value
                      && std::is_same<decltype(QQmlComponentPrivate::start), int>::value,
              "QQmlComponentPrivate's compiled document changed");
static_assert(
        std::is_same<decltype(QQmlComponentPrivate::state),
                     QQmlComponentPrivate::ConstructionState>::value
                && std::is_same<decltype(QQmlComponentPrivate::ConstructionState::completePending),
                                bool>::value,
        "QQmlComponentPrivate's construction state changed");
static_assert(
        std::is_same<decltype(CompiledObject::nBindings), quint16_le>::value
                && std::is_same<decltype(CompiledObject::idNameIndex), quint32_le>::value
                && std::is_same<decltype(CompiledObject::inheritedTypeNameIndex), quint32_le>::value
                && std::is_same<decltype(CompiledObject::flags), quint32_le_bitfield<0, 15>>::value
                && std::is_same<decltype(CompiledObject::location),
                                QV4::CompiledData::Location>::value
                && std::is_same<decltype(QV4::CompiledData::Location::line),
                                quint32_le_bitfield<0, 20>>::value,
        "QV4::CompiledData::Object changed");
// The objectIndex check goes through an expression because it sits in a union without a type name.
// The type occupies the upper 16 bits of its 32-bit word.
static_assert(
        std::is_same<decltype(QV4::CompiledData::Binding::propertyNameIndex), quint32_le>::value
                && std::is_same<decltype(QV4::CompiledData::Binding::type),
                                quint32_le_bitfield<16, 16>>::value
                && std::is_same<
                        decltype(std::declval<QV4::CompiledData::Binding &>().value.objectIndex),
                        quint32_le>::value
                && std::is_same<decltype(QV4::ResolvedTypeReference::type), QQmlType>::value,
        "QV4::CompiledData::Binding or QV4::ResolvedTypeReference changed");

namespace {
// The cast is unchecked, so the caller must pass a QQuickLoader; another object would have its
// private data read with the wrong layout.
QQuickLoaderPrivate *loaderPrivate(QObject *loader)
{
    // QQuickLoader is not exported; its private data is reached through QObjectPrivate.
    return static_cast<QQuickLoaderPrivate *>(QObjectPrivate::get(loader));
}
} // namespace

bool showsFrom(QObject *loader, QQmlComponent *component)
{
    const QQuickLoaderPrivate *d = loaderPrivate(loader);
    // The incubator is null until the Loader has needed one, which counts as not loading.
    return !d->loadingFromSource && d->component.data() == component
            && !(d->incubator && d->incubator->isLoading());
}

void setLoaderComponent(QObject *loader, QQmlComponent *component)
{
    // Writing the member bypasses the sourceComponent setter, which would clear the present item
    // and load another. The Loader is passed as the parent that can keep alive a parentless
    // component owned by script.
    loaderPrivate(loader)->component.setObject(component, loader);
}

QList<QObject *> objectsReachedByScript(QQmlEngine *engine)
{
    QList<QObject *> objects;
    QV4::PersistentValueStorage *wrappers = engine->handle()->memoryManager->m_weakValues;
    for (auto it = wrappers->begin(); it != wrappers->end(); ++it) {
        // The weak values are not all object wrappers: the cast gives null for other kinds, and a
        // wrapper whose object was deleted gives a null object. Both are left out.
        const QV4::QObjectWrapper *wrapper = (*it).as<QV4::QObjectWrapper>();
        if (QObject *object = wrapper ? wrapper->object() : nullptr)
            objects.append(object);
    }
    // The pointers are unguarded, so they hold only as long as nothing deletes the objects.
    return objects;
}

bool isReachedByScript(QQmlEngine *engine, const QObject *object)
{
    // Wrapping an object gives it QQmlData, so one without it was never reached; get() does not
    // create the data here.
    const QQmlData *data = object ? QQmlData::get(object) : nullptr;
    if (!data || !engine)
        return false;
    QV4::ExecutionEngine *v4 = engine->handle();
    if (data->jsEngineId == v4->m_engineId)
        return !data->jsWrapper.isUndefined();
    // Wrapped by another engine first: this engine keeps its wrapper aside.
    return v4->m_multiplyWrappedQObjects
            && !QV4::Value::fromReturnedValue(
                        v4->m_multiplyWrappedQObjects->value(const_cast<QObject *>(object)))
                        .isUndefined();
}

// The pointer is borrowed from the component. A caller that needs the unit after makeFrom() has
// replaced it must take a hold() first.
ExecutableCompilationUnit *compilationUnit(QQmlComponent *component)
{
    return QQmlComponentPrivate::get(component)->compilationUnit.data();
}

int startIndex(QQmlComponent *component)
{
    return QQmlComponentPrivate::get(component)->start;
}

bool isCompletePending(QQmlComponent *component)
{
    return QQmlComponentPrivate::get(component)->state.completePending;
}

void makeFrom(QQmlComponent *component, ExecutableCompilationUnit *unit, int start)
{
    QQmlComponentPrivate *d = QQmlComponentPrivate::get(component);
    // The member takes its own reference on the new unit and drops the one on the former unit.
    // Unit and start change together because an index counts objects of one unit only: 4 in the
    // old unit may be something else in the new one. Objects already made are not touched.
    d->compilationUnit = unit;
    d->start = start;
}

QUrl fileOf(const ExecutableCompilationUnit *unit)
{
    return unit->finalUrl();
}

int lineOf(const CompiledObject *object)
{
    return int(object->location.line);
}

HeldUnit hold(ExecutableCompilationUnit *unit)
{
    if (!unit)
        return HeldUnit();
    unit->addref();
    // The deleter gives back the reference taken above instead of deleting the unit. Separate
    // holds of one unit are independent, since each pairs one addref with one release.
    return HeldUnit(unit, [](ExecutableCompilationUnit *held) { held->release(); });
}

void visitTypeDocument(ExecutableCompilationUnit *unit, const CompiledObject *object,
                       const TypeDocumentVisitor &visit)
{
    QV4::ResolvedTypeReference *type = unit->resolvedType(int(object->inheritedTypeNameIndex));
    if (!type)
        return;
    // This local reference is what keeps the unit alive during the call. The start object points
    // into the unit's data, so a visitor that stores either needs its own hold().
    const QQmlRefPointer<ExecutableCompilationUnit> typeUnit = TypeCompilationUnitUtil::from(type);
    if (!typeUnit)
        return;
    // An inline component shares the unit of the document around it and starts at its own object
    // there, while an ordinary document type starts at object 0.
    const int start = type->type.isInlineComponentType() ? type->type.inlineComponentObjectId() : 0;
    if (start < 0 || start >= int(typeUnit->objectCount()))
        return;
    visit(typeUnit.data(), start, typeUnit->objectAt(start));
}

namespace {

// The element auto id that the compiled object declares; empty when it declares none.
QString autoIdOf(const ExecutableCompilationUnit *unit, const CompiledObject *object)
{
    const QV4::CompiledData::Binding *binding = object->bindingTable();
    for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
        // These bindings carry an object, a group or handler code rather than a plain value, so
        // they cannot be the auto id and are passed over before names are compared.
        if (binding->type == QV4::CompiledData::Binding::Type_Object
            || binding->type == QV4::CompiledData::Binding::Type_AttachedProperty
            || binding->type == QV4::CompiledData::Binding::Type_GroupProperty
            || binding->isSignalHandler()) {
            continue;
        }
        if (unit->stringAt(int(binding->propertyNameIndex)) == AutoIds::ELEMENT)
            return unit->bindingValueAsString(binding);
    }
    return QString();
}

const CompiledObject *boundObject(const ExecutableCompilationUnit *unit,
                                  const QV4::CompiledData::Binding *binding)
{
    // The value is a union whose meaning depends on the binding's type, so the index is read for
    // object bindings only.
    return binding->type == QV4::CompiledData::Binding::Type_Object
            ? unit->objectAt(int(binding->value.objectIndex))
            : nullptr;
}

// The index of the first object of the unit that the test holds for; -1 when none does.
int findObject(const ExecutableCompilationUnit *unit,
               const std::function<bool(const CompiledObject *)> &test)
{
    for (int i = 0; i < int(unit->objectCount()); ++i) {
        if (test(unit->objectAt(i)))
            return i;
    }
    return -1;
}

bool isComponent(const CompiledObject *object)
{
    // Accepts null so that the result of boundObject() can be passed straight in.
    return object && (object->flags & CompiledObject::IsComponent);
}

// Whether the component object of the unit makes the object of the auto id.
bool makes(const ExecutableCompilationUnit *unit, const CompiledObject *component,
           const QString &autoId)
{
    // Looks only at objects bound directly to the component. For a Component holding an item "a"
    // that itself holds "b", this is true for "a" and false for "b".
    const QV4::CompiledData::Binding *binding = component->bindingTable();
    for (quint32 i = 0; i < component->nBindings; ++i, ++binding) {
        const CompiledObject *object = boundObject(unit, binding);
        if (object && autoIdOf(unit, object) == autoId)
            return true;
    }
    return false;
}

} // namespace

// Tries the surest match first: the auto id, then the Component's id, then its holder and
// property. The saved unit needs at least one object, oldStart must be -1 or an index in old, and
// autoId should not be empty, as objects without an auto id would compare equal to it.
int savedStart(const ExecutableCompilationUnit *old, int oldStart,
               const ExecutableCompilationUnit *saved, const QString &autoId)
{
    if (autoIdOf(saved, saved->objectAt(0)) == autoId)
        return -1;
    int found = findObject(saved, [&](const CompiledObject *object) {
        return isComponent(object) && makes(saved, object, autoId);
    });
    // An old component that started at the document's root has no Component declaration to search
    // by, so the auto id was its only clue.
    if (found >= 0 || oldStart < 0)
        return found >= 0 ? found : -2;

    const CompiledObject *declaration = old->objectAt(oldStart);
    const QString id = old->stringAt(int(declaration->idNameIndex));
    if (!id.isEmpty()) {
        found = findObject(saved, [&](const CompiledObject *object) {
            return isComponent(object) && saved->stringAt(int(object->idNameIndex)) == id;
        });
        // A declared id settles the matter: when it is missing from the saved unit, the holder is
        // not tried.
        return found >= 0 ? found : -2;
    }
    for (int i = 0; i < int(old->objectCount()); ++i) {
        const CompiledObject *holder = old->objectAt(i);
        const QV4::CompiledData::Binding *binding = holder->bindingTable();
        for (quint32 b = 0; b < holder->nBindings; ++b, ++binding) {
            // Comparing addresses works because objectAt() gives the same place in the unit's data
            // for the same index.
            if (boundObject(old, binding) != declaration)
                continue;
            const QString holderId = autoIdOf(old, holder);
            const QString property = old->stringAt(int(binding->propertyNameIndex));
            // The holder is known across the two units by its auto id alone, so one without it
            // ends the search with -2.
            const int newHolder
                    = holderId.isEmpty() ? -1 : findObject(saved, [&](const CompiledObject *o) {
                          return autoIdOf(saved, o) == holderId;
                      });
            if (newHolder < 0)
                return -2;
            const CompiledObject *savedHolder = saved->objectAt(newHolder);
            const QV4::CompiledData::Binding *savedBinding = savedHolder->bindingTable();
            // Property names are compared as text, since string indexes differ between units. For
            // example, if old object 3, "list", holds the component in its delegate, and "list" is
            // object 2 in the saved unit with its delegate bound to object 5, the result is 5.
            for (quint32 k = 0; k < savedHolder->nBindings; ++k, ++savedBinding) {
                const CompiledObject *object = boundObject(saved, savedBinding);
                if (isComponent(object)
                    && saved->stringAt(int(savedBinding->propertyNameIndex)) == property)
                    return int(savedBinding->value.objectIndex);
            }
            return -2;
        }
    }
    return -2;
}

} // namespace ComponentsPrivate
