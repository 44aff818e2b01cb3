#include "runtime/componentmap.h"

#include "engine/compiledunits.h"
#include "engine/qmltypes.h"
#include "log/hotreloadlogging.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

void ComponentMap::build(QObject *liveRoot, const QString &documentDirectory)
{
    m_componentsByAutoId.clear();
    m_dependentComponents.clear();
    m_inlineDependentComponents.clear();

    RuntimeLookUp::iterateKind(liveRoot, RuntimeLookUp::Kind::Component, [&](QObject *object) {
        auto *component = static_cast<QQmlComponent *>(object);
        if (!CompiledUnits::getComponentDefinitionObject(component)) {
            qCWarning(logHR) << "No object definition found for component";
            return;
        }
        const QString autoId = Utils::componentAutoId(component);
        if (autoId.isNull())
            return;

        addDependentComponents(component, documentDirectory);
        m_componentsByAutoId.insert(autoId, component);
    });
}

// Records the component under every project file whose type its object tree uses, directly
// or through the object trees of those types.
void ComponentMap::addDependentComponents(QQmlComponent *component,
                                          const QString &documentDirectory)
{
    QmlTypes::visitTypeUses(component, CompiledUnits::getComponentDefinitionObject(component),
                            [&](const QmlTypes::TypeUse &use) {
                                if (!Utils::isInsideDirectory(use.url, documentDirectory))
                                    return false;
                                const QUrl key = use.url.adjusted(QUrl::NormalizePathSegments);
                                // A component made anew from its text finds the types of other
                                // files, not the inline components of its own document: it keeps
                                // making the objects of those from the text it was compiled from.
                                if (use.ownInlineComponent)
                                    m_inlineDependentComponents.insert(
                                            qMakePair(key, use.inlineComponentName), component);
                                else
                                    m_dependentComponents.insert(key, component);
                                return true;
                            });
}

QQmlComponent *ComponentMap::getComponentWithAutoId(const QString &autoId) const
{
    return m_componentsByAutoId.value(autoId).data();
}

QList<QPointer<QQmlComponent>> ComponentMap::getDependentComponents(const QUrl &fileUrl) const
{
    return m_dependentComponents.values(fileUrl.adjusted(QUrl::NormalizePathSegments));
}

bool ComponentMap::makesInlineComponent(const QUrl &fileUrl, const QString &name) const
{
    const auto key = qMakePair(fileUrl.adjusted(QUrl::NormalizePathSegments), name);
    for (auto it = m_inlineDependentComponents.constFind(key);
         it != m_inlineDependentComponents.constEnd() && it.key() == key; ++it) {
        if (!it.value().isNull())
            return true;
    }
    return false;
}
