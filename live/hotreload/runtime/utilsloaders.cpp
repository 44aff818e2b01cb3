// Utils: the Loaders of the running tree.

#include "runtime/utils.h"

#include "engine/compiledunits.h"
#include "engine/componentsprivate.h"
#include "engine/qmlengineaccess.h"
#include "runtime/loaderutil.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlComponent>

#include <functional>

// Finds the Loaders whose loaded component uses a given document, and makes a Loader reset its
// source once it is inactive. The search walks the component's compiled objects and, through the
// documents their types inherit, goes on into further compilation units. The reset goes through a
// LoaderUtil kept in a property of the Loader, so later calls find the same one.
QSet<QObject *> Utils::loadersDependentOn(const QUrl &fileUrl, QObject *root,
                                          QObject *contentLoader, const QString &directory)
{
    QSet<QObject *> result;
    RuntimeLookUp::iterateLoaders(root, [&](QObject *object) {
        // A Loader without a source URL, such as one given a sourceComponent, is passed over.
        if (result.contains(object) || object == contentLoader
            || object->property("source").toUrl().isEmpty())
            return;

        QQmlComponent *component = QmlEngineAccess::loaderComponent(object);
        if (!component)
            return;

        bool found = false;
        // A std::function declared ahead of its body, so that the lambda can hand itself on for
        // the inherited documents.
        std::function<void(QV4::ExecutableCompilationUnit *, const QV4::CompiledData::Object *)>
                check;
        check = [&](QV4::ExecutableCompilationUnit *u, const QV4::CompiledData::Object *c) {
            // Once a match is found, the remaining calls return without going into more documents.
            if (found)
                return;
            if (CompiledUnits::url(u) == fileUrl) {
                found = true;
                return;
            }
            CompiledUnits::withInheritedDocument(
                    u, c,
                    [&](QV4::ExecutableCompilationUnit *typeUnit,
                        const QV4::CompiledData::Object *root) {
                        // Only types from the given directory are followed, which keeps the search
                        // out of library types.
                        if (isInsideDirectory(CompiledUnits::url(typeUnit), directory))
                            RuntimeLookUp::iterateCompiledObjectTree(typeUnit, root, check, 0);
                    });
        };
        RuntimeLookUp::iterateCompiledObjectTree(
                ComponentsPrivate::compilationUnit(component),
                CompiledUnits::getComponentDefinitionObject(component), check, 0);
        if (found)
            result.insert(object);
    });
    return result;
}

void Utils::resetLoaderSource(QObject *loader)
{
    if (!loader)
        return;

    auto *util = qobject_cast<LoaderUtil *>(
            loader->property(LoaderUtil::PROPERTY_NAME).value<QObject *>());
    if (!util) {
        util = new LoaderUtil(loader);
        loader->setProperty(LoaderUtil::PROPERTY_NAME, QVariant::fromValue(util));
    }

    // An active Loader is reset later, from its activeChanged signal. The held connection keeps
    // repeated calls from connecting twice.
    if (loader->property("active").toBool()) {
        // Reset once the Loader is inactive.
        if (!util->activeConnection)
            util->activeConnection = QObject::connect(loader, SIGNAL(activeChanged()), util,
                                                      SLOT(resetLoaderSource()));
        return;
    }
    util->resetLoaderSource();
}
