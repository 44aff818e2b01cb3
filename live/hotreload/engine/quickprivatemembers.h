#ifndef QUICKPRIVATEMEMBERS_H
#define QUICKPRIVATEMEMBERS_H

//
// Access to members that Qt Quick 5.15 keeps protected or in its private classes, for the
// helpers that keep what the user did across a save: they put views, layouts and lists back in
// ways Qt offers no API for. Pinned to Qt 5.15: quickprivatemembers.cpp, the one source file
// that names these members, checks their types when it is built.
//

#include <QtCore/QVector>
#include <QtCore/QtGlobal>

class QQmlComponent;
class QQmlInstanceModel;
class QQmlListReference;
class QQuickFlickable;
class QQuickItem;
class QQuickItemView;
class QQuickPathView;

namespace QuickPrivateMembers {

// Drops from Qt Quick's cache the pictures that no item shows: the next item that shows one
// reads its file again.
void purgePixmapCache();

// Polishes the item at once, as its window would before the next frame: a layout reads its
// children's size hints and arranges them.
void updatePolish(QQuickItem *item);

// The bounds a flickable's layout keeps its content position in, counted from the other side:
// the start stands at -minimum, the end at -maximum.
struct Extents
{
    qreal minX = 0;
    qreal maxX = 0;
    qreal minY = 0;
    qreal maxY = 0;
};
Extents extents(QQuickFlickable *flickable);

// The highlight of an item view: makes it anew from the view's highlight component, then (for
// the two after) gives it the current item's size and puts it at once where it would move to.
void createHighlight(QQuickItemView *view);
void updateHighlight(QQuickItemView *view);
void resetHighlightPosition(QQuickItemView *view);

// A row item that an item view holds: its row (-1 for one it lets go), its item (none while
// the view makes it), where the view put it along its flow (a list: where its section label
// starts, when it has one) and the section label a list shows above it.
struct ViewRow
{
    int index = -1;
    QQuickItem *item = nullptr;
    qreal position = 0;
    QQuickItem *label = nullptr;
};
// The row items the view holds now, in the order it keeps them (first the one it lays out
// first).
QVector<ViewRow> visibleRows(QQuickItemView *view);

// Moves the rows the view holds by the distance along its flow and lays them out from there, as
// the view does when it learns the true size of a row above them.
void moveRows(QQuickItemView *view, qreal by);
// The model the view makes its items from: a delegate model made from its model property, or
// the object model given to it.
QQmlInstanceModel *instanceModel(QQuickItemView *view);

// Makes the row current as the view's own layout would: the view does not move its content to
// show the row, and takes the change for none the user made.
void setCurrentIndexAsLayout(QQuickItemView *view, int row);

// The parts an item view makes from components of their own, and the item it shows from each
// (none while it has not made it). The component is written past the setter, which would let
// the item made from the one before go.
enum class ViewPart { Header, Footer, Highlight };
QQmlComponent *partComponent(QQuickItemView *view, ViewPart part);
void setPartComponent(QQuickItemView *view, ViewPart part, QQmlComponent *component);
QQuickItem *partItem(QQuickItemView *view, ViewPart part);
QQmlComponent *highlightComponent(QQuickPathView *view);
void setHighlightComponent(QQuickPathView *view, QQmlComponent *component);
QQuickItem *highlightItem(QQuickPathView *view);

// Whether the list is an item's data list as a type of its own gives it: it reads the item's
// data but records what it is given in a list of its own (a Shape its paths).
bool readsItemDataKeepsOwnRecord(QQmlListReference &list);

// The item that the list appends to as an item's data or children list does (also through an
// alias of another type's list): an object appended to it becomes that item's child. Null for
// any other list.
QQuickItem *childItemsHolder(QQmlListReference &list);

} // namespace QuickPrivateMembers

#endif // QUICKPRIVATEMEMBERS_H
