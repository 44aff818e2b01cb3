/*
 * Carries one property's change from the old text to the new into the live objects it concerns.
 * apply() walks these objects and picks one way for each: rebinding an id, declaring or
 * undeclaring a member, removing a signal handler, restoring a default, or writing a value. The
 * old and new definitions together decide the way, as a missing value means removal and isMember
 * marks a property that the text itself declares. Members are added and removed by rebuilding the
 * object's dynamic meta-object. Whatever cannot be done in place throws hot_reload_exception,
 * which ends the walk at once.
 */
#include "changes/propertychange.h"

#include "changes/chartentries.h"
#include "changes/switchedonwrite.h"
#include "engine/customdynamicmetaobjectbuilder.h"
#include "engine/objectchangeprivate.h"
#include "kept/childlayouts.h"
#include "kept/pausedspriteframe.h"
#include "kept/instancevalues.h"
#include "kept/keptcode.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "model/typeinstances.h"
#include "reader/autoids.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlProperty>

PropertyChange::PropertyChange(Match *match)
    : Change(match)
{
}

bool PropertyChange::isRootChange() const
{
    // The root of an inline component resolves names in the component's own context, as that
    // of a file does.
    return isMatchOfRoot() || (match && TypeInstances::isInlineComponentRoot(*match));
}

// Higher numbers run first: 91 for a new member puts its declaration ahead of the ordinary values
// at 90. The tests go from special to general, so their order matters as much as the numbers.
int PropertyChange::priority() const
{
    // Ids are set before the objects and bindings that use them, even an emptied id.
    if (name == QLatin1String("id"))
        return 240;
    if (newDefinition.value.isNull() || !newDefinition.value.isValid())
        return 230;
    // A member is declared before the values that instances give it.
    if (newDefinition.isMember && !oldDefinition.isMember)
        return 91;
    if (name == QLatin1String("model"))
        return ModelPriority;
    return 90;
}

Change::Subject PropertyChange::subject() const
{
    return Subject::Property;
}

Change::WrittenProperty PropertyChange::writtenProperty() const
{
    return written(name, oldDefinition, newDefinition);
}

Change::WrittenProperty PropertyChange::written(const QString &name,
                                                const QQmlJS::PropertyDefinition &oldDefinition,
                                                const QQmlJS::PropertyDefinition &newDefinition)
{
    // A value that merely changes, say from 1 to 2, sets neither valueAdded nor valueRemoved,
    // since both definitions hold a valid value.
    WrittenProperty written;
    written.name = name;
    written.valueAdded = !oldDefinition.value.isValid();
    written.valueRemoved = !newDefinition.value.isValid();
    written.declaresMember = newDefinition.isMember && !oldDefinition.isMember;
    return written;
}

void PropertyChange::checkDeclaration(const QString &name,
                                      const QQmlJS::PropertyDefinition &oldDefinition,
                                      const QQmlJS::PropertyDefinition &newDefinition)
{
    // Only a property declared both before and after is compared. One that is newly declared or no
    // longer declared passes here and is dealt with in apply(). Turning "property int size" into
    // "property real size" throws, because a new value alone can't change the type.
    if (!oldDefinition.isMember || !newDefinition.isMember)
        return;
    if (oldDefinition.type != newDefinition.type
        || oldDefinition.isReadonly != newDefinition.isReadonly
        || oldDefinition.isDefault != newDefinition.isDefault
        || oldDefinition.isRequired != newDefinition.isRequired)
        throw hot_reload_exception(
                QStringLiteral("The declaration of property %1 changed.").arg(name));
}

void PropertyChange::undeclareProperty(QObject *object, const QString &name)
{
    // The notify signal's index has to be fetched while the property still exists, as the rebuilt
    // meta-object no longer describes it. It stays -1 for a property without such a signal.
    int notifyIndex = -1;
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfProperty(name.toLatin1().constData());
    if (index >= 0) {
        const QMetaProperty metaProperty = meta->property(index);
        if (metaProperty.hasNotifySignal())
            notifyIndex
                    = ObjectChangePrivate::objectSignalIndex(object, metaProperty.notifySignal());
    }
    qCDebug(logHR) << "Remove dynamic property" << name << "from object" << object;
    CustomDynamicMetaObjectBuilder(object).removeProperty(name.toUtf8()).install();
    // A property that a compiled document declared may stay visible: reload in full.
    if (object->metaObject()->indexOfProperty(name.toLatin1().constData()) >= 0)
        throw hot_reload_exception(QStringLiteral("Could not remove property %1.").arg(name));
    // Listeners are told only after the removal, so that bindings which read the property are
    // evaluated against the object without it.
    if (notifyIndex >= 0)
        ObjectChangePrivate::notifyListeners(object, notifyIndex);
}

namespace {
// Lists and objects of a var property are JavaScript values, as the QML compiler makes them.
QVariant varValue(QObject *object, const QVariant &value)
{
    QQmlEngine *engine = qmlEngine(object);
    const int valueType = value.userType();
    // Without an engine there is nothing to convert with, and the value stays a plain list or map.
    if (engine && (valueType == QMetaType::QVariantList || valueType == QMetaType::QVariantMap))
        return QVariant::fromValue(engine->toScriptValue(value));
    return value;
}
} // namespace

void PropertyChange::declareProperty(QObject *object) const
{
    const int type = Utils::qmlTypeToMetaType(newDefinition.type);
    QVariant value = newDefinition.value;
    // A var property takes a value of whatever type it has. For other types the value must convert
    // to the declared one: the text "abc" for an int throws. An invalid value is passed on
    // unconverted.
    if (type == QMetaType::QVariant) {
        value = QVariant::fromValue(varValue(object, value));
    } else if (value.isValid()) {
        // The type is read before convert() changes the value in place, because the error message
        // names the original one.
        const int actual = Utils::getActualType(value);
        if (!value.convert(type))
            throw hot_reload_exception(
                    QStringLiteral("Could not convert property default value of type %1 to "
                                   "property type %2.")
                            .arg(QmlTypeNames::ofMetaType(actual), QmlTypeNames::ofMetaType(type)));
    }
    qCDebug(logHR) << "Create dynamic property" << name << "on object" << object << "with value"
                   << value << "and type" << newDefinition.type
                   << ", is readonly:" << newDefinition.isReadonly
                   << ", is default:" << newDefinition.isDefault
                   << ", is required:" << newDefinition.isRequired;
    CustomDynamicMetaObjectBuilder(object)
            .addProperty(name.toUtf8(), type, value, true, newDefinition.isReadonly,
                         newDefinition.isDefault, newDefinition.isRequired)
            .install();
}

void PropertyChange::apply(QObject *liveRoot) const
{
    // The model is needed further down for the list of contexts created during the reload, so a
    // change without it is refused before any object is touched.
    if (!match || !match->model)
        throw hot_reload_exception(QStringLiteral("Property change without match."));
    checkDeclaration(name, oldDefinition, newDefinition);

    for (QObject *object : objectsForChangeInOrder(liveRoot)) {
        if (!object)
            continue;
        QQmlContext *context = contextFor(object);

        if (name == QLatin1String("id")) {
            const QString oldId = oldDefinition.value.toString();
            const QString newId = newDefinition.value.toString();
            // An object that a context property exposes to JavaScript could otherwise come under
            // the garbage collector's ownership. C++ ownership keeps the engine from deleting it.
            QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
            // The old name is cleared only while it still refers to this object. When X goes from
            // a to b and Y from b to a in one context, X's change has already put X under b;
            // clearing b for Y would take away X's new id.
            if (!oldId.isEmpty() && context
                && context->contextProperty(oldId).value<QObject *>() == object)
                Utils::addObjectToContext(nullptr, oldId, context, match->model->createdContexts);
            if (!newId.isEmpty()) {
                // The id is declared before the object is put under it in the context.
                KeptCode::declareId(match, liveRoot, context, newId, match->model->createdContexts);
                Utils::addObjectToContext(object, newId, context, match->model->createdContexts);
            }
            continue;
        }

        // An instance that sets the property itself keeps its own value, so a change in its type's
        // file must not overwrite it.
        if (InstanceValues::overrides(*this, object, name)) {
            // A member that the save declares is there for the value that the instance's own
            // change gives it.
            if (newDefinition.isMember && !oldDefinition.isMember
                && !RuntimeLookUp::liveProperty(object, name, context).isValid())
                declareProperty(object);
            continue;
        }
        // Lookups trust the auto ids that an object had when the reload began.
        if (name == AutoIds::ELEMENT || name == AutoIds::COMPONENT)
            RuntimeLookUp::identitiesChanged(object);

        // Looked up afresh for each object, since instances of one type can differ in the dynamic
        // members they have by now.
        const QQmlProperty property = RuntimeLookUp::liveProperty(object, name, context);
        const QVariant &value = newDefinition.value;
        if (!property.isValid()) {
            // A member that the object lacks is declared together with its value, so no separate
            // write follows.
            if (newDefinition.isMember) {
                declareProperty(object);
                continue;
            }
            if (oldDefinition.isMember && !value.isValid())
                continue; // already undeclared
            throw hot_reload_exception(
                    QStringLiteral("Cannot set non-existent or read-only property %1.").arg(name));
        }

        qCDebug(logHR) << "Set property" << property.name() << "on object" << object << "to value"
                       << value;
        // These helpers are set up before the write, while the object still has its old state, and
        // the finish() calls at the end of the loop body complete them after it. An exception in
        // between skips those calls.
        ChildLayouts::propertyChanged(property);
        const ChartEntries::EntryWrite entry(object, name, *match);
        const SwitchedOnWrite switched(object, name, match->rightNode.data());
        const PausedSpriteFrame frame(property);
        // A constant can't serve as a signal handler, so the only change possible here is taking
        // the handler out.
        if (property.isSignalProperty()) {
            if (value.isValid())
                throw hot_reload_exception(
                        QStringLiteral("Could not add signal handler to signal %1 with constant "
                                       "value %2 of type %3.")
                                .arg(property.name(), value.toString(),
                                     QmlTypeNames::ofMetaType(value.userType())));
            Utils::removeSignalHandlers(object, property);
        } else if (oldDefinition.isMember && !newDefinition.isMember && !value.isValid()) {
            undeclareProperty(object, name);
        } else if (!property.isWritable()) {
            // A read-only property that the text does not declare belongs to the object's type,
            // and the text has no right to set it.
            if (!newDefinition.isMember)
                throw hot_reload_exception(
                        QStringLiteral("Cannot set non-existent or read-only property %1.")
                                .arg(name));
            // A read-only property the file declared before takes the saved value, as a fresh
            // start gives it; declared anew, the bindings that read it would not hear of it.
            const bool written = oldDefinition.isMember
                    && Utils::writeReadOnlyProperty(property,
                                                    property.propertyType() == QMetaType::QVariant
                                                            ? varValue(object, value)
                                                            : value);
            // Reached with false in two cases: the member is new in this text, or the direct write
            // did not succeed. Declaring it then installs the property with its new value.
            if (!written)
                declareProperty(object);
        } else if (!value.isValid()) {
            // A deleted value: the default the object's type gives it. What an inline component
            // gives its instances is found in the file that declares it only.
            if (!TypeInstances::isTypeRoot(*match)
                && TypeInstances::setByInlineComponent(object, name))
                throw hot_reload_exception(
                        QStringLiteral("the value of %1 that an instance of the inline component "
                                       "%2 set itself was deleted; reloading in full")
                                .arg(name,
                                     match->rightNode ? match->rightNode->name() : QString()));
            Utils::writePropertyDefaultValue(object, property, name);
        } else if (Utils::isScriptProperty(property)) {
            Utils::writeScript(property, context, newDefinition);
        } else if (!Utils::writeProperty(property,
                                         property.propertyType() == QMetaType::QVariant
                                                 ? varValue(object, value)
                                                 : value)) {
            throw hot_reload_exception(
                    QStringLiteral("Could not set property %1 of object %2 to value of type %3.")
                            .arg(property.name(), QmlTypeNames::of(object),
                                 QmlTypeNames::ofMetaType(Utils::getActualType(value))));
        }
        entry.finish();
        switched.finish();
        frame.finish();
    }
}

QDebug PropertyChange::debug(QDebug debug) const
{
    Change::debug(debug) << "PropertyChange" << name << newDefinition << ids;
    return debug;
}

// The line of the property in the new text, the object's for a property taken out.
int PropertyChange::sourceLine() const
{
    return newDefinition.line > 0 ? int(newDefinition.line) : Change::sourceLine();
}
