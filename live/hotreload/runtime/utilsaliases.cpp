// Utils: aliases of compiled documents, and the values their targets go back to.

#include "runtime/utils.h"

#include "engine/aliasdata.h"
#include "engine/compiledunits.h"
#include "engine/qmlbindingsaliases.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

namespace {

// Builds the exception but leaves the throw to the caller, so each check below reads as one throw.
// The second argument completes the sentence after "was deleted and".
hot_reload_exception cannotWriteTarget(const QString &name, const QString &why)
{
    return hot_reload_exception(QStringLiteral("the value an object set on its alias %1 was "
                                               "deleted and %2; reloading in full")
                                        .arg(name, why));
}

// Its target gets what the saved document of the alias's context gives it.
void writeSavedAliasTargetDefault(const QQmlProperty &property, const AliasData &alias)
{
    const QString name = property.name();
    QQmlContext *context = alias.context.data();
    // The id is looked up by name as a context property. With no context, or a name that gives no
    // QObject, target stays null and the next check throws.
    QObject *target = context ? context->contextProperty(alias.idName).value<QObject *>() : nullptr;
    // Only a plain property name can be written here: width passes, while border.width has a dot
    // and is refused.
    if (!target || alias.propertyName.isEmpty() || alias.propertyName.contains(QLatin1Char('.')))
        throw cannotWriteTarget(name,
                                QStringLiteral("the alias is no alias of an object's property"));
    // An alias in Button.qml onto its own root, on an instance written in Main.qml, has two
    // different base URLs here and is refused, since Main.qml may set the aliased property as
    // well.
    const QQmlContext *holderContext = qmlContext(property.object());
    if (target == property.object() && holderContext
        && holderContext->baseUrl() != context->baseUrl())
        throw cannotWriteTarget(name,
                                QStringLiteral("it refers to a property of the instance itself"));
    const bool found = QmlAliases::withSavedObject(
            context, alias.idName,
            [&](const QV4::ExecutableCompilationUnit *unit,
                const QV4::CompiledData::Object *compiled) {
                const QQmlProperty targetProperty(target, alias.propertyName, qmlContext(target));
                if (!targetProperty.isValid())
                    throw cannotWriteTarget(name, QStringLiteral("its target was not found"));
                qCDebug(logHR) << "Write the value of the target of alias" << name << "from"
                               << CompiledUnits::url(unit);
                // The native default is the last resort, used only when no binding from the
                // document or from those it inherits could be applied.
                if (!Utils::writeCompiledObjectValue(unit, compiled, target, targetProperty))
                    Utils::writeNativeDefaultValue(target, targetProperty);
            });
    if (!found)
        throw cannotWriteTarget(
                name, QStringLiteral("the object it refers to was not found in its document"));
}

} // namespace

// There are three outcomes: true once the target has been written, false when the property is not
// a known alias, and an exception when it is an alias whose target value cannot be determined.
bool Utils::writeAliasTargetDefault(QObject *object, const QQmlProperty &property)
{
    if (!object || !property.isValid() || !property.object())
        return false;
    AliasData saved;
    // A saved alias settles the matter alone: it is written or it throws, and the compiled lookup
    // below is not tried.
    if (QmlAliases::savedAlias(property, &saved)) {
        writeSavedAliasTargetDefault(property, saved);
        return true;
    }
    if (!QmlAliases::isAlias(property))
        return false;
    QObject *holder = property.object();
    const QString name = property.name();
    const QmlAliases::DeclaredAlias declared = QmlAliases::declaredAlias(holder, name);
    if (!declared.found)
        return false;

    const auto cannot = [&name](const QString &why) { return cannotWriteTarget(name, why); };
    // From here on the property is known to be an alias, so a failure throws instead of returning
    // false, which would tell the caller that it is none.
    if (!declared.ofProperty)
        throw cannot(QStringLiteral("the alias is no alias of an object's property"));

    const QmlAliases::AliasTarget aliased = QmlAliases::aliasTarget(holder, property.index());
    QObject *target = aliased.object;
    if (!target || aliased.valueTypePart)
        throw cannot(QStringLiteral("its target is a part of a value"));

    const QV4::ExecutableCompilationUnit *unit = declared.unit;
    const QUrl unitUrl = CompiledUnits::url(unit);
    // An alias onto the root of a type's file: the document that uses the type may set that
    // property of its instance too, which the type's file does not tell.
    const QQmlContext *context = qmlContext(holder);
    if (target == holder && context && context->baseUrl() != unitUrl)
        throw cannot(QStringLiteral("it refers to a property of the instance itself"));
    const QV4::CompiledData::Object *compiled = QmlAliases::compiledObjectOfId(
            unit, declared.context, declared.targetObjectId, target);
    if (!compiled)
        throw cannot(QStringLiteral("the object it refers to was not found in its document"));

    // The index is turned into a name and resolved again, because QQmlProperty is built from
    // names. If a derived type redeclares the property, say index 5 again as 30, the name gives 30
    // and the comparison refuses to write the wrong one.
    const QMetaProperty meta = target->metaObject()->property(aliased.coreIndex);
    const QQmlProperty targetProperty(target, QString::fromUtf8(meta.name()), qmlContext(target));
    if (!targetProperty.isValid() || targetProperty.index() != aliased.coreIndex)
        throw cannot(QStringLiteral("its target was not found"));
    qCDebug(logHR) << "Write the value of the target of alias" << name << "from" << unitUrl;
    if (!writeCompiledObjectValue(unit, compiled, target, targetProperty))
        writeNativeDefaultValue(target, targetProperty);
    return true;
}
