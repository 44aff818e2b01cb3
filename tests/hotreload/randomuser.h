#ifndef RANDOMUSER_H
#define RANDOMUSER_H

class QObject;
class QQuickItem;
class QQuickWindow;

// What the user of a random project does with the mouse in its window, to the items whose
// object names say so: clicks the check boxes named ticked<n> on, clicks the items named
// clicked<n>, drags the tumblers, path views and swipe views named turned<kind><row> until the
// row is current, chooses entry <row> of the combo boxes named combo<row>, and types into the
// fields named typed<n> that stand in views. Done again, it
// changes nothing: what the user did stays done. Returns once what the input moved stands still.
void actWithMouse(QObject *root);

// The user drags the control a row at a time towards the row: up (a tumbler) or left (a path
// view, a swipe view) brings the next row in. A drag that ends still does not flick: the control
// snaps to the row nearest. Where dragging cannot reach it the row is chosen as a user would by
// the keyboard, by the current index.
void turn(QQuickWindow *window, QQuickItem *control, int row);

#endif // RANDOMUSER_H
