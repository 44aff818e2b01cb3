#ifndef LAYOUTSPRIVATE_H
#define LAYOUTSPRIVATE_H

//
// What Qt Quick 5.15 keeps private of the items that place other items: a positioner's state,
// an item's polish by its window, the changes a view's model tells of and the job a running
// animation plays. For the helpers that lay out children and views again after a save, and
// start running animations again. layoutsprivate.cpp, the one source file that names these
// members, checks their types when it is built.
//

#include <QtCore/QMetaObject>
#include <QtCore/Qt>

#include <functional>

class QObject;
class QQmlInstanceModel;
class QQuickAbstractAnimation;
class QQuickBasePositioner;
class QQuickItem;
class QQuickWindow;

namespace LayoutsPrivate {

// Whether the item completed its making.
bool isComplete(QQuickItem *item);

// Makes the positioner look at its children's anchors again and position them at once.
void positionAgain(QQuickBasePositioner *positioner);
// Whether the positioner found, when it last positioned its children, one anchored along the
// way it places them.
bool hasAnchorConflict(QQuickBasePositioner *positioner);
// The axes along which the positioner places its children.
Qt::Orientations positionedAxes(QQuickBasePositioner *positioner);
// Whether positioners pass the item by (as one not visible, or one that asks to).
bool isTransparentForPositioner(QQuickItem *item);

// Polishes the items of the window that asked for it, as the window does before a frame.
void polishItems(QQuickWindow *window);

// Calls back each time the model tells of rows inserted, unless it tells of a reset; until the
// context goes or the connection is broken.
QMetaObject::Connection onRowsInserted(QQmlInstanceModel *model, QObject *context,
                                       const std::function<void()> &inserted);

// The time the animation's job has played, in ms; 0 when it has none.
int playedTime(QQuickAbstractAnimation *animation);

} // namespace LayoutsPrivate

#endif // LAYOUTSPRIVATE_H
