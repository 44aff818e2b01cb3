#include "changes/objectchange.h"

#include "changes/addedobjectcompiler.h"
#include "changes/chartentries.h"
#include "changes/componentchange.h"
#include "changes/creationorder.h"
#include "changes/mapitems.h"
#include "changes/objectmodelrows.h"
#include "changes/objectplaces.h"
#include "engine/compiledunits.h"
#include "engine/contextidtable.h"
#include "engine/objectchangeprivate.h"
#include "kept/childlayouts.h"
#include "kept/keptcode.h"
#include "log/fileerrors.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "engine/qmltypenames.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "model/typeinstances.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/childitempositions.h"
#include "runtime/runtimelookup.h"
#include "runtime/scriptconnections.h"
#include "runtime/utils.h"

#include <QtCore/QMetaEnum>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQml/QQmlPropertyValueSource>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <private/qquickstate_p.h>
#include <private/qquickstategroup_p.h>

namespace {

// Stops the bindings of an object that goes and of the objects it holds, as a fresh start's
// tree does when it is destroyed; their handlers stay, for holders that hear of the object going.
// An item's anchors, which hold the bindings of its anchor lines, are no child of it.
void stopBindings(QObject *object)
{
    QList<QObject *> leaving = object->findChildren<QObject *>();
    leaving << object;
    for (QObject *held : qAsConst(leaving)) {
        ObjectChangePrivate::disableBindings(held);
        if (auto *item = RuntimeLookUp::nativeCast<QQuickItem>(held))
            ObjectChangePrivate::disableBindings(ObjectChangePrivate::anchorsOf(item));
    }
}

QSet<QObject *> find(QObject *liveRoot, const QStringList &ids, const Match *match)
{
    if (ids.isEmpty())
        return {};
    return RuntimeLookUp::findChildrenWithName(liveRoot, ids, match->model->documentDirectory);
}

// Whether an object is an item among its parent's child items, which keep the order they stand
// in: not the content of a container, which lays its items out in an item of its own and moves
// them there as its list changes.
bool standsAmongChildItems(QObject *object)
{
    auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object);
    QObject *parent = object ? object->parent() : nullptr;
    return item && parent && item->parentItem() == parent
            && !RuntimeLookUp::inheritsNative(parent, "QQuickContainer");
}

QObject *first(const QSet<QObject *> &objects)
{
    return objects.isEmpty() ? nullptr : *objects.cbegin();
}

// The texts of the bindings, handlers and functions of a node and of the nodes below it.
void collectCode(const QQmlJS::SimpleReaderNode *node, QStringList *code)
{
    for (const QQmlJS::PropertyDefinition &property : node->properties()) {
        if (property.isBinding)
            *code << property.value.toString();
    }
    for (const QQmlJS::FunctionDefinition &function : node->functions)
        *code << function.body;
    *code << node->unreadStatements.values();
    for (const QQmlJS::SimpleReaderNode::Ptr &child : node->children())
        collectCode(child.data(), code);
}

// Whether the node or one below it, outside the components it holds, declares the id.
bool declaresId(const QQmlJS::SimpleReaderNode *node, const QString &id)
{
    if (!node || node->name() == QLatin1String("Component"))
        return false;
    if (node->properties().contains(QStringLiteral("id"))
        && node->property(QStringLiteral("id")).value.toString() == id)
        return true;
    for (const QQmlJS::SimpleReaderNode::Ptr &child : node->children()) {
        if (declaresId(child.data(), id))
            return true;
    }
    return false;
}

// Whether an object that the reload adds to the file of the removed match declares the id: the
// id passes from the removed object to the new one (an object moved into a new parent is made
// anew there).
bool idPassesToAddition(const Match *removed, const QString &id)
{
    for (const Change *change : removed->model->changes) {
        const auto *addition = changeAs<ObjectChange>(change);
        if (addition && addition->kind == ObjectDiff::OBJECT_ADD && addition->match
            && addition->match->url == removed->url
            && declaresId(addition->match->rightNode.data(), id))
            return true;
    }
    return false;
}

// Whether the reload gives the property that the removal empties a new object: an object it adds
// to the same property of the same parent in the same file. The addition writes the property's
// new value; what the property had without the removed object is not to be made in between
// (the saved file's value there is that very addition, made again by hand and thrown away).
bool propertyPassesToAddition(const ObjectChange *removal)
{
    for (const Change *change : removal->match->model->changes) {
        const auto *addition = changeAs<ObjectChange>(change);
        if (addition && addition->kind == ObjectDiff::OBJECT_ADD && addition->match
            && addition->match->url == removal->match->url
            && addition->boundProperty == removal->boundProperty
            && addition->parentIds == removal->parentIds)
            return true;
    }
    return false;
}

} // namespace

ObjectChange::ObjectChange(Match *match)
    : Change(match)
{
}

int ObjectChange::placedIndex() const
{
    return liveReverseSiblingIndex >= 0 ? liveReverseSiblingIndex : reverseSiblingIndex;
}

// Where the object made for match goes: reverseIndex counts the siblings it stands before
// when the change engine counted those present when this change runs; otherwise the siblings
// added after this change are not there yet.
int ObjectChange::additionIndex(const Match *match, int reverseIndex) const
{
    if (liveReverseSiblingIndex >= 0 && match == this->match)
        return qMax(0, reverseIndex);
    return ObjectPlaces::additionReverseIndex(match, qMax(0, reverseIndex));
}

int ObjectChange::priority() const
{
    switch (kind) {
    case ObjectDiff::OBJECT_REMOVE:
        return 250;
    case ObjectDiff::OBJECT_TYPE_CHANGED:
        return 240;
    case ObjectDiff::OBJECT_ADD:
        return 220;
    case ObjectDiff::OBJECT_MOVED:
        // The first of the moved siblings is placed first.
        return 170 + reverseSiblingIndex;
    case ObjectDiff::UNKNOWN:
        break;
    }
    return Change::priority();
}

void ObjectChange::apply(QObject *liveRoot) const
{
    if (!match || !match->model)
        throw hot_reload_exception(QStringLiteral("Object change without match."));

    switch (kind) {
    case ObjectDiff::OBJECT_ADD:
        for (QObject *parent : find(liveRoot, parentIds, match)) {
            ObjectPlaces::requireNextSiblingHeld(liveRoot, parent, match);
            // The objects the instance declares stand after those of its type.
            const int above = match->superMatch && reverseSiblingIndex >= 0
                    ? TypeInstances::objectsAbove(*match->superMatch, parent)
                    : 0;
            addToParent(liveRoot, parent, match, placedIndex() + above);
        }
        break;
    case ObjectDiff::OBJECT_REMOVE:
        if (removeComponentContent(liveRoot))
            break;
        for (QObject *object : objectsForChangeInOrder(liveRoot))
            removeObject(liveRoot, object);
        break;
    case ObjectDiff::OBJECT_MOVED:
        for (QObject *object : objectsForChangeInOrder(liveRoot)) {
            if (!staysInPlace || !standsAmongChildItems(object))
                moveObject(liveRoot, object);
        }
        break;
    case ObjectDiff::OBJECT_TYPE_CHANGED:
        for (QObject *object : objectsForChangeInOrder(liveRoot)) {
            if (!object)
                continue;
            if (object == liveRoot)
                throw hot_reload_exception(
                        QStringLiteral("Cannot change QML root element's type."));
            const QString autoId
                    = object->property(AutoIds::ELEMENT.toLatin1().constData()).toString();
            const Match *m = match->model->matchesByAutoId.value(autoId);
            if (!m || !m->superMatch || !m->rightNode)
                throw hot_reload_exception(
                        QStringLiteral("Object type changed but no parent object found."));
            Match *superMatch = m->superMatch;
            const QStringList superIds = superMatch->rightNode
                    ? superMatch->ids(superMatch->rightNode.data())
                    : QStringList();
            const QSet<QObject *> parents = find(liveRoot, superIds, m);
            // The replacement takes the old object's place among its siblings.
            QObject *parent = object->parent();
            if (!parents.contains(parent))
                parent = first(parents);
            if (!parent)
                throw hot_reload_exception(
                        QStringLiteral("Object type changed but no parent object found."));
            removeObject(liveRoot, object);
            addToParent(liveRoot, parent, m,
                        m == match && liveReverseSiblingIndex >= 0
                                ? liveReverseSiblingIndex
                                : qMax(0, m->rightNode->reverseSiblingIndex()));
        }
        break;
    case ObjectDiff::UNKNOWN:
        break;
    }
}

// An object being added: what it is made from, where it goes, and what a failure undoes.
struct ObjectChange::Addition
{
    const Match *match = nullptr;
    const QQmlJS::SimpleReaderNode *node = nullptr;
    // The node the object is made from: the node's own, or for a Component the one inside it.
    const QQmlJS::SimpleReaderNode *content = nullptr;
    QObject *parent = nullptr;
    QQmlContext *context = nullptr;
    QQmlProperty property; // the property the object is given to
    bool named = false; // the text names that property
    bool holdsComponent = false; // the property takes a component made from the object
    bool created = false; // the object is made here (not a component for a property)
    QString typeName;
    QQmlComponent *component = nullptr;
    QQmlComponent *shared = nullptr; // the component shared with the reload's other additions
    QObject *object = nullptr;
    QObject *holder = nullptr; // the object's parent once placed
    QString idName;
    QQmlPropertyValueSource *valueSource = nullptr;

    // The component made for this object alone goes with it.
    void release() const
    {
        if (component != shared)
            delete component;
    }

    [[noreturn]] void fail(const QString &message) const
    {
        if (created) {
            component->completeCreate();
            release();
        }
        throw hot_reload_exception(message);
    }

    void failBinding() const
    {
        fail(QStringLiteral("New object of type %1 could not be bound to property %2 of type %3.")
                     .arg(QmlTypeNames::of(object), property.name(),
                          QmlTypeNames::ofMetaType(property.propertyType())));
    }
};

void ObjectChange::addToParent(QObject *liveRoot, QObject *parent, const Match *match,
                               int reverseIndex) const
{
    const QQmlJS::SimpleReaderNode *node = match ? match->rightNode.data() : nullptr;
    if (!node || !parent)
        return;
    if (!node->inlineComponentName.isEmpty())
        throw hot_reload_exception(
                QStringLiteral("Adding inline Components is not yet supported with hot reload."));

    Addition addition;
    addition.match = match;
    addition.node = node;
    addition.parent = parent;
    ComparisonModel *model = match->model;
    // An object put into the root of a file or of an inline component is one of that
    // document's objects: its code finds the root's members and the document's ids in the
    // context made for the root, not in the one its instance was made in.
    const bool intoTypeRoot = isRootChange()
            || (match->superMatch && TypeInstances::isInlineComponentRoot(*match->superMatch));
    addition.context = intoTypeRoot ? Utils::ownQmlContext(parent, model->documentDirectory)
                                    : qmlContext(parent);
    QQmlEngine *engine = qmlEngine(liveRoot);
    if (!engine)
        throw hot_reload_exception(QStringLiteral("The running tree has no QML engine."));

    if (node->isOnBinding || !node->boundProperty.isEmpty()) {
        addition.property = QQmlProperty(parent, node->boundProperty, addition.context);
        addition.named = !node->boundProperty.isEmpty() && !node->isOnBinding;
    } else {
        addition.property = Utils::getDefaultProperty(parent);
    }

    makeObject(&addition, engine);
    placeObject(&addition, reverseIndex);
    declareIds(addition, liveRoot);

    if (addition.created) {
        addition.component->completeCreate();
        QQmlEngine::setObjectOwnership(addition.object, QQmlEngine::JavaScriptOwnership);
        addition.release();
    }
    // With its values: the series copies those of a point, and a map draws an item as it is.
    ChartEntries::instance().insert(parent, addition.object, *match);
    MapItems::add(parent, addition.object);
    if (addition.valueSource)
        addition.valueSource->setTarget(addition.property);
}

void ObjectChange::makeObject(Addition *addition, QQmlEngine *engine) const
{
    const Match *match = addition->match;
    const QQmlJS::SimpleReaderNode *node = addition->node;
    ComparisonModel *model = match->model;
    addition->holdsComponent = ComponentChange::takesComponent(addition->property);
    const bool isComponent = node->name() == QLatin1String("Component");

    addition->content = node;
    if (isComponent) {
        const Match *sub = match->subMatches.value(0);
        if (!sub || !sub->rightNode)
            throw hot_reload_exception(QStringLiteral("Cannot create empty Component."));
        addition->content = sub->rightNode.data();
    }
    const QQmlJS::SimpleReaderNode *content = addition->content;
    // The full type name: a qualified one (Controls.Button) needs its namespace.
    addition->typeName = content->name();

    addition->created = !(isComponent || addition->holdsComponent);
    // An object made from a component shared with the reload's other additions to the file
    // is an inner object of that component's document, with a class named after its type.
    AddedObjectCompiler *compiler = addition->created ? AddedObjectCompiler::current() : nullptr;
    addition->shared = compiler ? compiler->componentFor(match, engine) : nullptr;
    addition->component = addition->shared;
    if (!addition->component) {
        // Without a parent: it is not one of the parent's objects while the object made from
        // it takes its place among them (a component that is itself the object gets the
        // parent below).
        auto *component = new QQmlComponent(engine);
        // The object stands at its own line of the file.
        QString header = model->fileHeaders.value(match->url);
        FileErrors::padTo(&header, int(content->line), int(content->column));
        QString text = header + addition->typeName;
        text += content->initializerText.view();
        const QUrl url = Utils::runtimeTextUrl(match->url);
        component->setData(text.toUtf8(), url);
        if (!component->isReady()) {
            FileErrors errors;
            errors.addPiece(FileErrors::lineAfter(header), int(content->line));
            const QString reason = errors.toString(component->errors());
            delete component;
            throw hot_reload_exception(
                    QStringLiteral("Object added but component is not ready: %1").arg(reason));
        }
        CompiledUnits::nameRootClassAfterType(component);
        addition->component = component;
    }

    QObject *object = nullptr;
    if (!addition->created) {
        object = addition->component;
        QQmlEngine::setContextForObject(addition->component, addition->context);
        addition->idName = node->property(QStringLiteral("id")).value.toString();
    } else {
        object = addition->component->beginCreate(addition->context);
        if (!object) {
            const QString errors = addition->component->errorString();
            addition->release();
            throw hot_reload_exception(
                    QStringLiteral("Object added but could not be created: %1").arg(errors));
        }
        ChildItemPositions::markMadeFromFile(object);
        if (QQmlContext *own = qmlContext(object)) {
            addition->idName = own->nameForObject(object);
            model->createdContexts.insert(QPointer<QQmlContext>(own));
        }
    }

    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    object->setParent(addition->parent);
    addition->object = object;
    addition->holder = addition->parent;
}

void ObjectChange::placeObject(Addition *addition, int reverseIndex) const
{
    const Match *match = addition->match;
    const QQmlJS::SimpleReaderNode *node = addition->node;
    QObject *parent = addition->parent;
    QObject *object = addition->object;
    const QQmlProperty &property = addition->property;
    const bool named = addition->named;

    // An item written into a window's default property would go after all the window's items;
    // it is placed among them instead, like an item into an item.
    const bool itemIntoWindow = !named && RuntimeLookUp::nativeCast<QQuickWindow>(parent)
            && RuntimeLookUp::nativeCast<QQuickItem>(object);
    if (node->isOnBinding) {
        addModifier(addition);
    } else if (addition->holdsComponent
               && ObjectPlaces::givesObjectTo(match->superMatch->leftNode.data(),
                                              node->boundProperty)) {
        // The component made from the object the old text gave the property is replaced; what
        // the property held before the file gave it one stays stored.
        if (!ComponentChange::replaceComponent(
                    property, addition->component, nullptr,
                    ComponentChange::writerOf(match->superMatch->rightNode.data(), match->url,
                                              int(node->line))))
            addition->failBinding();
    } else if (!named && ObjectModelRows::insert(parent, object, node)) {
        // A row of an object model, which its views show at its row.
    } else if ((named || property.isValid()) && !itemIntoWindow) {
        writeToProperty(*addition, reverseIndex);
    } else if (auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object)) {
        QQuickItem *parentItem = RuntimeLookUp::nativeCast<QQuickItem>(parent);
        if (!parentItem) {
            if (auto *window = RuntimeLookUp::nativeCast<QQuickWindow>(parent))
                parentItem = ObjectPlaces::windowContentItem(window);
        }
        if (parentItem) {
            Utils::insertChildAt(parentItem, item, additionIndex(match, reverseIndex), true);
            if (addition->created)
                ChildLayouts::readSizeHints(item);
        }
    } else if (!named && qobject_cast<QQuickItem *>(parent)) {
        const QString reason = ChartEntries::cannotAdd(parent, object);
        if (!reason.isEmpty())
            addition->fail(reason);
        // An item keeps its other objects in its data list, which puts them in its resources.
        QQmlListReference(parent, "data").append(object);
    }
    // Code that walks the objects (and an item's resources) finds them in the order written.
    if (!RuntimeLookUp::nativeCast<QQuickItem>(object))
        CreationOrder::place(addition->holder, object, node);
}

void ObjectChange::addModifier(Addition *addition) const
{
    const QQmlProperty &property = addition->property;
    QObject *object = addition->object;
    if (!property.isValid())
        addition->fail(QStringLiteral("Could not add property modifier of type %1 on property %2 "
                                      "of object of type %3 (property not found).")
                               .arg(addition->typeName, addition->node->boundProperty,
                                    QmlTypeNames::of(addition->parent)));
    // The modifier of a grouped property (border.width) belongs to the group's object, whose
    // writes it takes over.
    addition->holder = property.object();
    object->setParent(addition->holder);
    if (auto *source = static_cast<QQmlPropertyValueSource *>(
                object->qt_metacast("org.qt-project.Qt.QQmlPropertyValueSource"))) {
        qCDebug(logHR) << "Create Property Value Source on property" << property.name();
        // Given its target once complete: an animation given it while it is being made waits
        // for a completion of the whole tree that does not come for an object added to a
        // running tree, and would never start.
        addition->valueSource = source;
    } else if (QQmlPropertyValueInterceptor *interceptor
               = ObjectChangePrivate::interceptorOf(object, property)) {
        qCDebug(logHR) << "Create Property Value Interceptor on property" << property.name()
                       << object->children();
        Utils::addInterceptor(addition->holder, property, interceptor);
    } else {
        addition->fail(QStringLiteral("Could not add property modifier of type %1 on property %2 "
                                      "of object of type %3")
                               .arg(addition->typeName, property.name(),
                                    QmlTypeNames::of(addition->parent)));
    }
}

void ObjectChange::writeToProperty(const Addition &addition, int reverseIndex) const
{
    const Match *match = addition.match;
    const QQmlJS::SimpleReaderNode *node = addition.node;
    QObject *parent = addition.parent;
    QObject *object = addition.object;
    const QQmlProperty &property = addition.property;
    const bool named = addition.named;

    match->model->storeProperty(property);
    // Into a list, it goes before the objects written after it, before the list's holder
    // reads the list.
    auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object);
    const bool list = property.propertyTypeCategory() == QQmlProperty::List;
    QQuickItem *holder = item && list ? ObjectPlaces::childItemsHolder(property) : nullptr;
    bool written = false;
    const auto write
            = [&] { written = Utils::writeProperty(property, QVariant::fromValue(object)); };
    bool contained = false;
    CreationOrder::ListWrite listed = CreationOrder::ListWrite::Placed;
    if (list && ChartEntries::instance().isEntryOf(parent, object, *match)) {
        // The series is given the entry once it is complete, below.
        written = true;
    } else if (list && !item) {
        listed = CreationOrder::writeInList(property, object, node);
        written = listed != CreationOrder::ListWrite::Failed;
    } else if (holder && named) {
        Utils::addChildItem(
                holder, item, [item, node] { CreationOrder::placeItem(item, node); }, write);
    } else if (holder && ObjectPlaces::holdsSiblingsOnly(holder, item, parent, node)) {
        Utils::addChildItemAt(holder, item, additionIndex(match, reverseIndex), write);
    } else if (!holder && list && !named
               && ObjectPlaces::insertIntoContainer(parent, property, item, node)) {
        written = contained = true;
    } else {
        // The object is the property's value, as at a fresh start: a binding the property still
        // has (its type's file's, put back when the save took away the instance's own) would
        // write over it when it runs again.
        if (!list)
            Utils::removePropertyBinding(property);
        write();
    }
    if (!written)
        addition.failBinding();
    if (listed == CreationOrder::ListWrite::OrderFixed)
        addition.fail(ObjectPlaces::listOrderFixed(property));
    // Taken by its holder into an item of the holder's own (a container's content item, a
    // view's content), it stands among the items written beside it there too: counted from
    // the end where that item holds nothing else, else before those written after it.
    const bool taken
            = item && !named && !holder && item->parentItem() && item->parentItem() != parent;
    QQuickItem *container
            = taken && !contained ? ObjectPlaces::siblingContainer(item, parent, node) : nullptr;
    if (container)
        Utils::insertChildAt(container, item, additionIndex(match, reverseIndex), false);
    else if (taken)
        ObjectPlaces::placeInHolderItem(item, node);
}

void ObjectChange::declareIds(const Addition &addition, QObject *liveRoot) const
{
    QObject *object = addition.object;
    QQmlContext *context = addition.context;
    ComparisonModel *model = addition.match->model;
    if (addition.created) {
        // The object is compiled apart from the file: its code finds the members of its own
        // objects before the file's ids, where a fresh load finds the ids first.
        QStringList code;
        collectCode(addition.content, &code);
        QList<QObject *> objects = object->findChildren<QObject *>();
        objects.prepend(object);
        const QString shadowed = ContextIdTable::shadowedId(context, code, objects);
        if (!shadowed.isEmpty())
            addition.fail(QStringLiteral("Added object uses the id %1, which one of its objects "
                                         "has as a property.")
                                  .arg(shadowed));
    }
    // The ids of the object and of the objects made with it: the file's code finds them in
    // the file's context, as in a fresh load.
    QList<QPair<QObject *, QString>> ids;
    if (!addition.idName.isEmpty())
        ids.append({object, addition.idName});
    if (QQmlContext *own = addition.created ? qmlContext(object) : nullptr) {
        for (QObject *below : object->findChildren<QObject *>()) {
            const QString name = qmlContext(below) == own ? own->nameForObject(below) : QString();
            if (!name.isEmpty() && name != addition.idName)
                ids.append({below, name});
        }
    }
    for (const auto &id : qAsConst(ids)) {
        try {
            KeptCode::declareId(addition.match, liveRoot, context, id.second,
                                model->createdContexts);
        } catch (const hot_reload_exception &e) {
            addition.fail(QString::fromUtf8(e.what()));
        }
        Utils::addObjectToContext(id.first, id.second, context, model->createdContexts);
    }
}

bool ObjectChange::removeComponentContent(QObject *liveRoot) const
{
    const QQmlJS::SimpleReaderNode *node = match->leftNode.data();
    // A Component written out is itself the value of the property, and removed as an object.
    if (!node || node->isOnBinding || node->name() == QLatin1String("Component")
        || !match->superMatch || parentIds.isEmpty())
        return false;
    QList<QQmlProperty> properties;
    for (QObject *parent : find(liveRoot, parentIds, match)) {
        const QQmlProperty property = boundProperty.isEmpty()
                ? Utils::getDefaultProperty(parent)
                : QQmlProperty(parent, boundProperty, qmlContext(parent));
        if (!ComponentChange::takesComponent(property))
            return false;
        properties << property;
    }
    if (properties.isEmpty())
        return false;
    // An object that the new text gives the property in its place replaces the component.
    // Without one, what the holder made keeps traces a fresh load does not have (a view's
    // current index, a Loader's implicit size).
    if (!ObjectPlaces::givesObjectTo(match->superMatch->rightNode.data(), boundProperty))
        throw hot_reload_exception(QStringLiteral("Removing the object of component property %1 "
                                                  "is not supported with hot reload.")
                                           .arg(properties.constFirst().name()));
    return true;
}

void ObjectChange::removeObject(QObject *liveRoot, QObject *object) const
{
    if (!object)
        return;
    if (!inlineComponentName.isEmpty())
        throw hot_reload_exception(
                QStringLiteral("Removing inline Components is not yet supported with hot reload."));
    if (object == liveRoot)
        throw hot_reload_exception(QStringLiteral("Cannot delete the QML root object."));

    ComparisonModel *model = match->model;
    QObject *parent = first(find(liveRoot, parentIds, match));
    if (!parent)
        parent = object->parent();
    QQmlContext *context = qmlContext(object);
    const bool isOn = match->leftNode && match->leftNode->isOnBinding;
    const QString idName = context ? context->nameForObject(object) : QString();
    // Taken from their parent, the bindings of the object and those below it
    // (parent.horizontalCenter) must not run against what is left and log errors of lines the
    // saved file no longer has.
    stopBindings(object);
    ChildLayouts::childChanged(qobject_cast<QQuickItem *>(object));

    if (isOn || boundProperty.isEmpty()) {
        const QQmlProperty defaultProperty = Utils::getDefaultProperty(parent);
        if (!isOn && ChartEntries::instance().take(object, *match)) {
            // Drawn no more; deleted below.
        } else if (!isOn && ObjectModelRows::remove(parent, object)) {
            // A row no more; deleted below.
        } else if (!isOn && defaultProperty.isValid()
                   && Utils::clearProperty(defaultProperty, QVariant::fromValue(object))) {
            model->restoreProperty(defaultProperty.object(), defaultProperty);
        } else if (auto *item = qobject_cast<QQuickItem *>(object)) {
            item->setParentItem(nullptr);
        }
    } else {
        if (!context || !context->parentContext() || !parent)
            throw hot_reload_exception(QStringLiteral("Object removed from property %1 but no "
                                                      "parent object or context found.")
                                               .arg(boundProperty));
        const QQmlProperty property(parent, boundProperty, context->parentContext());
        // A state leaves its group's list alone; emptying and refilling the list would leave
        // the item in no state.
        auto *state = qobject_cast<QQuickState *>(object);
        if (state && state->stateGroup())
            state->stateGroup()->removeState(state);
        else if (!Utils::clearProperty(property, QVariant::fromValue(object)))
            throw hot_reload_exception(
                    QStringLiteral("Removed object of type %1 could not be cleared from property "
                                   "%2 of type %3.")
                            .arg(QmlTypeNames::of(object), boundProperty,
                                 QmlTypeNames::ofMetaType(property.propertyType())));
        if (property.propertyTypeCategory() != QQmlProperty::Object
            || !propertyPassesToAddition(this))
            model->restoreProperty(property.object(), property);
    }

    // An id that an added object takes stays with the removed one until then: the code that
    // reads the object by its id finds the new one at once, never no object.
    const bool idPasses = !idName.isEmpty() && idPassesToAddition(match, idName);
    if (!idName.isEmpty() && !idPasses)
        Utils::addObjectToContext(nullptr, idName, context, model->createdContexts);
    ScriptConnections::disconnectMadeBy(liveRoot, object);
    Utils::deleteObject(parent, object, idPasses);
}

void ObjectChange::moveObject(QObject *liveRoot, QObject *object) const
{
    auto *item = RuntimeLookUp::nativeCast<QQuickItem>(object);
    QObject *parent = newParentOf(liveRoot, item);
    if (!object || !parent)
        return;

    if (!parentChanged && ObjectModelRows::move(parent, object, match->rightNode.data()))
        return;
    if (parentChanged)
        object->setParent(parent);
    if (item)
        moveItem(parent, item);
    else
        moveNonVisual(parent, object);
}

QObject *ObjectChange::newParentOf(QObject *liveRoot, QQuickItem *item) const
{
    // Most moves keep the parent: when the lookup of the parent lists the object's parent item
    // (and not the object itself), that item is the parent the search below would choose.
    if (!parentChanged && item && item->parentItem() && !parentIds.isEmpty()) {
        const QString &directory = match->model->documentDirectory;
        if (RuntimeLookUp::isListedInSharedWalk(liveRoot, item->parentItem(), parentIds, directory)
            && !RuntimeLookUp::isListedInSharedWalk(liveRoot, item, parentIds, directory))
            return item->parentItem();
    }
    const QSet<QObject *> parents = find(liveRoot, parentIds, match);
    if (parents.size() == 1)
        return first(parents);
    if (parents.isEmpty())
        return nullptr;
    for (QQuickItem *ancestor = item; ancestor; ancestor = ancestor->parentItem()) {
        if (parents.contains(ancestor))
            return ancestor;
    }
    throw hot_reload_exception(
            QStringLiteral("Object moved but %1 parents are matching.").arg(parents.size()));
}

void ObjectChange::moveNonVisual(QObject *parent, QObject *object) const
{
    // A non-visual object moves among its holder's objects and within the list that holds
    // it. It is written to that property first (a list that holds it already keeps it); an
    // item holds it in its resources, which are placed with its objects.
    const QQmlJS::SimpleReaderNode *node = match->rightNode.data();
    const bool named = node && !node->isOnBinding && !node->boundProperty.isEmpty();
    const QQmlProperty property = named
            ? QQmlProperty(parent, node->boundProperty, qmlContext(parent))
            : Utils::getDefaultProperty(parent);
    // An entry of a chart series moves among what the series draws.
    if (!parentChanged && ChartEntries::instance().move(parent, object, *match))
        return;
    const bool inItem = !property.isValid() && !parentChanged
            && RuntimeLookUp::nativeCast<QQuickItem>(parent);
    using ListWrite = CreationOrder::ListWrite;
    ListWrite written = ListWrite::Placed;
    if (!inItem && property.propertyTypeCategory() == QQmlProperty::List)
        written = CreationOrder::writeInList(property, object, node);
    else if (!inItem && !Utils::writeProperty(property, QVariant::fromValue(object)))
        written = ListWrite::Failed;
    if (written == ListWrite::Failed) {
        qCWarning(logHR) << "Cannot move item" << object
                         << "position in QML scene as it is no QQuickItem instance.";
        return;
    }
    if (written == ListWrite::OrderFixed)
        throw hot_reload_exception(ObjectPlaces::listOrderFixed(property));
    CreationOrder::place(parent, object, node);
}

QQuickItem *ObjectChange::itemsHolderOf(QObject *parent)
{
    if (auto *target = RuntimeLookUp::nativeCast<QQuickItem>(parent))
        return target;
    auto *window = RuntimeLookUp::nativeCast<QQuickWindow>(parent);
    if (!window)
        return nullptr;
    auto *panel = window->property("__panel").value<QQuickItem *>();
    if (!panel)
        return window->contentItem();
    auto *area = panel->property("contentArea").value<QQuickItem *>();
    if (area && area->width() > 0 && area->height() > 0 && !area->childItems().isEmpty())
        return area->childItems().first();
    return nullptr;
}

void ObjectChange::moveItem(QObject *parent, QQuickItem *item) const
{
    QQuickItem *target = itemsHolderOf(parent);
    if (!target)
        return;
    // An item of a list other than the default one moves within that list.
    const QQmlJS::SimpleReaderNode *node = match->rightNode.data();
    if (!parentChanged && node && !node->boundProperty.isEmpty()) {
        ObjectPlaces::placeInHolderItem(item, node);
        return;
    }
    // Only items are counted among the items it stands before.
    const int reverseIndex = qMax(
            0, liveReverseSiblingIndex - CreationOrder::objectsAfter(node, {parent, target}));
    // A content item of a container moves within its content.
    if (!parentChanged && ObjectPlaces::moveInContainer(parent, item, node)) {
        ObjectPlaces::placeInHolderItem(item, node);
        return;
    }
    // An item of a list aliased to an inner item's children moves among that item's children,
    // which then tell that their order changed.
    if (!parentChanged && item->parentItem() != target) {
        if (QQuickItem *container = ObjectPlaces::siblingContainer(item, parent, node)) {
            Utils::insertChildAt(container, item, reverseIndex, false);
            return;
        }
    }
    Utils::insertChildAt(target, item, reverseIndex, parentChanged);
    // The delegates stand before their Repeater, as a Repeater puts them: the Repeater counts
    // among the siblings that follow them.
    const QList<QQuickItem *> delegates = RuntimeLookUp::repeatedItems(item);
    for (auto delegate = delegates.crbegin(); delegate != delegates.crend(); ++delegate)
        Utils::insertChildAt(target, *delegate, reverseIndex + 1, parentChanged);
}

QDebug ObjectChange::debug(QDebug debug) const
{
    Change::debug(debug) << "ObjectChange" << boundProperty << ids << parentIds
                         << QMetaEnum::fromType<ObjectDiff::DiffKind>().valueToKey(kind)
                         << reverseSiblingIndex;
    return debug;
}

Change::Subject ObjectChange::subject() const
{
    return Subject::Object;
}

Change::ChangedObject ObjectChange::changedObject() const
{
    ChangedObject changed;
    changed.kind = kind;
    changed.parentIds = parentIds;
    changed.boundProperty = boundProperty;
    changed.staysInPlace = staysInPlace;
    return changed;
}
