/*
 * Calls and reads protected and private members of Qt Quick 5.15 items, flickables, views and
 * lists, and offers them as free functions over the public classes. The access structs only make
 * member names reachable: no object of them is made, and their member pointers are applied to the
 * caller's own object. Functions for a view first step to its private object through itemView() or
 * pathView(), then act on its fields or virtual functions. Nothing is kept here between calls, and
 * arguments are used without a null check. Returned items, models and components are borrowed, not
 * handed over.
 */
#include "engine/quickprivatemembers.h"

#include <QtQml/QQmlListReference>

#include <type_traits>

// Qt 5.15 private Qt Quick API.
#include <private/qqmllist_p.h>
#include <private/qquickflickable_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickitemview_p_p.h>
#include <private/qquicklistview_p.h>
#include <private/qquickpathview_p.h>
#include <private/qquickpathview_p_p.h>
#include <private/qquickpixmapcache_p.h>

namespace QuickPrivateMembers {

namespace {

// A member named through a class derived from its own is reachable when it is protected; its
// pointer is then the base class's own member pointer.
struct ItemAccess : QQuickItem
{
    using QQuickItem::updatePolish;
};

// These are virtual functions, and a call through a member pointer still dispatches on the real
// object, so a list or grid view answers with its own extents.
struct FlickableAccess : QQuickFlickable
{
    using QQuickFlickable::maxXExtent;
    using QQuickFlickable::maxYExtent;
    using QQuickFlickable::minXExtent;
    using QQuickFlickable::minYExtent;
};

// The private classes of the list and the grid implement these virtual functions, so one pointer
// serves both kinds of view.
struct ItemViewAccess : QQuickItemViewPrivate
{
    using QQuickItemViewPrivate::adjustFirstItem;
    using QQuickItemViewPrivate::createHighlight;
    using QQuickItemViewPrivate::layoutVisibleItems;
    using QQuickItemViewPrivate::resetHighlightPosition;
    using QQuickItemViewPrivate::updateHighlight;
};

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(&ItemAccess::updatePolish), void (QQuickItem::*)()>::value,
              "QQuickItem::updatePolish changed");
static_assert(std::is_same<decltype(&FlickableAccess::minXExtent),
                           qreal (QQuickFlickable::*)() const>::value,
              "QQuickFlickable::minXExtent changed");
static_assert(std::is_same<decltype(&FlickableAccess::maxXExtent),
                           qreal (QQuickFlickable::*)() const>::value,
              "QQuickFlickable::maxXExtent changed");
static_assert(std::is_same<decltype(&FlickableAccess::minYExtent),
                           qreal (QQuickFlickable::*)() const>::value,
              "QQuickFlickable::minYExtent changed");
static_assert(std::is_same<decltype(&FlickableAccess::maxYExtent),
                           qreal (QQuickFlickable::*)() const>::value,
              "QQuickFlickable::maxYExtent changed");
static_assert(std::is_same<decltype(&ItemViewAccess::createHighlight),
                           void (QQuickItemViewPrivate::*)(bool)>::value,
              "QQuickItemViewPrivate::createHighlight changed");
static_assert(std::is_same<decltype(&ItemViewAccess::updateHighlight),
                           void (QQuickItemViewPrivate::*)()>::value,
              "QQuickItemViewPrivate::updateHighlight changed");
static_assert(std::is_same<decltype(&ItemViewAccess::resetHighlightPosition),
                           void (QQuickItemViewPrivate::*)()>::value,
              "QQuickItemViewPrivate::resetHighlightPosition changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::visibleItems),
                           QList<FxViewItem *> QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::visibleItems changed");
// FxViewItem inherits both members, which is why the pointers belong to QQuickItemViewFxItem. The
// item being a QPointer matters to rowOf() and partItem(): its data() turns null once the item is
// deleted.
static_assert(std::is_same<decltype(&FxViewItem::index), int QQuickItemViewFxItem::*>::value
                      && std::is_same<decltype(&FxViewItem::item),
                                      QPointer<QQuickItem> QQuickItemViewFxItem::*>::value,
              "QQuickItemViewFxItem's row and item changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::model),
                           QPointer<QQmlInstanceModel> QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::model changed");
// Written without an address, since a pointer to member cannot be formed for a bit-field; this
// form compares the declared type alone.
static_assert(std::is_same<decltype(QQuickItemViewPrivate::inLayout), bool>::value,
              "QQuickItemViewPrivate::inLayout changed");
static_assert(std::is_same<decltype(QQuickItemViewPrivate::moveReason),
                           QQuickItemViewPrivate::MovementReason>::value,
              "QQuickItemViewPrivate::moveReason changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::headerComponent),
                           QQmlComponent * QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::headerComponent changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::footerComponent),
                           QQmlComponent * QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::footerComponent changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::highlightComponent),
                           QQmlComponent * QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::highlightComponent changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::header),
                           FxViewItem * QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::header changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::footer),
                           FxViewItem * QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::footer changed");
static_assert(std::is_same<decltype(&QQuickItemViewPrivate::highlight),
                           FxViewItem * QQuickItemViewPrivate::*>::value,
              "QQuickItemViewPrivate::highlight changed");
static_assert(std::is_same<decltype(&QQuickPathViewPrivate::highlightComponent),
                           QQmlComponent * QQuickPathViewPrivate::*>::value,
              "QQuickPathViewPrivate::highlightComponent changed");
static_assert(std::is_same<decltype(&QQuickPathViewPrivate::highlightItem),
                           QQuickItem * QQuickPathViewPrivate::*>::value,
              "QQuickPathViewPrivate::highlightItem changed");
static_assert(std::is_same<decltype(&QQmlListReferencePrivate::property),
                           QQmlListProperty<QObject> QQmlListReferencePrivate::*>::value,
              "QQmlListReferencePrivate::property changed");
static_assert(std::is_same<decltype(&QQuickItemPrivate::data_at),
                           QQmlListProperty<QObject>::AtFunction>::value,
              "QQuickItemPrivate::data_at changed");
static_assert(std::is_same<decltype(&QQuickItemPrivate::data_append),
                           QQmlListProperty<QObject>::AppendFunction>::value,
              "QQuickItemPrivate::data_append changed");
// childItemsHolder() casts this function to the append type of an object list, and a
// reinterpret_cast would accept a changed signature silently; this check stops the build instead.
static_assert(std::is_same<decltype(&QQuickItemPrivate::children_append),
                           QQmlListProperty<QQuickItem>::AppendFunction>::value,
              "QQuickItemPrivate::children_append changed");

QQuickItemViewPrivate *itemView(QQuickItemView *view)
{
    return QQuickItemViewPrivate::get(view);
}

// An object has a single private object, and a path view's is a QQuickPathViewPrivate, which makes
// the unchecked downcast valid. It would not be for another kind of item.
QQuickPathViewPrivate *pathView(QQuickPathView *view)
{
    return static_cast<QQuickPathViewPrivate *>(QQuickItemPrivate::get(view));
}

} // namespace

void purgePixmapCache()
{
    QQuickPixmap::purgeCache();
}

// This bypasses the window's polish queue: an item already scheduled there stays scheduled and is
// polished again before the next frame.
void updatePolish(QQuickItem *item)
{
    (item->*&ItemAccess::updatePolish)();
}

// For a plain Flickable 400 high with content 1000 high and a top margin of 10, minY is 10 and
// maxY is 400 - 1000 = -600, so contentY runs from -10 to 600.
Extents extents(QQuickFlickable *flickable)
{
    Extents bounds;
    bounds.minX = (flickable->*&FlickableAccess::minXExtent)();
    bounds.maxX = (flickable->*&FlickableAccess::maxXExtent)();
    bounds.minY = (flickable->*&FlickableAccess::minYExtent)();
    bounds.maxY = (flickable->*&FlickableAccess::maxYExtent)();
    return bounds;
}

// The argument says whether the view is being destroyed: false asks for a new highlight item, not
// just the release of the old one.
void createHighlight(QQuickItemView *view)
{
    (itemView(view)->*&ItemViewAccess::createHighlight)(false);
}

void updateHighlight(QQuickItemView *view)
{
    (itemView(view)->*&ItemViewAccess::updateHighlight)();
}

// Works on the highlight the view has at that moment, so it belongs after createHighlight();
// called before, it would place the item about to be replaced.
void resetHighlightPosition(QQuickItemView *view)
{
    (itemView(view)->*&ItemViewAccess::resetHighlightPosition)();
}

// Only the first held row is shifted by the distance; the layout then places the rest after it. In
// a list without spacing, a first row 50 high at 200 moved by -30 lands at 170, and the next row
// at 220.
void moveRows(QQuickItemView *view, qreal by)
{
    QQuickItemViewPrivate *d = itemView(view);
    (d->*&ItemViewAccess::adjustFirstItem)(by, 0, 0);
    (d->*&ItemViewAccess::layoutVisibleItems)(0);
    // Last, because the content size is worked out from the positions the rows have just been
    // given.
    d->updateViewport();
}

namespace {
// The cast to the list's attached class is made only for a list view; for other views the label
// stays null.
ViewRow rowOf(QQuickItemView *view, const FxViewItem *row)
{
    // A list's rows are given the attached object of a list (whose class Qt Quick does not
    // export: known by the view's).
    const auto *attached = view->inherits("QQuickListView")
            ? static_cast<QQuickListViewAttached *>(row->attached)
            : nullptr;
    // The braces fill ViewRow by position, so this order must match the order of its fields.
    return {row->index, row->item.data(), row->position(),
            attached ? attached->m_sectionItem.data() : nullptr};
}
} // namespace

// The result is a snapshot: its item and label pointers hold only until the view releases or
// deletes those rows.
QVector<ViewRow> visibleRows(QQuickItemView *view)
{
    QVector<ViewRow> rows;
    // qAsConst keeps the loop from detaching, and so copying, the view's own list.
    for (const FxViewItem *row : qAsConst(itemView(view)->visibleItems))
        rows.append(rowOf(view, row));
    return rows;
}

QQmlInstanceModel *instanceModel(QQuickItemView *view)
{
    return itemView(view)->model.data();
}

// Goes through the public setter, so the view's usual bookkeeping for a new current row still
// happens; only the state around the call differs.
void setCurrentIndexAsLayout(QQuickItemView *view, int row)
{
    QQuickItemViewPrivate *d = itemView(view);
    // Restored rather than cleared afterwards, so a call made while the view is already laying out
    // does not end that state early.
    const bool inLayout = d->inLayout;
    d->inLayout = true;
    view->setCurrentIndex(row);
    d->inLayout = inLayout;
    // Must follow the setter, which records its own reason for the move; left in place, that
    // reason would let a later layout scroll to the row.
    d->moveReason = QQuickItemViewPrivate::Other;
}

// Returns a reference to the view's own field, so the getter and the setter share one mapping from
// part to member.
static QQmlComponent *&partComponentField(QQuickItemView *view, ViewPart part)
{
    QQuickItemViewPrivate *d = itemView(view);
    switch (part) {
    case ViewPart::Header:
        return d->headerComponent;
    case ViewPart::Footer:
        return d->footerComponent;
    case ViewPart::Highlight:
        // Leaves the switch for the return below, which gives the function a result on every path
        // without a default case.
        break;
    }
    return d->highlightComponent;
}

QQmlComponent *partComponent(QQuickItemView *view, ViewPart part)
{
    return partComponentField(view, part);
}

// A bare pointer write: no change signal is sent and no item is made or dropped. The view's field
// does not keep the component alive, so it must outlive its use there.
void setPartComponent(QQuickItemView *view, ViewPart part, QQmlComponent *component)
{
    partComponentField(view, part) = component;
}

QQuickItem *partItem(QQuickItemView *view, ViewPart part)
{
    QQuickItemViewPrivate *d = itemView(view);
    const FxViewItem *item = part == ViewPart::Header
            ? d->header
            : (part == ViewPart::Footer ? d->footer : d->highlight);
    // Null in two cases: the view has no entry for the part, or the entry's item has been deleted.
    return item ? item->item.data() : nullptr;
}

QQmlComponent *highlightComponent(QQuickPathView *view)
{
    return pathView(view)->highlightComponent;
}

// As with setPartComponent(), only the field changes; the present highlight item stays.
void setHighlightComponent(QQuickPathView *view, QQmlComponent *component)
{
    pathView(view)->highlightComponent = component;
}

QQuickItem *highlightItem(QQuickPathView *view)
{
    return pathView(view)->highlightItem;
}

// The list must be a valid reference, as an empty one has no private data to read.
bool readsItemDataKeepsOwnRecord(QQmlListReference &list)
{
    const QQmlListProperty<QObject> &held = QQmlListReferencePrivate::get(&list)->property;
    // Lists are told apart by the addresses of their functions. An Item's data matches both and
    // gives false; a Shape's data reads through data_at but appends through its own function and
    // gives true.
    return held.at == &QQuickItemPrivate::data_at && held.append != &QQuickItemPrivate::data_append;
}

QQuickItem *childItemsHolder(QQmlListReference &list)
{
    const QQmlListProperty<QObject> &held = QQmlListReferencePrivate::get(&list)->property;
    // An item's children list holds items: a list reference reads it as a list of objects.
    const auto childrenAppend = reinterpret_cast<QQmlListProperty<QObject>::AppendFunction>(
            &QQuickItemPrivate::children_append);
    // The append function decides, since it settles where a new object goes; a Shape's data list
    // therefore yields null here.
    if (held.append != &QQuickItemPrivate::data_append && held.append != childrenAppend)
        return nullptr;
    // The list's object is the item that owns it, even when the list was reached through an alias
    // on another object.
    return qobject_cast<QQuickItem *>(held.object);
}

} // namespace QuickPrivateMembers
