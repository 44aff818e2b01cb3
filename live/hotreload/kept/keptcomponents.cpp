#include "kept/keptcomponents.h"

#include "engine/compiledunits.h"
#include "engine/componentsprivate.h"
#include "engine/qmlobjecttree.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "model/match.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>

#include <algorithm>

namespace {
QUrl normalized(const QUrl &url)
{
    return url.adjusted(QUrl::NormalizePathSegments);
}

// Whether the component hangs below a holder, or is itself one, that the script engine does not
// own: its wrapper outlives every collection while the holder lives.
bool isHeldByNativeOwner(const QPointer<QQmlComponent> &component)
{
    QObject *top = component.data();
    if (!top)
        return false;
    while (top->parent())
        top = top->parent();
    return QQmlEngine::objectOwnership(top) == QQmlEngine::CppOwnership;
}

bool isLoaderSource(QQmlComponent *component)
{
    // A Loader makes the component of its source itself, and makes its item from it once; the
    // reload driver resets the Loaders that depend on a changed file.
    QObject *parent = component->parent();
    return parent && ComponentsPrivate::startIndex(component) < 0
            && RuntimeLookUp::inheritsNative(parent, "QQuickLoader");
}
} // namespace

KeptComponents::KeptComponents(QQmlEngine *engine, const QStringList &changedFiles,
                               const QString &directory, QObject *root)
    : m_engine(engine)
    , m_root(root)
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
    // Script values keep their wrappers until the collector runs: only the components that
    // something still reaches are kept by the running code. The collector keeps the wrappers of
    // objects whose topmost holder the engine does not own, and so the components that such a
    // holder holds: a collection, which goes over the whole heap, is needed only for the others.
    if (std::all_of(m_components.cbegin(), m_components.cend(), isHeldByNativeOwner))
        return;
    engine->collectGarbage();
    collect();
}

QList<QQmlComponent *> KeptComponents::reachableComponents() const
{
    QList<QQmlComponent *> found;
    QSet<QQmlComponent *> seen;
    // The project's index knows its components, a few among all that script values reach.
    QList<QObject *> made;
    const bool indexed = RuntimeLookUp::madeComponents(m_root, &made);
    const QList<QObject *> reached
            = indexed ? made : ComponentsPrivate::objectsReachedByScript(m_engine);
    for (QObject *object : reached) {
        auto *component = RuntimeLookUp::nativeCast<QQmlComponent>(object);
        if (!component || seen.contains(component))
            continue;
        if (indexed && !ComponentsPrivate::isReachedByScript(m_engine, component))
            continue;
        seen.insert(component);
        if (QmlObjectTree::isDeletedOrDeleteLaterCalled(component) || isLoaderSource(component))
            continue;
        found.append(component);
    }
    return found;
}

bool KeptComponents::dependsOn(QQmlComponent *component, const QSet<QUrl> &files,
                               const QString &directory)
{
    QV4::ExecutableCompilationUnit *unit = ComponentsPrivate::compilationUnit(component);
    const QV4::CompiledData::Object *definition
            = CompiledUnits::getComponentDefinitionObject(component);
    if (!unit || !definition
        || !Utils::isInsideDirectory(ComponentsPrivate::fileOf(unit), directory))
        return false;

    bool found = false;
    // Each type's object tree is visited once.
    QSet<QPair<const QV4::ExecutableCompilationUnit *, int>> visitedTypes;
    RuntimeLookUp::CompiledObjectVisitor check = [&](QV4::ExecutableCompilationUnit *u,
                                                     const QV4::CompiledData::Object *object) {
        if (found)
            return;
        if (files.contains(normalized(ComponentsPrivate::fileOf(u)))) {
            found = true;
            return;
        }
        ComponentsPrivate::visitTypeDocument(
                u, object,
                [&](QV4::ExecutableCompilationUnit *typeUnit, int start,
                    const QV4::CompiledData::Object *startObject) {
                    if (!Utils::isInsideDirectory(ComponentsPrivate::fileOf(typeUnit), directory)
                        || visitedTypes.contains(qMakePair(typeUnit, start)))
                        return;
                    visitedTypes.insert(qMakePair(typeUnit, start));
                    RuntimeLookUp::iterateCompiledObjectTree(typeUnit, startObject, check, 0);
                });
    };
    RuntimeLookUp::iterateCompiledObjectTree(unit, definition, check, 0);
    return found;
}

void KeptComponents::renew() const
{
    // The saved files compiled here, each once.
    QHash<QUrl, ComponentsPrivate::HeldUnit> saved;
    for (const QPointer<QQmlComponent> &component : m_components) {
        if (!component)
            continue;
        QV4::ExecutableCompilationUnit *unit = ComponentsPrivate::compilationUnit(component);
        // A creation in progress goes on with what it began with.
        if (!unit || ComponentsPrivate::isCompletePending(component))
            continue;
        const QUrl file = ComponentsPrivate::fileOf(unit);
        const QV4::CompiledData::Object *definition
                = CompiledUnits::getComponentDefinitionObject(component);
        const int line = definition ? ComponentsPrivate::lineOf(definition) : 0;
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
            compiled = saved.insert(
                    file, ComponentsPrivate::hold(ComponentsPrivate::compilationUnit(&loaded)));
        }
        const int start = autoId.isEmpty()
                ? -2
                : ComponentsPrivate::savedStart(unit, ComponentsPrivate::startIndex(component),
                                                compiled.value().get(), autoId);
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
        ComponentsPrivate::makeFrom(component, compiled.value().get(), start);
    }
}
