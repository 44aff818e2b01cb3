#include "kept/viewplaces.h"

#include "engine/quickprivatemembers.h"
#include "engine/viewsprivate.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QVector>
#include <QtQuick/QQuickItem>

// Qt 5.15: the views' element classes.
#include <private/qquickitemview_p.h>
#include <private/qquickpathview_p.h>
#include <private/qquicktableview_p.h>

#include <algorithm>

using QuickPrivateMembers::ViewPart;

namespace {

// Whether the flickable stands past its end or before its start. The extents count from the
// other side: the start is at -minExtent, the end at -maxExtent, or at the start when the
// content is shorter than the view. A position within half a pixel is in (a flick ends at a
// whole pixel).
bool outsideBounds(QQuickFlickable *flickable)
{
    const auto outside = [](qreal position, qreal minExtent, qreal maxExtent) {
        const qreal start = -minExtent;
        const qreal end = qMax(start, -maxExtent);
        return position < start - 0.5 || position > end + 0.5;
    };
    const QuickPrivateMembers::Extents extents = QuickPrivateMembers::extents(flickable);
    return outside(flickable->contentX(), extents.minX, extents.maxX)
            || outside(flickable->contentY(), extents.minY, extents.maxY);
}

} // namespace

bool ViewPlaces::isView(QObject *object)
{
    return RuntimeLookUp::nativeCast<QQuickItemView>(object)
            || RuntimeLookUp::nativeCast<QQuickPathView>(object)
            || RuntimeLookUp::nativeCast<QQuickTableView>(object);
}

ViewPlaces::HighlightPlace ViewPlaces::highlightPlace(QObject *holder)
{
    HighlightPlace place;
    auto *view = qobject_cast<QQuickItemView *>(holder);
    QQuickItem *highlight
            = view ? QuickPrivateMembers::partItem(view, ViewPart::Highlight) : nullptr;
    if (!highlight)
        return place;
    const QList<QQuickItem *> items = view->contentItem()->childItems();
    for (QQuickItem *item : items)
        place.items << item;
    place.highlightAt = items.indexOf(highlight);
    return place;
}

void ViewPlaces::renewHighlight(QObject *holder, const HighlightPlace &old)
{
    auto *view = qobject_cast<QQuickItemView *>(holder);
    if (!view)
        return;
    view->forceLayout();
    QuickPrivateMembers::createHighlight(view);
    // A grid's highlight takes the current item's size when the grid updates it, and stands at
    // once where it would move to.
    if (view->inherits("QQuickGridView")) {
        QuickPrivateMembers::updateHighlight(view);
        QuickPrivateMembers::resetHighlightPosition(view);
    }
    QQuickItem *highlight = QuickPrivateMembers::partItem(view, ViewPart::Highlight);
    const int oldPlace = old.highlightAt;
    if (!highlight || oldPlace < 0)
        return;
    const QList<QQuickItem *> items = view->contentItem()->childItems();
    // The old items that stood before the old highlight and are gone, and the new items.
    int before = 0;
    for (int i = 0; i < oldPlace; ++i)
        before += old.items.at(i) && items.contains(old.items.at(i)) ? 0 : 1;
    QList<QQuickItem *> made;
    for (QQuickItem *item : items) {
        if (item != highlight && !old.items.contains(item))
            made << item;
    }
    const bool wasLast = oldPlace == old.items.size() - 1;
    if (wasLast || before >= made.size())
        return;
    if (before == 0)
        highlight->stackBefore(made.first());
    else
        highlight->stackAfter(made.at(before - 1));
}

ViewPlaces::ViewPlaces(QObject *below)
{
    QList<QQuickItem *> views;
    RuntimeLookUp::iterateViews(below, [&views](QObject *object) {
        if (isView(object))
            views.append(static_cast<QQuickItem *>(object));
    });
    for (QQuickItem *view : qAsConst(views)) {
        Place place;
        place.view = view;
        // The view whose delegate or model is written, or that takes a new delegate from it,
        // makes its highlight anew; the other views keep theirs.
        place.written = view == below;
        place.delegate = view->property("delegate").value<QObject *>();
        place.highlight = highlightPlace(view);
        if (auto *flickable = qobject_cast<QQuickFlickable *>(view)) {
            place.contentX = flickable->contentX();
            place.contentY = flickable->contentY();
        }
        if (auto *path = qobject_cast<QQuickPathView *>(view))
            place.offset = path->offset();
        if (auto *itemView = qobject_cast<QQuickItemView *>(view)) {
            for (const QuickPrivateMembers::ViewRow &row :
                 QuickPrivateMembers::visibleRows(itemView)) {
                if (row.index < 0)
                    continue;
                place.firstRow = place.firstRow < 0 ? row.index : qMin(place.firstRow, row.index);
                place.rowsAt.insert(row.index, row.position);
                place.lastRow = qMax(place.lastRow, row.index);
            }
            // One at rest outside its bounds was left there (one still moving goes back within
            // them as it stops).
            place.outside
                    = !itemView->isMoving() && !itemView->isFlicking() && outsideBounds(itemView);
        }
        place.currentIndex = view->property("currentIndex").toInt();
        const auto *current = view->property("currentItem").value<QQuickItem *>();
        place.currentFocused = current && current->hasFocus();
        place.count = view->property("count").toInt();
        m_places << place;
    }
    // A view before the views of its rows: the innermost list or grid a view stands in is the
    // last one to claim it.
    for (int outer = 0; outer < m_places.size(); ++outer)
        placeInRows(outer);
}

QList<QQuickItem *> ViewPlaces::viewsAt(QQuickItem *item)
{
    QList<QQuickItem *> views;
    if (isView(item))
        views << item;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        views << viewsAt(child);
    return views;
}

void ViewPlaces::placeInRows(int outer)
{
    auto *view = qobject_cast<QQuickItemView *>(m_places.at(outer).view);
    if (!view)
        return;
    for (const QuickPrivateMembers::ViewRow &row : QuickPrivateMembers::visibleRows(view)) {
        if (row.index < 0 || !row.item)
            continue;
        const QList<QQuickItem *> inner = viewsAt(row.item);
        for (int ordinal = 0; ordinal < inner.size(); ++ordinal) {
            const auto place = std::find_if(m_places.begin(), m_places.end(),
                                            [&inner, ordinal](const Place &each) {
                                                return each.view == inner.at(ordinal);
                                            });
            if (place == m_places.end())
                continue;
            place->within = outer;
            place->row = row.index;
            place->identity = RuntimeLookUp::identities(inner.at(ordinal)).value(0);
            place->ordinal = ordinal;
        }
    }
}

// The view that stands in the row of the list or grid where the place's view stood: the one of
// the same identity, or without one, at the same place among the views of the row.
QQuickItem *ViewPlaces::viewInRow(QQuickItem *outer, const Place &place)
{
    auto *view = qobject_cast<QQuickItemView *>(outer);
    QQuickItem *row = view ? view->itemAtIndex(place.row) : nullptr;
    if (!row)
        return nullptr;
    const QList<QQuickItem *> inner = viewsAt(row);
    if (place.identity.isEmpty())
        return inner.value(place.ordinal);
    const auto found = std::find_if(inner.cbegin(), inner.cend(), [&place](QQuickItem *each) {
        return RuntimeLookUp::hasIdentity(each, place.identity);
    });
    return found == inner.cend() ? nullptr : *found;
}

void ViewPlaces::restore() const
{
    // Where each view stands now: the view itself, or for one that its row took with it when
    // the list made its rows anew, the view made in its place.
    QVector<QQuickItem *> views;
    views.reserve(m_places.size());
    for (const Place &place : m_places) {
        QQuickItem *view = place.view;
        if (place.within >= 0 && place.within < views.size()
            && (!view || RuntimeLookUp::isReleased(view)))
            view = viewInRow(views.at(place.within), place);
        views << view;
        if (!view)
            continue;
        if (view == place.view) {
            restore(place);
            continue;
        }
        // A view made anew with its row has its own delegate and highlight from the start.
        Place renewed = place;
        renewed.view = view;
        renewed.written = false;
        renewed.delegate = view->property("delegate").value<QObject *>();
        restore(renewed);
    }
}

void ViewPlaces::restore(const Place &place)
{
    restorePosition(place);
    if (place.written || place.view->property("delegate").value<QObject *>() != place.delegate)
        renewHighlight(place.view, place.highlight);
    if (place.outside)
        keepOutside(place);
}

// A view that stood outside its bounds goes back there once more after the layout that its new
// items ask for, which would pull it back within them at its next frame: a fresh start that the
// user left there lays nothing out anew.
void ViewPlaces::keepOutside(const Place &place)
{
    auto *view = qobject_cast<QQuickItemView *>(place.view);
    if (!view)
        return;
    view->forceLayout();
    view->setContentX(place.contentX);
    view->setContentY(place.contentY);
}

void ViewPlaces::restorePosition(const Place &place)
{
    if (auto *path = qobject_cast<QQuickPathView *>(place.view)) {
        // The offset moves the current index with it where the view keeps its highlight range;
        // a move the new rows started is over.
        ViewsPrivate::stopMoves(path);
        if (place.count > 0 && place.currentIndex >= 0 && place.currentIndex < path->count()
            && path->currentIndex() != place.currentIndex) {
            path->setCurrentIndex(place.currentIndex);
            ViewsPrivate::stopMoves(path);
        }
        if (!qFuzzyCompare(path->offset() + 1, place.offset + 1))
            path->setOffset(place.offset);
        // A path view gives the focus to the item it makes current at once, not to one it
        // turns to: its current item has the focus it had, as at a fresh start that the user
        // turned the same.
        QQuickItem *current = path->currentItem();
        if (place.count > 0 && current && current->hasFocus() != place.currentFocused)
            current->setFocus(place.currentFocused);
        return;
    }
    if (auto *view = qobject_cast<QQuickItemView *>(place.view)) {
        // The new rows are laid out from the start first, as the view would at its next frame.
        view->forceLayout();
        // A view that had no rows had none current: it makes its first row current, as when it
        // is given its first rows.
        if (place.count > 0 && place.currentIndex < view->count()
            && view->currentIndex() != place.currentIndex) {
            view->setCurrentIndex(place.currentIndex);
            view->forceLayout();
        }
        // The current item has the focus in the view, as when the view made it current.
        if (QQuickItem *current = view->currentItem())
            current->setFocus(true);
    } else if (auto *table = qobject_cast<QQuickTableView *>(place.view)) {
        table->forceLayout();
    }
    auto *flickable = qobject_cast<QQuickFlickable *>(place.view);
    if (!flickable)
        return;
    flickable->setContentX(place.contentX);
    flickable->setContentY(place.contentY);
    if (auto *view = qobject_cast<QQuickItemView *>(place.view)) {
        view->forceLayout();
        keepRowPositions(view, place);
        keepRows(view, place);
    } else if (auto *table = qobject_cast<QQuickTableView *>(place.view)) {
        // The cells are loaded at the place, as in a table that starts there, not brought in
        // one by one from its start.
        // Those it let go are not kept for reuse: a fresh table has none.
        const bool reuse = table->reuseItems();
        table->setReuseItems(false);
        ViewsPrivate::rebuildAtViewport(table);
        table->setReuseItems(reuse);
    }
}

// A list whose rows differ in size (section labels among them) does not know where the rows
// it makes at a place stand, and guesses from the rows it holds: the rows stand where the rows
// of the same index stood, which a fresh start given the same input finds the same way.
void ViewPlaces::keepRowPositions(QQuickItemView *view, const Place &place)
{
    if (!view->inherits("QQuickListView"))
        return;
    const QVector<QuickPrivateMembers::ViewRow> rows = QuickPrivateMembers::visibleRows(view);
    const auto held = std::find_if(rows.cbegin(), rows.cend(),
                                   [&place](const QuickPrivateMembers::ViewRow &row) {
                                       return place.rowsAt.contains(row.index);
                                   });
    if (held == rows.cend())
        return;
    const qreal by = place.rowsAt.value(held->index) - held->position;
    if (qAbs(by) < 0.5)
        return;
    QuickPrivateMembers::moveRows(view, by);
    view->setContentX(place.contentX);
    view->setContentY(place.contentY);
    view->forceLayout();
}

// The view made its new rows from its start to the place: those it had not made before, out of
// sight, go again, so that it holds the rows it held (a view moved to a row at once holds none
// above it).
void ViewPlaces::keepRows(QQuickItemView *view, const Place &place)
{
    if (place.firstRow < 0)
        return;
    ViewsPrivate::releaseHiddenRowsOutside(view, place.firstRow, place.lastRow);
}
