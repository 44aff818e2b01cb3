/*
 * Answers what a QML alias refers to, from three sources: the value a save stored on an object's
 * dynamic meta-object, the alias tables of the compiled documents behind a live object, and the
 * engine's own resolution. declaredAlias yields the unit, context and id that compiledObjectOfId
 * takes to find the compiled object of a live target, while withSavedObject finds such an object
 * by its id name in the file as saved. The compiled pointers handed out are borrowed from their
 * unit.
 */
#include "engine/qmlbindingsaliases.h"

#include "engine/aliasdata.h"
#include "engine/customdynamicmetaobject_p.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/saveddocuments.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private QML engine API: the compiled aliases and the meta-objects of documents.
#include <private/qqmlcontext_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlvmemetaobject_p.h>
#include <private/qv4executablecompilationunit_p.h>

// The members checked here are read directly below, with no accessor in between, so a Qt that
// gives one another type stops the build instead of being misread at run time.
static_assert(std::is_same<decltype(QQmlPropertyPrivate::core), QQmlPropertyData>::value,
              "the core of QQmlPropertyPrivate changed");
static_assert(std::is_same<decltype(QQmlVMEMetaObject::compiledObject),
                           const QV4::CompiledData::Object *>::value,
              "the compiled object of QQmlVMEMetaObject changed");
static_assert(std::is_same<decltype(QQmlVMEMetaObject::compilationUnit),
                           QQmlRefPointer<QV4::ExecutableCompilationUnit>>::value,
              "the compilation unit of QQmlVMEMetaObject changed");
static_assert(std::is_same<decltype(QQmlVMEMetaObject::ctxt), QQmlGuardedContextData>::value,
              "the context of QQmlVMEMetaObject changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Alias::nameIndex),
                           quint32_le_bitfield<0, 29>>::value,
              "the name of QV4::CompiledData::Alias changed");
static_assert(
        std::is_same<decltype(QV4::CompiledData::Alias::flags), quint32_le_bitfield<29, 3>>::value,
        "the flags of QV4::CompiledData::Alias changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Alias::targetObjectId),
                           quint32_le_bitfield<0, 31>>::value,
              "the target object of QV4::CompiledData::Alias changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Alias::aliasToLocalAlias),
                           quint32_le_bitfield<31, 1>>::value,
              "the local alias flag of QV4::CompiledData::Alias changed");
static_assert(
        std::is_same<decltype(QV4::CompiledData::Object::id), qint32_le_bitfield<16, 16>>::value,
        "the id of QV4::CompiledData::Object changed");
static_assert(std::is_same<decltype(QV4::CompiledData::Object::idNameIndex), quint32_le>::value,
              "the id name of QV4::CompiledData::Object changed");
static_assert(std::is_same<decltype(QQmlContextData::idValueCount), int>::value,
              "the id count of QQmlContextData changed");
static_assert(
        std::is_same<decltype(QQmlContextData::idValues), QQmlContextData::ContextGuard *>::value,
        "the id values of QQmlContextData changed");

bool QmlAliases::savedAlias(const QQmlProperty &property, AliasData *alias)
{
    const CustomDynamicMetaObject *dynamic
            = CustomDynamicMetaObjectBuilder::dynamicMetaObject(property.object());
    // A saved alias is kept as an AliasData value under the property's index. Without a dynamic
    // meta-object the variant stays invalid, so it fails the type test and *alias is left
    // untouched.
    const QVariant stored = dynamic ? dynamic->value(property.index()) : QVariant();
    if (stored.userType() != AliasData::metaType())
        return false;
    *alias = stored.value<AliasData>();
    return true;
}

bool QmlAliases::isAlias(const QQmlProperty &property)
{
    return QQmlPropertyPrivate::get(property)->core.isAlias();
}

QmlAliases::DeclaredAlias QmlAliases::declaredAlias(QObject *object, const QString &name)
{
    // The walk goes from the object's own document towards its base documents and stops at the
    // first match, so an alias redeclared under the same name hides the one further down.
    for (QQmlVMEMetaObject *vme = QQmlVMEMetaObject::get(object); vme;
         vme = vme->parentVMEMetaObject()) {
        const QV4::CompiledData::Object *compiled = vme->compiledObject;
        const QV4::ExecutableCompilationUnit *unit = vme->compilationUnit.data();
        if (!compiled || !unit)
            continue;
        const QV4::CompiledData::Alias *alias = compiled->aliasTable();
        for (int i = 0; i < compiled->aliasCount(); ++i, ++alias) {
            if (unit->stringAt(int(alias->nameIndex)) != name)
                continue;
            DeclaredAlias declared;
            declared.found = true;
            // isObjectAlias is meant for resolved aliases, so the Resolved flag is tested first.
            // An alias of label.text gives true here; an alias of label itself gives false, though
            // found stays true.
            declared.ofProperty = (alias->flags & QV4::CompiledData::Alias::Resolved)
                    && !alias->aliasToLocalAlias && !alias->isObjectAlias();
            declared.targetObjectId = int(alias->targetObjectId);
            // The result borrows the unit and the context without holding a reference, so it is
            // for use while the object and its meta-object live.
            declared.unit = unit;
            declared.context = vme->ctxt.contextData();
            return declared;
        }
    }
    return {};
}

QmlAliases::AliasTarget QmlAliases::aliasTarget(QObject *holder, int propertyIndex)
{
    QObject *target = nullptr;
    QQmlPropertyIndex targetIndex;
    // The engine follows an alias of an alias to its end. For font.pixelSize the core index is
    // that of font, and the value type index tells that just a part of it is meant.
    QQmlPropertyPrivate::findAliasTarget(holder, QQmlPropertyIndex(propertyIndex), &target,
                                         &targetIndex);
    return {target, targetIndex.coreIndex(), targetIndex.hasValueTypeIndex()};
}

const QV4::CompiledData::Object *
QmlAliases::compiledObjectOfId(const QV4::ExecutableCompilationUnit *unit, QQmlContextData *context,
                               int id, const QObject *live)
{
    // The id must index a slot of the context, so with an idValueCount of 3 only 0 to 2 pass. The
    // slot must also still hold live, as an id may have been pointed at another object since.
    if (!context || id < 0 || id >= context->idValueCount || context->idValues[id].data() != live)
        return nullptr;
    QQmlContext *names = context->asQQmlContext();
    for (int i = 0; i < unit->objectCount(); ++i) {
        const QV4::CompiledData::Object *compiled = unit->objectAt(i);
        if (compiled->id != id || !compiled->idNameIndex)
            continue;
        // Ids are numbered per component, so one document can hold several objects with id 0: one
        // in its root and one in each nested Component. The id's name, looked up in the live
        // context, tells which of them made this object.
        if (names->contextProperty(unit->stringAt(int(compiled->idNameIndex))).value<QObject *>()
            == live)
            return compiled;
    }
    return nullptr;
}

bool QmlAliases::withSavedObject(
        QQmlContext *context, const QString &idName,
        const std::function<void(const QV4::ExecutableCompilationUnit *unit,
                                 const QV4::CompiledData::Object *compiled)> &use)
{
    // This reference keeps the document alive until use returns; use must not store the two
    // pointers it is given.
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> unit
            = SavedDocuments::ofFile(context->engine(), context->baseUrl());
    const QV4::CompiledData::Object *compiled = nullptr;
    // A null unit skips the loop, so a document that does not compile and an id that is not found
    // end in the same false.
    for (int i = 0; unit && !compiled && i < int(unit->objectCount()); ++i) {
        const QV4::CompiledData::Object *candidate = unit->objectAt(i);
        if (candidate->idNameIndex && unit->stringAt(int(candidate->idNameIndex)) == idName)
            compiled = candidate;
    }
    if (!compiled)
        return false;
    use(unit.data(), compiled);
    return true;
}
