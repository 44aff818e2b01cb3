// Utils: the Loaders of the running tree.

#include "runtime/utils.h"

#include "engine/typecompilationunitutil.h"
#include "runtime/loaderutil.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlComponent>

// Qt 5.15 private QML engine API.
#include <private/qqmlcomponent_p.h>
#include <private/qquickloader_p_p.h>
#include <private/qv4executablecompilationunit_p.h>

#include <functional>

QSet<QObject *> Utils::loadersDependentOn(const QUrl &fileUrl, QObject *root,
                                          QObject *contentLoader, const QString &directory)
{
    QSet<QObject *> result;
    RuntimeLookUp::iterateLoaders(root, [&](QObject *object) {
        if (result.contains(object) || object == contentLoader
            || object->property("source").toUrl().isEmpty())
            return;

        // QQuickLoader is not exported; its private data is reached through QObjectPrivate.
        auto *loaderPrivate = static_cast<QQuickLoaderPrivate *>(QObjectPrivate::get(object));
        QQmlComponent *component = loaderPrivate->component.data();
        if (!component)
            return;
        QV4::ExecutableCompilationUnit *unit
                = QQmlComponentPrivate::get(component)->compilationUnit.data();

        bool found = false;
        std::function<void(QV4::ExecutableCompilationUnit *, const QV4::CompiledData::Object *)>
                check;
        check = [&](QV4::ExecutableCompilationUnit *u, const QV4::CompiledData::Object *c) {
            if (found)
                return;
            if (u->url() == fileUrl) {
                found = true;
                return;
            }
            QV4::ResolvedTypeReference *reference = u->resolvedType(c->inheritedTypeNameIndex);
            if (!reference)
                return;
            const QQmlRefPointer<QV4::ExecutableCompilationUnit> typeUnit
                    = TypeCompilationUnitUtil::from(reference);
            if (!typeUnit || !isInsideDirectory(typeUnit->url(), directory))
                return;
            const int start = reference->type.isInlineComponentType()
                    ? reference->type.inlineComponendId()
                    : 0;
            RuntimeLookUp::iterateCompiledObjectTree(typeUnit.data(), typeUnit->objectAt(start),
                                                     check, 0);
        };
        RuntimeLookUp::iterateCompiledObjectTree(unit, getComponentDefinitionObject(component),
                                                 check, 0);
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

    if (loader->property("active").toBool()) {
        // Reset once the Loader is inactive.
        if (!util->activeConnection)
            util->activeConnection = QObject::connect(loader, SIGNAL(activeChanged()), util,
                                                      SLOT(resetLoaderSource()));
        return;
    }
    util->resetLoaderSource();
}
