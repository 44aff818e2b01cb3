#include "runtime/componentmap.h"

#include "engine/compiledunits.h"
#include "engine/typecompilationunitutil.h"
#include "log/hotreloadlogging.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

// Qt 5.15 private QML engine API: the compiled document behind a component.
#include <private/qqmlcomponent_p.h>
#include <private/qv4executablecompilationunit_p.h>

namespace {

// The name under which the document declares the inline component whose root object is at
// objectIndex.
QString inlineComponentName(QV4::ExecutableCompilationUnit *unit, int objectIndex)
{
    for (int i = 0; i < int(unit->objectCount()); ++i) {
        const QV4::CompiledData::Object *object = unit->objectAt(i);
        for (auto it = object->inlineComponentsBegin(); it != object->inlineComponentsEnd(); ++it) {
            if (int(it->objectIndex) == objectIndex)
                return unit->stringAt(int(it->nameIndex));
        }
    }
    return QString();
}

} // namespace

void ComponentMap::build(QObject *liveRoot, const QString &documentDirectory)
{
    m_componentsByAutoId.clear();
    m_dependentComponents.clear();
    m_inlineDependentComponents.clear();

    RuntimeLookUp::iterateObjectTree(liveRoot, [&](QObject *object) {
        auto *component = RuntimeLookUp::nativeCast<QQmlComponent>(object);
        if (!component)
            return;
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
    using QV4::ExecutableCompilationUnit;
    using CompiledObject = QV4::CompiledData::Object;

    ExecutableCompilationUnit *componentUnit
            = QQmlComponentPrivate::get(component)->compilationUnit.data();

    RuntimeLookUp::CompiledObjectVisitor visitor = [&](ExecutableCompilationUnit *unit,
                                                       const CompiledObject *object) {
        QV4::ResolvedTypeReference *type = unit->resolvedType(int(object->inheritedTypeNameIndex));
        if (!type)
            return;
        const QQmlRefPointer<ExecutableCompilationUnit> typeUnit
                = TypeCompilationUnitUtil::from(type);
        if (!typeUnit)
            return;
        const QUrl url = typeUnit->finalUrl();
        if (!Utils::isInsideDirectory(url, documentDirectory))
            return;

        int index = 0;
        if (type->type.isInlineComponentType())
            index = type->type.inlineComponentObjectId();
        if (index < 0 || index >= int(typeUnit->objectCount()))
            return;
        const QUrl key = url.adjusted(QUrl::NormalizePathSegments);
        // A component made anew from its text finds the types of other files, not the inline
        // components of its own document: it keeps making the objects of those from the text
        // it was compiled from.
        if (type->type.isInlineComponentType() && typeUnit.data() == componentUnit)
            m_inlineDependentComponents.insert(
                    qMakePair(key, inlineComponentName(typeUnit.data(), index)), component);
        else
            m_dependentComponents.insert(key, component);
        RuntimeLookUp::iterateCompiledObjectTree(typeUnit.data(), typeUnit->objectAt(index),
                                                 visitor, 0);
    };

    RuntimeLookUp::iterateCompiledObjectTree(
            componentUnit, CompiledUnits::getComponentDefinitionObject(component), visitor, 0);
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
