#include "kept/keptcomponents.h"

#include "engine/compiledunits.h"
#include "engine/typecompilationunitutil.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <functional>

// Qt 5.15 private: the script engine's weak values (which hold the wrapper of every object that
// script has reached) and the compiled document behind a component.
#include <private/qqmlcomponent_p.h>
#include <private/qv4executablecompilationunit_p.h>
#include <private/qv4mm_p.h>
#include <private/qv4persistent_p.h>
#include <private/qv4qobjectwrapper_p.h>

using QV4::ExecutableCompilationUnit;
using CompiledObject = QV4::CompiledData::Object;

namespace {
QUrl normalized(const QUrl &url)
{
    return url.adjusted(QUrl::NormalizePathSegments);
}

// The element auto id that the compiled object declares; empty when it declares none.
QString autoIdOf(const ExecutableCompilationUnit *unit, const CompiledObject *object)
{
    const QV4::CompiledData::Binding *binding = object->bindingTable();
    for (quint32 i = 0; i < object->nBindings; ++i, ++binding) {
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
    return object && (object->flags & CompiledObject::IsComponent);
}

// Whether the component object of the unit makes the object of the auto id.
bool makes(const ExecutableCompilationUnit *unit, const CompiledObject *component,
           const QString &autoId)
{
    const QV4::CompiledData::Binding *binding = component->bindingTable();
    for (quint32 i = 0; i < component->nBindings; ++i, ++binding) {
        const CompiledObject *object = boundObject(unit, binding);
        if (object && autoIdOf(unit, object) == autoId)
            return true;
    }
    return false;
}

// Where the component that the saved unit has in place of an old one starts: -1 for the root
// object of the document, else the index of the Component (declared, or made by the compiler for
// an object given to a property that takes a component); -2 when the saved unit has none in its
// place. Found by the object it makes, else (a save that gave the object another type gave it
// another auto id) by the Component's id, or by the object and the property that hold it.
int savedStart(const ExecutableCompilationUnit *old, int oldStart,
               const ExecutableCompilationUnit *saved, const QString &autoId)
{
    if (autoIdOf(saved, saved->objectAt(0)) == autoId)
        return -1;
    int found = findObject(saved, [&](const CompiledObject *object) {
        return isComponent(object) && makes(saved, object, autoId);
    });
    if (found >= 0 || oldStart < 0)
        return found >= 0 ? found : -2;

    const CompiledObject *declaration = old->objectAt(oldStart);
    const QString id = old->stringAt(int(declaration->idNameIndex));
    if (!id.isEmpty()) {
        found = findObject(saved, [&](const CompiledObject *object) {
            return isComponent(object) && saved->stringAt(int(object->idNameIndex)) == id;
        });
        return found >= 0 ? found : -2;
    }
    for (int i = 0; i < int(old->objectCount()); ++i) {
        const CompiledObject *holder = old->objectAt(i);
        const QV4::CompiledData::Binding *binding = holder->bindingTable();
        for (quint32 b = 0; b < holder->nBindings; ++b, ++binding) {
            if (boundObject(old, binding) != declaration)
                continue;
            const QString holderId = autoIdOf(old, holder);
            const QString property = old->stringAt(int(binding->propertyNameIndex));
            const int newHolder
                    = holderId.isEmpty() ? -1 : findObject(saved, [&](const CompiledObject *o) {
                          return autoIdOf(saved, o) == holderId;
                      });
            if (newHolder < 0)
                return -2;
            const CompiledObject *savedHolder = saved->objectAt(newHolder);
            const QV4::CompiledData::Binding *savedBinding = savedHolder->bindingTable();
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

bool isLoaderSource(QQmlComponent *component)
{
    // A Loader makes the component of its source itself, and makes its item from it once; the
    // reload driver resets the Loaders that depend on a changed file.
    QObject *parent = component->parent();
    return parent && QQmlComponentPrivate::get(component)->start < 0
            && RuntimeLookUp::inheritsNative(parent, "QQuickLoader");
}
} // namespace

KeptComponents::KeptComponents(QQmlEngine *engine, const QStringList &changedFiles,
                               const QString &directory)
    : m_engine(engine)
{
    if (!engine || directory.isEmpty())
        return;
    const QString folder
            = directory.endsWith(QLatin1Char('/')) ? directory : directory + QLatin1Char('/');
    QSet<QUrl> files;
    for (const QString &path : changedFiles)
        files.insert(normalized(QUrl::fromLocalFile(path)));

    const auto collect = [&] {
        m_components.clear();
        for (QQmlComponent *component : reachableComponents()) {
            if (dependsOn(component, files, folder))
                m_components.append(component);
        }
    };
    collect();
    if (m_components.isEmpty())
        return;
    // Script values keep their wrappers until the collector runs: only the components that
    // something still reaches are kept by the running code.
    engine->collectGarbage();
    collect();
}

QList<QQmlComponent *> KeptComponents::reachableComponents() const
{
    QList<QQmlComponent *> found;
    QSet<QQmlComponent *> seen;
    QV4::PersistentValueStorage *wrappers = m_engine->handle()->memoryManager->m_weakValues;
    for (auto it = wrappers->begin(); it != wrappers->end(); ++it) {
        const QV4::QObjectWrapper *wrapper = (*it).as<QV4::QObjectWrapper>();
        QObject *object = wrapper ? wrapper->object() : nullptr;
        auto *component = object ? RuntimeLookUp::nativeCast<QQmlComponent>(object) : nullptr;
        if (!component || seen.contains(component))
            continue;
        seen.insert(component);
        const QObjectPrivate *d = QObjectPrivate::get(component);
        if (d->wasDeleted || d->deleteLaterCalled || isLoaderSource(component))
            continue;
        found.append(component);
    }
    return found;
}

bool KeptComponents::dependsOn(QQmlComponent *component, const QSet<QUrl> &files,
                               const QString &directory)
{
    ExecutableCompilationUnit *unit = QQmlComponentPrivate::get(component)->compilationUnit.data();
    const CompiledObject *definition = CompiledUnits::getComponentDefinitionObject(component);
    if (!unit || !definition || !Utils::isInsideDirectory(unit->finalUrl(), directory))
        return false;

    bool found = false;
    // Each type's object tree is visited once.
    QSet<QPair<const ExecutableCompilationUnit *, int>> visitedTypes;
    RuntimeLookUp::CompiledObjectVisitor check = [&](ExecutableCompilationUnit *u,
                                                     const CompiledObject *object) {
        if (found)
            return;
        if (files.contains(normalized(u->finalUrl()))) {
            found = true;
            return;
        }
        QV4::ResolvedTypeReference *type = u->resolvedType(int(object->inheritedTypeNameIndex));
        if (!type)
            return;
        const QQmlRefPointer<ExecutableCompilationUnit> typeUnit
                = TypeCompilationUnitUtil::from(type);
        if (!typeUnit || !Utils::isInsideDirectory(typeUnit->finalUrl(), directory))
            return;
        const int start
                = type->type.isInlineComponentType() ? type->type.inlineComponentObjectId() : 0;
        if (start < 0 || start >= int(typeUnit->objectCount())
            || visitedTypes.contains(qMakePair(typeUnit.data(), start)))
            return;
        visitedTypes.insert(qMakePair(typeUnit.data(), start));
        RuntimeLookUp::iterateCompiledObjectTree(typeUnit.data(), typeUnit->objectAt(start), check,
                                                 0);
    };
    RuntimeLookUp::iterateCompiledObjectTree(unit, definition, check, 0);
    return found;
}

void KeptComponents::renew() const
{
    // The saved files compiled here, each once.
    QHash<QUrl, QQmlRefPointer<ExecutableCompilationUnit>> saved;
    for (const QPointer<QQmlComponent> &component : m_components) {
        if (!component)
            continue;
        QQmlComponentPrivate *d = QQmlComponentPrivate::get(component);
        // A creation in progress goes on with what it began with.
        if (!d->compilationUnit || d->state.completePending)
            continue;
        const QUrl file = d->compilationUnit->finalUrl();
        const CompiledObject *definition = CompiledUnits::getComponentDefinitionObject(component);
        const int line = definition ? int(definition->location.line) : 0;
        const QString autoId = Utils::componentAutoId(component);

        auto compiled = saved.find(file);
        if (compiled == saved.end()) {
            // The project's files left the engine's type cache: the file is compiled as saved.
            QQmlComponent loaded(m_engine, file, QQmlComponent::PreferSynchronous);
            if (!loaded.isReady())
                throw hot_reload_exception(
                        QStringLiteral("The running code keeps a component of %1, and the saved "
                                       "file does not compile: %2")
                                .arg(file.toString(), loaded.errorString().trimmed()));
            compiled = saved.insert(file, QQmlComponentPrivate::get(&loaded)->compilationUnit);
        }
        const int start = autoId.isEmpty()
                ? -2
                : savedStart(d->compilationUnit.data(), d->start, compiled.value().data(), autoId);
        if (start == -2) {
            // A component declared in a document stays until the engine goes, also once the hot
            // reload let go of it (the save removed or replaced it): only one made by script,
            // which goes with the last script value that holds it, is surely kept by the code.
            if (QQmlEngine::objectOwnership(component) == QQmlEngine::CppOwnership) {
                qCInfo(logHR) << "Component of" << file << "line" << line
                              << "left alone: the saved file has none in its place";
                continue;
            }
            throw hot_reload_exception(
                    QStringLiteral("The running code keeps a component made before the save, "
                                   "whose object the saved file no longer makes as a "
                                   "component; reloading in full"),
                    file, line);
        }
        qCInfo(logHR) << "Component kept by the running code made from the saved file:" << file
                      << "object" << autoId;
        d->compilationUnit = compiled.value();
        d->start = start;
    }
}
