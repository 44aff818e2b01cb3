#ifndef CONTAINERPAGES_H
#define CONTAINERPAGES_H

class QObject;
class QQmlComponent;
class QQuickItem;

// The items a Repeater makes inside a Container of Qt Quick Controls (a SwipeView's pages, a
// TabBar's buttons): the Container takes each as its own. It lets an item go only while the
// item still has its QML context, and the Repeater's delegate model takes that context from the
// items it releases before they are deleted: the Container would go on holding them, deleted,
// and crash at its next polish. A Repeater given another delegate releases its items twice
// over (those of the old delegate, then those the delegate model made at once of the new one).
// So the items a Repeater lets go leave their Container first, and a new delegate makes the
// items anew once. GUI thread only.
namespace ContainerPages {

// The Container that holds the items the repeater makes; null when it is in none.
QObject *containerOf(QObject *repeater);

// Takes the repeater's items of count rows from first out of the Container that holds them.
void takeOut(QObject *repeater, int first, int count);

// Gives the repeater the delegate: the repeater's items leave their Container, and the
// repeater's delegate model makes them anew from the delegate. False, and nothing done, when no
// Container holds the repeater's items or its items come from a model given to it.
bool renewDelegate(QObject *repeater, QQmlComponent *delegate);

// The repeater among the item's siblings that made the item, and the item's row in it; null
// when none did.
QObject *repeaterOf(QQuickItem *item, int *row);

// The item at the index of a holder that tells its items by index (a Repeater, a Container, a
// StackLayout); null when it has none there.
QQuickItem *itemAt(QObject *holder, int index);

} // namespace ContainerPages

#endif // CONTAINERPAGES_H
