#include "changes/creationorder.h"

#include <algorithm>

#include "engine/objectchangeprivate.h"
#include "engine/objectlookup.h"
#include "engine/qmltypes.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtCore/QScopedPointer>
#include <QtCore/QSet>
#include <QtCore/QVector>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <optional>

namespace {
using Node = QQmlJS::SimpleReaderNode;

// What a node is known by among the objects of its holder: a Component by the object it makes.
QString nodeIdentity(const Node *node)
{
    if (node->name() == QLatin1String("Component")) {
        const Node::List content = node->children();
        return content.isEmpty() ? QString() : content.constFirst()->elementAutoId().toString();
    }
    return node->elementAutoId().toString();
}

QString objectIdentity(QObject *object)
{
    if (auto *component = RuntimeLookUp::nativeCast<QQmlComponent>(object))
        return Utils::componentAutoId(component);
    static const QByteArray autoIdName = AutoIds::ELEMENT.toLatin1();
    return object->property(autoIdName.constData()).toString();
}

// The children of a node in the order a fresh load makes their objects.
QVector<const Node *> madeInOrder(const Node *parent)
{
    QVector<QVector<const Node *>> bindings; // of the other properties, as written
    QVector<const Node *> order;
    QString list; // the property of the last binding, when more objects can follow in its list
    for (const Node::Ptr &child : parent->children()) {
        if (!child->isOnBinding && child->boundProperty.isEmpty()) {
            order.append(child.data());
            list.clear();
            continue;
        }
        if (!child->isOnBinding && !list.isEmpty() && child->boundProperty == list)
            bindings.last().append(child.data());
        else
            bindings.append({child.data()});
        list = child->isOnBinding ? QString() : child->boundProperty;
    }
    QVector<const Node *> other;
    for (auto binding = bindings.crbegin(); binding != bindings.crend(); ++binding)
        other += *binding;
    return other + order;
}

// How many of the holder's last children a fresh load makes after the objects of its node,
// as it made them, in order: the attached objects of the node's bindings, those of its grouped
// properties (a border's pen), then what the holder makes once it is complete (a rich Text's
// document) and what code asks for once the objects are made (Window.width in a binding, a
// border read in Component.onCompleted), and last the context that a Loader handed over. None
// of those has a context of its own, unlike the objects that documents declare; the objects
// the type made before the node's (its constructor's, its documents' attached and grouped
// objects) stay before them.
int madeAfterObjects(QObject *holder, const QObjectList &children)
{
    const QHash<QQmlAttachedPropertiesFunc, QObject *> *attached
            = ObjectLookup::attachedObjects(holder);
    // What the holder's type made before the objects of its node.
    std::optional<QmlTypes::TypeDocumentObjects> byType;
    int byConstructor = -1;

    int count = 0;
    for (int index = children.size() - 1; index >= 0; --index, ++count) {
        QObject *child = children.at(index);
        if (qobject_cast<QQmlContext *>(child))
            continue;
        const QQmlAttachedPropertiesFunc attaching = attached ? attached->key(child) : nullptr;
        if (qmlContext(child) || qobject_cast<QQuickItem *>(child))
            break;
        if (!byType)
            byType = QmlTypes::madeByTypeDocuments(holder);
        if (attaching) {
            if (byType->attaching.contains(attaching))
                break;
            continue;
        }
        if (byType->grouped.contains(child))
            break;
        if (byConstructor < 0)
            byConstructor = QmlTypes::madeByConstructor(holder);
        if (index < byConstructor)
            break;
    }
    return count;
}

// The index object, when it is in list, moves to: before the first of the objects made after
// it, or when none is there, after the last of those made before it, yet before the last tail
// entries. -1 when it is not in list.
int placeIndex(QList<QObject *> list, QObject *object, const QSet<QString> &earlier,
               const QSet<QString> &later, int tail)
{
    const int from = list.indexOf(object);
    if (from < 0)
        return -1;
    list.removeAt(from);
    int to = -1;
    int afterEarlier = 0;
    for (int index = 0; index < list.size() && to < 0; ++index) {
        const QString identity = objectIdentity(list.at(index));
        if (identity.isEmpty())
            continue;
        if (later.contains(identity))
            to = index;
        else if (earlier.contains(identity))
            afterEarlier = index + 1;
    }
    if (to < 0)
        to = qMax(afterEarlier, list.size() - tail);
    return to;
}

// Moves object, when it is in list, to its place by placeIndex().
void placeIn(QList<QObject *> &list, QObject *object, const QSet<QString> &earlier,
             const QSet<QString> &later, int tail)
{
    const int to = placeIndex(list, object, earlier, later, tail);
    if (to >= 0)
        list.move(list.indexOf(object), to);
}

// The siblings of a node whose objects a fresh load makes before the node's, and after it.
struct Siblings
{
    QSet<QString> earlier;
    QSet<QString> later;

    explicit Siblings(const Node *node)
    {
        const QVector<const Node *> order = madeInOrder(node->parentNode());
        const int own = order.indexOf(node);
        for (int index = 0; index < order.size(); ++index) {
            const QString identity = index == own ? QString() : nodeIdentity(order.at(index));
            if (!identity.isEmpty())
                (index < own ? earlier : later).insert(identity);
        }
    }
};

// The item whose resources hold the object that holder holds: the holder itself when it is an
// item; for a window, the item its data goes to (an application window's content item, a plain
// window's root item).
QQuickItem *resourcesHolder(QObject *holder, QObject *object)
{
    if (auto *item = qobject_cast<QQuickItem *>(holder))
        return item;
    auto *window = qobject_cast<QQuickWindow *>(holder);
    if (!window)
        return nullptr;
    for (QQuickItem *item :
         {holder->property("contentItem").value<QQuickItem *>(), window->contentItem()}) {
        if (item && ObjectChangePrivate::resourcesOf(item).contains(object))
            return item;
    }
    return nullptr;
}

bool viewsObjects(const QQmlProperty &property)
{
    static const QStringList names {QStringLiteral("data"), QStringLiteral("children"),
                                    QStringLiteral("resources")};
    QObject *object = property.object();
    return names.contains(property.name())
            && (RuntimeLookUp::nativeCast<QQuickItem>(object)
                || RuntimeLookUp::nativeCast<QQuickWindow>(object));
}
} // namespace

void CreationOrder::place(QObject *holder, QObject *object, const QQmlJS::SimpleReaderNode *node)
{
    const Node *parent = node ? node->parentNode() : nullptr;
    if (!holder || !object || !parent)
        return;
    const Siblings siblings(node);
    // A window gives the objects of its data to an item, which takes them as its children.
    QQuickItem *resources = resourcesHolder(holder, object);
    QObject *childrenHolder = resources && object->parent() == resources ? resources : holder;
    const QObjectList &children = childrenHolder->children();
    QObjectList others = children;
    others.removeOne(object);
    const int child = placeIndex(children, object, siblings.earlier, siblings.later,
                                 madeAfterObjects(childrenHolder, others));
    if (child >= 0)
        ObjectChangePrivate::moveAmongChildren(childrenHolder, object, child);
    if (resources) {
        const int resource = placeIndex(ObjectChangePrivate::resourcesOf(resources), object,
                                        siblings.earlier, siblings.later, 0);
        if (resource >= 0)
            ObjectChangePrivate::moveAmongResources(resources, object, resource);
    }
}

CreationOrder::ListWrite CreationOrder::writeInList(const QQmlProperty &property, QObject *object,
                                                    const QQmlJS::SimpleReaderNode *node)
{
    if (!object || !property.isValid())
        return ListWrite::Failed;
    QQmlListReference list(property.object(), property.name().toUtf8().constData(),
                           qmlEngine(property.object()));
    if (!list.isValid())
        return ListWrite::Failed;
    QList<QObject *> entries;
    const bool inOrder = list.canCount() && list.canAt();
    for (int index = 0; inOrder && index < list.count(); ++index)
        entries << list.at(index);
    const bool held = entries.contains(object);
    // Appended (or left where it is) when its place is the last or no matter.
    const auto append = [&](bool placed) {
        if (held || (list.canAppend() && list.append(object)))
            return placed ? ListWrite::Placed : ListWrite::OrderFixed;
        return ListWrite::Failed;
    };

    const Node *parent = node ? node->parentNode() : nullptr;
    // An item's data, children and resources show its objects, which take their places one
    // by one. A list that shows items is a part of the item tree, where items take their
    // places.
    if (!parent || node->isOnBinding || viewsObjects(property)
        || std::any_of(entries.cbegin(), entries.cend(),
                       [](QObject *entry) { return RuntimeLookUp::nativeCast<QQuickItem>(entry); }))
        return append(true);
    // The objects after node in its list: the siblings that follow it bound to its property
    // (to the default property, when it is written in that).
    QSet<QString> later;
    bool after = false;
    for (const Node::Ptr &sibling : parent->children()) {
        if (sibling.data() == node) {
            after = true;
        } else if (after && !sibling->isOnBinding
                   && sibling->boundProperty == node->boundProperty) {
            const QString identity = nodeIdentity(sibling.data());
            if (!identity.isEmpty())
                later.insert(identity);
        }
    }
    if (later.isEmpty())
        return append(true);
    if (!inOrder)
        return append(false);
    if (!held)
        entries << object;
    const QList<QObject *> before = entries;
    placeIn(entries, object, {}, later, 0);
    if (entries == before)
        return append(true);
    if (!list.canClear() || !list.canAppend())
        return append(false);
    list.clear();
    for (QObject *entry : qAsConst(entries))
        list.append(entry);
    return ListWrite::Placed;
}

int CreationOrder::indexBefore(const QList<QObject *> &entries,
                               const QQmlJS::SimpleReaderNode *node)
{
    if (!node || !node->parentNode())
        return entries.size();
    const Siblings siblings(node);
    for (int index = 0; index < entries.size(); ++index) {
        if (entries.at(index) && siblings.later.contains(objectIdentity(entries.at(index))))
            return index;
    }
    return entries.size();
}

bool CreationOrder::placeItem(QQuickItem *item, const QQmlJS::SimpleReaderNode *node)
{
    QQuickItem *parentItem = item ? item->parentItem() : nullptr;
    if (!parentItem || !node || !node->parentNode())
        return false;
    const Siblings siblings(node);
    const QList<QQuickItem *> children = parentItem->childItems();
    const int from = children.indexOf(item);
    QQuickItem *lastEarlier = nullptr;
    for (int index = 0; index < children.size(); ++index) {
        QQuickItem *sibling = children.at(index);
        if (sibling == item)
            continue;
        const QString identity = objectIdentity(sibling);
        if (siblings.later.contains(identity)) {
            if (index == from + 1)
                return false;
            item->stackBefore(sibling);
            return true;
        }
        if (siblings.earlier.contains(identity))
            lastEarlier = sibling;
    }
    if (!lastEarlier || children.indexOf(lastEarlier) == from - 1)
        return false;
    item->stackAfter(lastEarlier);
    return true;
}

namespace {
struct KeptChildren
{
    QObjectList children;
    QObjectList nonItems;
};
// Of the holders of one reload.
QHash<QObject *, KeptChildren> &keptChildren()
{
    static QHash<QObject *, KeptChildren> kept;
    return kept;
}

struct KeptSiblings
{
    QQmlJS::SimpleReaderNode::List children;
    QHash<QString, int> indexes;
};
// Of the parents in one reload's text.
QHash<const QQmlJS::SimpleReaderNode *, KeptSiblings> &keptSiblings()
{
    static QHash<const QQmlJS::SimpleReaderNode *, KeptSiblings> kept;
    return kept;
}

// The children of a holder that are no items. Every item of a list is placed in turn, each time
// among the same children: what a holder's children are is kept while its list of children
// stays the same (a list that is still shared compares at once), for the few holders of one
// reload.
QObjectList nonItemChildren(QObject *holder)
{
    QHash<QObject *, KeptChildren> &kept = keptChildren();
    if (!holder)
        return {};
    const QObjectList &children = holder->children();
    auto found = kept.find(holder);
    if (found != kept.end() && found->children == children)
        return found->nonItems;
    // Objects added to the holder follow the children it had: only they are looked at.
    int from = 0;
    if (found != kept.end() && found->children.size() <= children.size()
        && std::equal(found->children.cbegin(), found->children.cend(), children.cbegin())) {
        from = found->children.size();
    } else {
        if (kept.size() >= 8)
            kept.clear();
        found = kept.insert(holder, KeptChildren());
    }
    for (int i = from; i < children.size(); ++i) {
        if (!RuntimeLookUp::nativeCast<QQuickItem>(children.at(i)))
            found->nonItems.append(children.at(i));
    }
    found->children = children;
    return found->nonItems;
}
// The reverse sibling index of each child of a node by its identity (the smallest, the last in
// the text, of children with the same identity), kept for the few parents of one reload while
// the node's children stay the same.
const QHash<QString, int> &siblingIndexes(const Node *parent)
{
    QHash<const Node *, KeptSiblings> &kept = keptSiblings();
    const Node::List children = parent->children();
    auto found = kept.find(parent);
    if (found != kept.end() && found->children == children)
        return found->indexes;
    if (kept.size() >= 8)
        kept.clear();
    KeptSiblings entry {children, {}};
    for (const Node::Ptr &sibling : children) {
        const QString identity = nodeIdentity(sibling.data());
        const int index = sibling->reverseSiblingIndex();
        if (identity.isEmpty() || index < 0)
            continue;
        const auto known = entry.indexes.constFind(identity);
        if (known == entry.indexes.constEnd() || index < known.value())
            entry.indexes.insert(identity, index);
    }
    return kept.insert(parent, entry)->indexes;
}
} // namespace

void CreationOrder::forgetKept()
{
    keptChildren().clear();
    keptSiblings().clear();
}

int CreationOrder::objectsAfter(const QQmlJS::SimpleReaderNode *node,
                                const QList<QObject *> &holders)
{
    const Node *parent = node ? node->parentNode() : nullptr;
    const int own = node ? node->reverseSiblingIndex() : -1;
    if (!parent || own <= 0)
        return 0;
    // Most holders have items only: then the siblings' text need not be read, which for every
    // moved item of a long list would cost as much as the list.
    QHash<QString, QSet<QObject *>> others;
    for (QObject *holder : holders) {
        for (QObject *child : nonItemChildren(holder))
            others[objectIdentity(child)].insert(child);
    }
    others.remove(QString());
    if (others.isEmpty())
        return 0;
    const QHash<QString, int> &indexes = siblingIndexes(parent);
    QSet<QObject *> counted;
    for (auto other = others.cbegin(); other != others.cend(); ++other) {
        const int index = indexes.value(other.key(), -1);
        if (index >= 0 && index < own)
            counted.unite(other.value());
    }
    return counted.size();
}
