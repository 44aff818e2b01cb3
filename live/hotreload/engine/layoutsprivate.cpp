/*
 * Reads and drives the layout state that Qt Quick keeps in its private classes, so that callers
 * need only the public types. Most functions go from a public object to its private data and read
 * or call one member. Positioning children again, polishing a window's items and listening for
 * inserted rows are the ones that act, the first two within the call itself.
 */
#include "engine/layoutsprivate.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <type_traits>

// Qt 5.15 private Quick API: a positioner's state, the window's polishing of its
// items, a model's change sets and an animation's job.
#include <private/qabstractanimationjob_p.h>
#include <private/qqmlchangeset_p.h>
#include <private/qqmlobjectmodel_p.h>
#include <private/qquickanimation_p.h>
#include <private/qquickitem_p.h>
#include <private/qquickpositioners_p.h>
#include <private/qquickpositioners_p_p.h>
#include <private/qquickwindow_p.h>

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(QQuickItemPrivate::componentComplete), bool>::value,
              "QQuickItemPrivate::componentComplete changed");
static_assert(std::is_same<decltype(QQuickBasePositionerPrivate::anchorConflict), bool>::value,
              "QQuickBasePositionerPrivate::anchorConflict changed");
static_assert(std::is_same<decltype(QQuickBasePositionerPrivate::type),
                           QQuickBasePositioner::PositionerType>::value,
              "QQuickBasePositionerPrivate::type changed");

namespace LayoutsPrivate {

namespace {

QQuickBasePositionerPrivate *positionerData(QQuickBasePositioner *positioner)
{
    // The cast holds because a positioner's item data is created as QQuickBasePositionerPrivate,
    // which derives from QQuickItemPrivate.
    return static_cast<QQuickBasePositionerPrivate *>(QQuickItemPrivate::get(positioner));
}

} // namespace

bool isComplete(QQuickItem *item)
{
    // The flag is false only between classBegin() and componentComplete(), so an item made
    // directly in C++ counts as complete.
    return QQuickItemPrivate::get(item)->componentComplete;
}

void positionAgain(QQuickBasePositioner *positioner)
{
    QQuickBasePositionerPrivate *d = positionerData(positioner);
    // The order matters: the old finding is cleared first, so that it cannot outlive the anchors
    // that caused it, and the positioner is marked dirty before forceLayout(), which does nothing
    // for one that is not dirty.
    d->anchorConflict = false;
    d->setPositioningDirty();
    positioner->forceLayout();
}

bool hasAnchorConflict(QQuickBasePositioner *positioner)
{
    // This is the last finding, not a new check: anchors changed since then show only after the
    // children are positioned again, as by positionAgain().
    return positionerData(positioner)->anchorConflict;
}

Qt::Orientations positionedAxes(QQuickBasePositioner *positioner)
{
    // The type is a set of bits, so each axis is tested by itself: a Column gives Vertical only,
    // while a Grid, which has both bits, gives both axes.
    const QQuickBasePositioner::PositionerType type = positionerData(positioner)->type;
    Qt::Orientations axes;
    if (type & QQuickBasePositioner::Horizontal)
        axes |= Qt::Horizontal;
    if (type & QQuickBasePositioner::Vertical)
        axes |= Qt::Vertical;
    return axes;
}

bool isTransparentForPositioner(QQuickItem *item)
{
    return QQuickItemPrivate::get(item)->isTransparentForPositioner();
}

void polishItems(QQuickWindow *window)
{
    // The pending work runs within this call, without waiting for the window to render.
    QQuickWindowPrivate::get(window)->polishItems();
}

QMetaObject::Connection onRowsInserted(QQmlInstanceModel *model, QObject *context,
                                       const std::function<void()> &inserted)
{
    // The callback is captured by copy, since the connection outlives this call and the caller's
    // function object may not.
    return QObject::connect(model, &QQmlInstanceModel::modelUpdated, context,
                            [inserted](const QQmlChangeSet &changes, bool reset) {
                                // One change set can hold several inserted ranges but calls back
                                // once.
                                if (!reset && !changes.inserts().isEmpty())
                                    inserted();
                            });
}

int playedTime(QQuickAbstractAnimation *animation)
{
    // The job's time runs on across loops: 50 ms into the third loop of a 200 ms animation it is
    // 450, not 50.
    QAbstractAnimationJob *job = animation->qtAnimation();
    return job ? job->currentTime() : 0;
}

} // namespace LayoutsPrivate
