#include "changes/bindingchange.h"

#include "changes/chartentries.h"
#include "changes/propertychange.h"
#include "changes/switchedonwrite.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/functions.h"
#include "kept/childlayouts.h"
#include "kept/pausedspriteframe.h"
#include "kept/instancevalues.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "model/typeinstances.h"
#include "runtime/handlerorder.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>

BindingChange::BindingChange(Match *match)
    : Change(match)
{
}

bool BindingChange::isRootChange() const
{
    // The root of an inline component resolves names in the component's own context, as that
    // of a file does.
    return isMatchOfRoot() || (match && TypeInstances::isInlineComponentRoot(*match));
}

int BindingChange::priority() const
{
    // Bindings are removed before values are written over them, and before the objects that
    // the save removes go: a binding that reads a removed object (anchors.top: removed.bottom)
    // would run once more and log an error of a line the saved file no longer has.
    if (!newDefinition.value.isValid() || !newDefinition.isBinding)
        return 255;
    // A newly declared property gets its binding before the plain bindings, and is declared
    // before the values that instances give it.
    if (newDefinition.isMember && !oldDefinition.isMember)
        return 91;
    if (name == QLatin1String("model"))
        return ModelPriority;
    return 80;
}

void BindingChange::apply(QObject *liveRoot) const
{
    if (!match || !match->model)
        throw hot_reload_exception(QStringLiteral("Binding change without match."));
    PropertyChange::checkDeclaration(name, oldDefinition, newDefinition);

    for (QObject *object : objectsForChange(liveRoot)) {
        if (!object)
            continue;
        QQmlContext *context = contextFor(object);
        QQmlProperty property = RuntimeLookUp::liveProperty(object, name, context);
        // A positioner or layout reads its children's anchors when it lays them out.
        ChildLayouts::propertyChanged(property);
        // An instance's handler of a signal runs besides that of the type's file.
        if (!property.isSignalProperty() && InstanceValues::overrides(*this, object, name)) {
            // The instance writes through the alias: given another target, the alias would have
            // to take the instance's value, and its old target its own value again.
            if (retargetsAlias())
                throw hot_reload_exception(
                        QStringLiteral("the alias %1 was given another target while an instance "
                                       "sets it; reloading in full")
                                .arg(name));
            // A member that the save declares is there for what the instance's own change
            // gives it.
            QQmlContext *context = contextFor(object);
            if (newDefinition.isMember && !oldDefinition.isMember
                && !RuntimeLookUp::liveProperty(object, name, context).isValid())
                declareMember(object, context);
            continue;
        }

        if (kind == REMOVE) {
            if (!property.isValid())
                continue; // nothing to remove
            if (property.isSignalProperty()) {
                Utils::removeSignalHandlers(object, property, context);
                continue;
            }
            Utils::removePropertyBinding(property);
            // A declared property deleted from the file goes with its binding.
            if (oldDefinition.isMember && !newDefinition.isMember
                && !newDefinition.value.isValid()) {
                PropertyChange::undeclareProperty(object, name);
                continue;
            }
            const ChartEntries::EntryWrite entry(object, name, *match);
            const SwitchedOnWrite switched(object, name, match->rightNode.data());
            const PausedSpriteFrame frame(property);
            match->model->restoreProperty(object, property);
            entry.finish();
            switched.finish();
            frame.finish();
            continue;
        }

        if (newDefinition.isMember && newDefinition.type == QLatin1String("alias")) {
            // What was compiled against the alias (an alias of another document onto it) keeps
            // the type of its first target.
            const int type = retargetsAlias() && property.isValid() ? targetType(context)
                                                                    : int(QMetaType::UnknownType);
            if (type != QMetaType::UnknownType && type != property.propertyType())
                throw hot_reload_exception(
                        QStringLiteral("the alias %1 was given a target of another type; "
                                       "reloading in full")
                                .arg(name));
            declareMember(object, context);
            continue;
        }

        if (!property.isValid()) {
            if (!newDefinition.isMember)
                throw hot_reload_exception(
                        QStringLiteral("Cannot add binding to non-existent property %1 on object "
                                       "of type %2.")
                                .arg(name, QmlTypeNames::of(object)));
            declareMember(object, context);
            property = RuntimeLookUp::liveProperty(object, name, context);
            if (!property.isValid())
                throw hot_reload_exception(
                        QStringLiteral("Could not add new property %1 of type %2.")
                                .arg(name, newDefinition.type));
        }

        if (property.isSignalProperty()) {
            Utils::removeSignalHandlers(object, property, context);
            addNewHandler(object, property);
            HandlerOrder::restore(liveRoot, property.object(),
                                  Functions::signalIndex(property.method()));
            continue;
        }
        if (!oldDefinition.value.isValid())
            match->model->storeProperty(property);
        const ChartEntries::EntryWrite entry(object, name, *match);
        const SwitchedOnWrite switched(object, name, match->rightNode.data());
        const PausedSpriteFrame frame(property);
        if (Utils::isScriptProperty(property))
            Utils::writeScript(property, context, newDefinition);
        else
            addNewBinding(object, property);
        entry.finish();
        switched.finish();
        frame.finish();
    }
}

QQmlContext *BindingChange::newCodeContext(QObject *object) const
{
    return Utils::expressionContext(object, isRootChange(), match->model->documentDirectory);
}

void BindingChange::addNewBinding(QObject *object, const QQmlProperty &property) const
{
    Utils::addPropertyBinding(object, property, newCodeContext(object),
                              newDefinition.value.toString(), match->url, int(newDefinition.line));
}

void BindingChange::addNewHandler(QObject *object, const QQmlProperty &signalProperty) const
{
    Utils::addSignalHandler(object, signalProperty, newCodeContext(object),
                            newDefinition.value.toString(), match->url, int(newDefinition.line),
                            int(newDefinition.column));
}

void BindingChange::declareMember(QObject *object, QQmlContext *context) const
{
    if (newDefinition.type == QLatin1String("alias")) {
        CustomDynamicMetaObjectBuilder(object)
                .addAliasProperty(name.toUtf8(), context, newDefinition.value.toString(),
                                  newDefinition.isReadonly, newDefinition.isDefault)
                .install();
        return;
    }
    qCDebug(logHR) << "Create dynamic property" << name << "on object" << object << "with type"
                   << newDefinition.type << ", is readonly:" << newDefinition.isReadonly
                   << ", is default:" << newDefinition.isDefault;
    CustomDynamicMetaObjectBuilder(object)
            .addProperty(name.toUtf8(), Utils::qmlTypeToMetaType(newDefinition.type), QVariant(),
                         true, newDefinition.isReadonly, newDefinition.isDefault, false)
            .install();
}

bool BindingChange::retargetsAlias() const
{
    const QLatin1String alias("alias");
    return oldDefinition.isMember && newDefinition.isMember && oldDefinition.type == alias
            && newDefinition.type == alias && oldDefinition.value != newDefinition.value;
}

// The type of the property the new alias refers to; unknown for an alias to an object or to what
// does not resolve.
int BindingChange::targetType(QQmlContext *context) const
{
    const QString reference = newDefinition.value.toString();
    const int dot = reference.indexOf(QLatin1Char('.'));
    QObject *target = context && dot > 0
            ? context->contextProperty(reference.left(dot)).value<QObject *>()
            : nullptr;
    const QQmlProperty property(target, reference.mid(dot + 1), context);
    return target && property.isValid() ? property.propertyType() : QMetaType::UnknownType;
}

QDebug BindingChange::debug(QDebug debug) const
{
    Change::debug(debug) << "BindingChange" << name << ids;
    return debug;
}

int BindingChange::sourceLine() const
{
    return newDefinition.line > 0 ? int(newDefinition.line) : Change::sourceLine();
}

Change::Subject BindingChange::subject() const
{
    return Subject::Binding;
}

Change::WrittenProperty BindingChange::writtenProperty() const
{
    return PropertyChange::written(name, oldDefinition, newDefinition);
}
