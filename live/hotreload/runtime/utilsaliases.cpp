// Utils: aliases of compiled documents, and the values their targets go back to.

#include "runtime/utils.h"

#include "engine/aliasdata.h"
#include "engine/customdynamicmetaobject_p.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/saveddocuments.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "runtime/utils_p.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>

// Qt 5.15 private QML engine API.
#include <private/qqmlcontext_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qv4executablecompilationunit_p.h>

namespace {

struct DeclaredAlias
{
    const QV4::CompiledData::Alias *alias = nullptr;
    QQmlVMEMetaObject *declarer = nullptr;
};

// The compiled alias of that name, from the innermost document that declares it on the object.
DeclaredAlias declaredAlias(QObject *object, const QString &name)
{
    for (QQmlVMEMetaObject *vme = QQmlVMEMetaObject::get(object); vme;
         vme = vme->parentVMEMetaObject()) {
        const QV4::CompiledData::Object *compiled = vme->compiledObject;
        const QV4::ExecutableCompilationUnit *unit = vme->compilationUnit.data();
        if (!compiled || !unit)
            continue;
        const QV4::CompiledData::Alias *alias = compiled->aliasTable();
        for (int i = 0; i < compiled->aliasCount(); ++i, ++alias) {
            if (unit->stringAt(int(alias->nameIndex)) == name)
                return {alias, vme};
        }
    }
    return {};
}

// The compiled object that the live object of the given id was made from, in the document
// whose context holds that id.
const QV4::CompiledData::Object *compiledObjectOfId(const QV4::ExecutableCompilationUnit *unit,
                                                    QQmlContextData *context, int id,
                                                    const QObject *live)
{
    if (!context || id < 0 || id >= context->idValueCount || context->idValues[id].data() != live)
        return nullptr;
    QQmlContext *names = context->asQQmlContext();
    for (int i = 0; i < unit->objectCount(); ++i) {
        const QV4::CompiledData::Object *compiled = unit->objectAt(i);
        if (compiled->id != id || !compiled->idNameIndex)
            continue;
        if (names->contextProperty(unit->stringAt(int(compiled->idNameIndex))).value<QObject *>()
            == live)
            return compiled;
    }
    return nullptr;
}

hot_reload_exception cannotWriteTarget(const QString &name, const QString &why)
{
    return hot_reload_exception(QStringLiteral("the value an object set on its alias %1 was "
                                               "deleted and %2; reloading in full")
                                        .arg(name, why));
}

// The alias that a save declared or gave another target, as the save wrote it; false when the
// property is no such alias.
bool savedAlias(const QQmlProperty &property, AliasData *alias)
{
    const CustomDynamicMetaObject *dynamic
            = CustomDynamicMetaObjectBuilder::dynamicMetaObject(property.object());
    const QVariant stored = dynamic ? dynamic->value(property.index()) : QVariant();
    if (stored.userType() != AliasData::metaType())
        return false;
    *alias = stored.value<AliasData>();
    return true;
}

// Its target gets what the saved document of the alias's context gives it.
void writeSavedAliasTargetDefault(const QQmlProperty &property, const AliasData &alias)
{
    const QString name = property.name();
    QQmlContext *context = alias.context.data();
    QObject *target = context ? context->contextProperty(alias.idName).value<QObject *>() : nullptr;
    if (!target || alias.propertyName.isEmpty() || alias.propertyName.contains(QLatin1Char('.')))
        throw cannotWriteTarget(name,
                                QStringLiteral("the alias is no alias of an object's property"));
    const QQmlContext *holderContext = qmlContext(property.object());
    if (target == property.object() && holderContext
        && holderContext->baseUrl() != context->baseUrl())
        throw cannotWriteTarget(name,
                                QStringLiteral("it refers to a property of the instance itself"));
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> unit
            = SavedDocuments::ofFile(context->engine(), context->baseUrl());
    const QV4::CompiledData::Object *compiled = nullptr;
    for (int i = 0; unit && !compiled && i < int(unit->objectCount()); ++i) {
        const QV4::CompiledData::Object *candidate = unit->objectAt(i);
        if (candidate->idNameIndex && unit->stringAt(int(candidate->idNameIndex)) == alias.idName)
            compiled = candidate;
    }
    if (!compiled)
        throw cannotWriteTarget(
                name, QStringLiteral("the object it refers to was not found in its document"));
    const QQmlProperty targetProperty(target, alias.propertyName, qmlContext(target));
    if (!targetProperty.isValid())
        throw cannotWriteTarget(name, QStringLiteral("its target was not found"));
    qCDebug(logHR) << "Write the value of the target of alias" << name << "from" << unit->url();
    if (!Utils::writeCompiledObjectValue(unit.data(), compiled, target, targetProperty))
        Utils::writeNativeDefaultValue(target, targetProperty);
}

} // namespace

bool Utils::writeAliasTargetDefault(QObject *object, const QQmlProperty &property)
{
    if (!object || !property.isValid() || !property.object())
        return false;
    AliasData saved;
    if (savedAlias(property, &saved)) {
        writeSavedAliasTargetDefault(property, saved);
        return true;
    }
    if (!QQmlPropertyPrivate::get(property)->core.isAlias())
        return false;
    QObject *holder = property.object();
    const QString name = property.name();
    const DeclaredAlias declared = declaredAlias(holder, name);
    if (!declared.alias)
        return false;

    const auto cannot = [&name](const QString &why) { return cannotWriteTarget(name, why); };
    const QV4::CompiledData::Alias *alias = declared.alias;
    if (!(alias->flags & QV4::CompiledData::Alias::Resolved) || alias->aliasToLocalAlias
        || alias->isObjectAlias())
        throw cannot(QStringLiteral("the alias is no alias of an object's property"));

    QObject *target = nullptr;
    QQmlPropertyIndex targetIndex;
    QQmlPropertyPrivate::findAliasTarget(holder, QQmlPropertyIndex(property.index()), &target,
                                         &targetIndex);
    if (!target || targetIndex.hasValueTypeIndex())
        throw cannot(QStringLiteral("its target is a part of a value"));

    const QV4::ExecutableCompilationUnit *unit = declared.declarer->compilationUnit.data();
    // An alias onto the root of a type's file: the document that uses the type may set that
    // property of its instance too, which the type's file does not tell.
    const QQmlContext *context = qmlContext(holder);
    if (target == holder && context && context->baseUrl() != unit->url())
        throw cannot(QStringLiteral("it refers to a property of the instance itself"));
    const QV4::CompiledData::Object *compiled = compiledObjectOfId(
            unit, declared.declarer->ctxt.contextData(), int(alias->targetObjectId), target);
    if (!compiled)
        throw cannot(QStringLiteral("the object it refers to was not found in its document"));

    const QMetaProperty meta = target->metaObject()->property(targetIndex.coreIndex());
    const QQmlProperty targetProperty(target, QString::fromUtf8(meta.name()), qmlContext(target));
    if (!targetProperty.isValid() || targetProperty.index() != targetIndex.coreIndex())
        throw cannot(QStringLiteral("its target was not found"));
    qCDebug(logHR) << "Write the value of the target of alias" << name << "from" << unit->url();
    if (!writeCompiledObjectValue(unit, compiled, target, targetProperty))
        writeNativeDefaultValue(target, targetProperty);
    return true;
}
