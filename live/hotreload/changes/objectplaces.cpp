/*
 * Finds the place of an added or moved object among its live siblings, and for items also puts
 * them there. Document order is the measure throughout: indexes are corrected for siblings that
 * are not live yet, and CreationOrder turns a node into a position among the live entries.
 * Containers that manage their own content are driven through their invokable methods, other items
 * are reordered within their parent item. A false or null result means that the way tried does not
 * fit the holder, while requireNextSiblingHeld throws when no right place exists.
 */
#include "changes/objectplaces.h"

#include "changes/addedobjectcompiler.h"
#include "changes/chartentries.h"
#include "changes/componentchange.h"
#include "changes/creationorder.h"
#include "engine/layoutsprivate.h"
#include "engine/quickprivatemembers.h"
#include "log/hot_reload_exception.h"
#include "engine/qmltypenames.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

namespace {

// The content items of parent, a container that places them by index with the method of that
// signature (the Qt Quick Controls containers: a swipe view's pages, a tab bar's buttons).
// False when parent is no such container.
bool containerContent(QObject *parent, const char *signature, QList<QObject *> *entries)
{
    // The signature has to be in Qt's normalized form, without spaces or argument names, since
    // indexOfMethod compares it as text.
    if (!parent || parent->metaObject()->indexOfMethod(signature) < 0)
        return false;
    QQmlListReference content(parent, "contentChildren");
    if (!content.isValid() || !content.canCount() || !content.canAt())
        return false;
    // Entries are appended to what the list already holds, so a caller that reads the content
    // twice must clear the list in between.
    for (int index = 0; index < content.count(); ++index)
        entries->append(content.at(index));
    return true;
}

} // namespace

int ObjectPlaces::additionReverseIndex(const Match *match, int reverseSiblingIndex)
{
    const QQmlJS::SimpleReaderNode *node = match ? match->rightNode.data() : nullptr;
    // Without a new node or a parent match there are no siblings to look through, and an index of
    // zero already means the end, so the index goes back as it came.
    if (!node || !match->superMatch || reverseSiblingIndex <= 0)
        return reverseSiblingIndex;
    AddedObjectCompiler *added = AddedObjectCompiler::current();
    const int after = added
            ? added->addedSiblingsAfter(match, reverseSiblingIndex)
            : AddedObjectCompiler::countAddedSiblingsAfter(match, reverseSiblingIndex);
    // If three siblings follow the object in the text and two of them are added by this same
    // reload, only one is live, so 3 becomes 1. The result never falls below zero.
    return qMax(0, reverseSiblingIndex - after);
}

void ObjectPlaces::requireNextSiblingHeld(QObject *liveRoot, QObject *parent, const Match *match)
{
    const QQmlJS::SimpleReaderNode *node = match->rightNode.data();
    const Match *super = match->superMatch;
    if (!node || !super || node->isOnBinding || node->name() == QLatin1String("Component"))
        return;
    QQmlProperty property = node->boundProperty.isEmpty()
            ? Utils::getDefaultProperty(parent)
            : QQmlProperty(parent, node->boundProperty, qmlContext(parent));
    // An item's own objects, its child items among them.
    if (!property.isValid() && node->boundProperty.isEmpty() && qobject_cast<QQuickItem *>(parent))
        property = QQmlProperty(parent, QStringLiteral("data"));
    // The check matters for lists only: a single-valued property has no order among siblings, and
    // one that takes a component does not hold the written object itself.
    if (!property.isValid() || property.propertyTypeCategory() != QQmlProperty::List
        || ComponentChange::takesComponent(property))
        return;
    // The const_cast serves the lookup alone, as the list holds non-const pointers. A match that
    // is not in the list gives -1, and the loop then doesn't run.
    const int at = int(super->subMatches.indexOf(const_cast<Match *>(match)));
    for (int i = at + 1; at >= 0 && i < super->subMatches.size(); ++i) {
        const Match *next = super->subMatches.at(i);
        const QQmlJS::SimpleReaderNode *nextNode = next->rightNode.data();
        // Passes over siblings that say nothing about the live order: removed ones, ones new in
        // this reload, modifiers on a binding, and objects of another property. The first one left
        // decides, and the function returns after it.
        if (!nextNode || !next->leftNode || nextNode->isOnBinding
            || nextNode->boundProperty != node->boundProperty)
            continue;
        const QQmlListReference list = property.read().value<QQmlListReference>();
        if (!list.isValid())
            return;
        // An item's objects hold its child items; other lists are looked through (a file of
        // many siblings gets many added at once, and mostly in an item).
        const bool itemsObjects = RuntimeLookUp::nativeCast<QQuickItem>(list.object())
                && (property.name() == QLatin1String("data")
                    || property.name() == QLatin1String("children"));
        const auto holds = [&](QObject *sibling) {
            // A series cannot be read as a list; it tells what it draws.
            if (ChartEntries::instance().holds(list.object(), sibling, *match))
                return true;
            // For an item in an item's list, comparing the parent item answers at once; the walk
            // through the whole list is left for siblings that this does not settle.
            const auto *item
                    = itemsObjects ? RuntimeLookUp::nativeCast<QQuickItem>(sibling) : nullptr;
            if (item && item->parentItem() == list.object())
                return true;
            for (int j = 0, count = list.count(); j < count; ++j) {
                if (list.at(j) == sibling)
                    return true;
            }
            return false;
        };
        // A sibling without ids can't be found in the running tree, so it gives an empty set and
        // nothing is thrown.
        const QStringList nextIds = next->ids(next->rightNode.data());
        const QSet<QObject *> siblings = nextIds.isEmpty()
                ? QSet<QObject *>()
                : RuntimeLookUp::findChildrenWithName(liveRoot, nextIds,
                                                      next->model->documentDirectory);
        for (QObject *sibling : siblings) {
            // Only the sibling of this holder, not those of other instances of its type.
            if (!sibling || (sibling->parent() != parent && sibling->parent() != list.object()))
                continue;
            if (!holds(sibling))
                throw hot_reload_exception(
                        QStringLiteral("%1 added before %2 in %3, which moved that %2 away from "
                                       "its objects, so the added one cannot stand where a fresh "
                                       "start puts it; reloading in full")
                                .arg(node->name(), nextNode->name(), QmlTypeNames::of(parent)));
        }
        return;
    }
}

bool ObjectPlaces::givesObjectTo(const QQmlJS::SimpleReaderNode *parent,
                                 const QString &boundProperty)
{
    if (!parent)
        return false;
    // Both names are empty for a child of the default property, so the one comparison covers named
    // and default properties alike.
    for (const QQmlJS::SimpleReaderNode::Ptr &child : parent->children()) {
        if (!child->isOnBinding && child->boundProperty == boundProperty)
            return true;
    }
    return false;
}

QQuickItem *ObjectPlaces::childItemsHolder(const QQmlProperty &property)
{
    if (property.propertyTypeCategory() != QQmlProperty::List)
        return nullptr;
    // The list is opened again by name because a QQmlProperty gives no direct access to it.
    QQmlListReference list(property.object(), property.name().toUtf8().constData(),
                           qmlEngine(property.object()));
    if (!list.isValid())
        return nullptr;
    return QuickPrivateMembers::childItemsHolder(list);
}

bool ObjectPlaces::holdsSiblingsOnly(QQuickItem *container, QQuickItem *item, QObject *parent,
                                     const QQmlJS::SimpleReaderNode *node)
{
    const QQmlJS::SimpleReaderNode *parentNode = node ? node->parentNode() : nullptr;
    if (!container || container == parent || !parentNode
        || !Utils::getDefaultProperty(parent).isValid())
        return false;
    // Live children are matched to the text by auto id. Only objects of the default property are
    // collected, so a child that belongs to another property, or that the text does not have,
    // makes the answer false.
    QSet<QString> siblings;
    for (const QQmlJS::SimpleReaderNode::Ptr &sibling : parentNode->children()) {
        if (!sibling->isOnBinding && sibling->boundProperty.isEmpty())
            siblings.insert(sibling->elementAutoId().toString());
    }
    static const QByteArray autoIdName = AutoIds::ELEMENT.toLatin1();
    for (QQuickItem *child : container->childItems()) {
        if (child != item && !siblings.contains(child->property(autoIdName.constData()).toString()))
            return false;
    }
    return true;
}

QQuickItem *ObjectPlaces::siblingContainer(QQuickItem *item, QObject *parent,
                                           const QQmlJS::SimpleReaderNode *node)
{
    QQuickItem *container = item->parentItem();
    return holdsSiblingsOnly(container, item, parent, node) ? container : nullptr;
}

bool ObjectPlaces::insertIntoContainer(QObject *parent, const QQmlProperty &property,
                                       QQuickItem *item, const QQmlJS::SimpleReaderNode *node)
{
    // An item that positioners pass over (a Repeater) is no content item: its container gives
    // it to its content item, and takes the items it makes.
    QList<QObject *> entries;
    if (property.object() != parent || LayoutsPrivate::isTransparentForPositioner(item)
        || !containerContent(parent, "insertItem(int,QQuickItem*)", &entries))
        return false;
    // The index is taken from the content as it is before the insertion, which is why the entries
    // were read first.
    const int index = CreationOrder::indexBefore(entries, node);
    if (!QMetaObject::invokeMethod(parent, "insertItem", Q_ARG(int, index),
                                   Q_ARG(QQuickItem *, item)))
        return false;
    // A successful invokeMethod only says that the call was made. The content is read again to see
    // whether the container really took the item; if not, the result is false and the caller can
    // place it another way.
    entries.clear();
    containerContent(parent, "insertItem(int,QQuickItem*)", &entries);
    return entries.contains(item);
}

bool ObjectPlaces::moveInContainer(QObject *parent, QQuickItem *item,
                                   const QQmlJS::SimpleReaderNode *node)
{
    QList<QObject *> entries;
    if (!containerContent(parent, "moveItem(int,int)", &entries))
        return false;
    const int from = int(entries.indexOf(item));
    if (from < 0)
        return false;
    // The item is taken out before the search so that it is not counted as its own neighbour. With
    // pages A, B, C and C now written first, the rest is A, B, the target is 0 and the call is
    // moveItem(2, 0). When the target equals the old index, no call is made and the result is
    // still true.
    entries.removeAt(from);
    const int to = CreationOrder::indexBefore(entries, node);
    return to == from
            || QMetaObject::invokeMethod(parent, "moveItem", Q_ARG(int, from), Q_ARG(int, to));
}

void ObjectPlaces::placeInHolderItem(QQuickItem *item, const QQmlJS::SimpleReaderNode *node)
{
    // The signal is sent by hand, and only when placeItem returns true, so that bindings on the
    // parent's children are evaluated again after the order changed.
    if (CreationOrder::placeItem(item, node))
        emit item->parentItem()->childrenChanged();
}

QQuickItem *ObjectPlaces::windowContentItem(QQuickWindow *window)
{
    // Reading through the meta-object finds a contentItem property that a derived window type
    // declares itself. QQuickWindow::contentItem() is not virtual and would give the base window's
    // item even then.
    if (auto *item = window->property("contentItem").value<QQuickItem *>())
        return item;
    return window->contentItem();
}

QString ObjectPlaces::listOrderFixed(const QQmlProperty &property)
{
    return QStringLiteral("Object placed before the objects of list property %1, whose order "
                          "cannot be changed.")
            .arg(property.name());
}
