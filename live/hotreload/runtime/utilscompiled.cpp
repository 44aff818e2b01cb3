// Utils: compiled documents, and the bindings they give live properties.

#include "runtime/utils.h"

#include "engine/compiledunits.h"
#include "engine/componentsprivate.h"
#include "engine/qmlcontexts.h"
#include "engine/qmlengineaccess.h"
#include "engine/qmlobjecttree.h"
#include "engine/qmltypenames.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "reader/autoids.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include <private/qquickanchors_p.h>

QString Utils::componentAutoId(QQmlComponent *component)
{
    const QV4::CompiledData::Object *definition
            = CompiledUnits::getComponentDefinitionObject(component);
    if (!definition)
        return QString();
    return CompiledUnits::plainBindingText(ComponentsPrivate::compilationUnit(component),
                                           definition, AutoIds::ELEMENT);
}

namespace {

// The binding of a compiled object that gives the live property its value, tried as the
// bindings of the object's grouped properties too.
bool applyDocumentBinding(const QV4::CompiledData::Binding *binding,
                          const QV4::ExecutableCompilationUnit *unit, QObject *object,
                          const QQmlProperty &property, const QString &prefix)
{
    QString name = CompiledUnits::propertyName(unit, binding);
    if (!prefix.isEmpty())
        name = prefix + QLatin1Char('.') + name;
    const QQmlProperty candidate(object, name, qmlContext(property.object()));
    if (candidate.isValid() && candidate.index() == property.index()
        && candidate.object() == property.object()
        && QmlEngineAccess::samePropertyIndex(candidate, property)) {
        return Utils::applyCompiledBinding(binding, unit, property);
    }
    if (CompiledUnits::valueKind(binding) != CompiledUnits::ValueKind::Group)
        return false;
    return CompiledUnits::anyBinding(CompiledUnits::valueObject(unit, binding),
                                     [&](const QV4::CompiledData::Binding *member) {
                                         return applyDocumentBinding(member, unit, object, property,
                                                                     name);
                                     });
}

} // namespace

namespace {

// The object whose context a compiled binding of the object's property runs in: a group
// object (the pen of border.width) has no context, its holder's counts; an item's anchors are
// no child of the item, they name it.
QObject *bindingContextOwner(QObject *object)
{
    QObject *contextOwner = object;
    if (auto *anchors = RuntimeLookUp::nativeCast<QQuickAnchors>(object)) {
        if (QQuickItem *item = QmlObjectTree::anchoredItem(anchors))
            contextOwner = item;
    }
    while (contextOwner && contextOwner->parent() && !QmlContexts::hasContext(contextOwner))
        contextOwner = contextOwner->parent();
    return contextOwner;
}

// The context of the document at url that the owner's binding runs in: the innermost context
// of the object first, for the document of the object's type has a context of its own below the
// context of the document that uses the type. Else the object's own; throws without one.
QQmlContext *compiledDocumentContext(QObject *contextOwner, const QUrl &url)
{
    QQmlContext *start = Utils::ownQmlContext(contextOwner, QString());
    QQmlContext *context = QmlContexts::documentContext(contextOwner, url);
    for (QQmlContext *c = start; c && !context; c = c->parentContext()) {
        if (c->baseUrl() == url)
            context = c;
    }
    if (!context) {
        qCWarning(logHR) << "QML context for QML file not found while applying compiled property "
                            "binding:"
                         << url;
        context = start;
    }
    if (!context)
        throw hot_reload_exception(
                QStringLiteral("Could not apply compiled binding, context is null."));
    return context;
}

// A script is kept by the object, not bound: the text of whatever the document wrote.
void writeCompiledScript(const QV4::CompiledData::Binding *binding,
                         const QV4::ExecutableCompilationUnit *unit, const QQmlProperty &property,
                         QQmlContext *context)
{
    using Kind = CompiledUnits::ValueKind;
    const Kind kind = CompiledUnits::valueKind(binding);
    const QVariant literal = kind == Kind::String
            ? QVariant(CompiledUnits::stringValue(unit, binding))
            : kind == Kind::Number ? QVariant(CompiledUnits::numberValue(unit, binding))
                                   : QVariant();
    Utils::writeScript(property, context, CompiledUnits::scriptText(unit, binding), literal,
                       CompiledUnits::line(binding), CompiledUnits::column(binding));
}

// The constant a compiled binding gives the property (a number, a boolean, a string or null);
// false for a binding of another kind or a write that fails.
bool writeCompiledConstant(const QV4::CompiledData::Binding *binding,
                           const QV4::ExecutableCompilationUnit *unit, const QQmlProperty &property)
{
    using Kind = CompiledUnits::ValueKind;
    const QString name = property.name();
    switch (CompiledUnits::valueKind(binding)) {
    case Kind::Number: {
        const double value = CompiledUnits::numberValue(unit, binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as number constant defined in QML:" << value;
        return Utils::writeProperty(property, value);
    }
    case Kind::Boolean: {
        const bool value = CompiledUnits::booleanValue(binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as bool constant defined in QML:" << (value ? "true" : "false");
        return Utils::writeProperty(property, value);
    }
    case Kind::String: {
        const QString value = CompiledUnits::stringValue(unit, binding);
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as string constant defined in QML:" << value;
        return Utils::writeProperty(property, value);
    }
    case Kind::Null:
        qCDebug(logHR) << "Write binding value for property" << name
                       << "as null constant defined in QML";
        return Utils::writeProperty(property, QVariant());
    default:
        return false;
    }
}

// The bindings of a group (border.width and border.color of border) given to the members of
// the property's group; false when one of them cannot be applied.
bool applyCompiledGroup(const QV4::CompiledData::Binding *binding,
                        const QV4::ExecutableCompilationUnit *unit, const QQmlProperty &property,
                        QQmlContext *context)
{
    bool result = true;
    CompiledUnits::anyBinding(
            CompiledUnits::valueObject(unit, binding),
            [&](const QV4::CompiledData::Binding *member) {
                const QString memberName = CompiledUnits::propertyName(unit, member);
                const QQmlProperty sub(property.object(),
                                       property.name() + QLatin1Char('.') + memberName, context);
                if (!Utils::applyCompiledBinding(member, unit, sub)) {
                    qCWarning(logHR) << "Could not apply binding for grouped "
                                        "property"
                                     << memberName << "defined in" << CompiledUnits::url(unit)
                                     << "at line" << CompiledUnits::line(member);
                    result = false;
                }
                return false;
            });
    return result;
}

// Whether the object has a signal of that name (a handler's binding is named after its signal).
bool isSignal(const QObject *object, const QString &name)
{
    const QMetaObject *meta = object->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.name() == name.toUtf8())
            return true;
    }
    return false;
}

// A new object made from the compiled object the binding gives, with its own bindings, written
// to the property.
bool applyCompiledObject(const QV4::CompiledData::Binding *binding,
                         const QV4::ExecutableCompilationUnit *unit, const QQmlProperty &property,
                         QQmlContext *context)
{
    const QV4::CompiledData::Object *compiled = CompiledUnits::valueObject(unit, binding);
    QString typeName;
    QObject *instance = CompiledUnits::createObject(unit, compiled, context, &typeName);
    if (!instance) {
        qCWarning(logHR) << "Could not instantiate QML type" << typeName
                         << "for QML object property" << property.name();
        return false;
    }
    // An object of a type from a file was made in a context of that file already.
    if (!qmlContext(instance))
        QQmlEngine::setContextForObject(instance, context);
    qCDebug(logHR) << "Write binding value for property" << property.name()
                   << "as QML object binding, new instance:" << instance << context->baseUrl();
    CompiledUnits::anyBinding(compiled, [&](const QV4::CompiledData::Binding *member) {
        const QString memberName = CompiledUnits::propertyName(unit, member);
        // The auto id is declared by the document; an object made of its type alone has none.
        if (memberName == AutoIds::ELEMENT)
            return false;
        const QQmlProperty target = memberName.isEmpty()
                ? Utils::getDefaultProperty(instance)
                : QQmlProperty(instance, memberName, qmlContext(instance));
        if (!target.isValid()) {
            // A handler, or a property the document declares on the object: made of its type
            // alone, the object would run without it.
            const QString missing = isSignal(instance, memberName)
                    ? QStringLiteral("handler on") + memberName.at(0).toUpper() + memberName.mid(1)
                    : QStringLiteral("property ") + memberName;
            const QString type = QmlTypeNames::of(instance);
            delete instance;
            throw hot_reload_exception(
                    QStringLiteral("%1 takes back the %2 that %3 gives it, whose %4 only a load "
                                   "of the file makes; reloading in full")
                            .arg(property.name(), type, CompiledUnits::url(unit).fileName(),
                                 missing),
                    CompiledUnits::url(unit), CompiledUnits::line(member));
        }
        if (!Utils::applyCompiledBinding(member, unit, target)) {
            qCWarning(logHR) << "Could not apply binding for property" << target.name()
                             << "defined in" << CompiledUnits::url(unit) << "at line"
                             << CompiledUnits::line(member);
        }
        return false;
    });
    return Utils::writeProperty(property, QVariant::fromValue(instance));
}

} // namespace

bool Utils::applyCompiledBinding(const QV4::CompiledData::Binding *binding,
                                 const QV4::ExecutableCompilationUnit *unit,
                                 const QQmlProperty &property)
{
    if (!property.isValid()) {
        qCWarning(logHR) << "Invalid property to apply compiled binding:" << property.name();
        return false;
    }
    QObject *contextOwner = bindingContextOwner(property.object());
    QQmlContext *context = compiledDocumentContext(contextOwner, CompiledUnits::url(unit));

    using Kind = CompiledUnits::ValueKind;
    if (isScriptProperty(property)) {
        writeCompiledScript(binding, unit, property, context);
        return true;
    }
    switch (CompiledUnits::valueKind(binding)) {
    case Kind::Script:
        // Names resolve on the object that declares the binding, also for a group's property
        // (parent in anchors.fill: parent is the item's), as in a fresh load.
        return CompiledUnits::bindScript(unit, binding, property, context, contextOwner);
    case Kind::Group:
        return applyCompiledGroup(binding, unit, property, context);
    case Kind::Object:
        return applyCompiledObject(binding, unit, property, context);
    default:
        return writeCompiledConstant(binding, unit, property);
    }
}

bool Utils::writePropertyQmlDefaultValue(QObject *object, const QQmlProperty &property,
                                         bool fromDocument)
{
    return CompiledUnits::withDefaultsDefinition(object, fromDocument,
                                                 [&](const QV4::ExecutableCompilationUnit *unit,
                                                     const QV4::CompiledData::Object *compiled) {
                                                     return writeCompiledObjectValue(
                                                             unit, compiled, object, property);
                                                 });
}

bool Utils::writeCompiledObjectValue(const QV4::ExecutableCompilationUnit *document,
                                     const QV4::CompiledData::Object *compiled, QObject *object,
                                     const QQmlProperty &property)
{
    return CompiledUnits::anyInheritedBinding(document, compiled,
                                              [&](const QV4::CompiledData::Binding *binding,
                                                  const QV4::ExecutableCompilationUnit *unit) {
                                                  return applyDocumentBinding(binding, unit, object,
                                                                              property, QString());
                                              });
}
