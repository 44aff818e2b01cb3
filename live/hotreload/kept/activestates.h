#ifndef ACTIVESTATES_H
#define ACTIVESTATES_H

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QScopedPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>

#include "kept/unmadestatechanges.h"

class Change;
class ComparisonModel;
class Match;
class QObject;
class QQuickState;
class QQuickStateGroup;

// The states of the items that a reload's changes touch (a state, the changes of a state, an
// item's list of states or the name of its state). A state applies its changes when it is
// entered, so such edits would leave the item showing the state it entered before. While the
// changes run, these items are in their base state; then each enters, without a transition,
// the state a fresh load of the new text puts it in. A state makes its changes when it is
// first entered: a state the item leaves keeps those it made, and changes added to a state it
// has not entered yet are made at once, where a fresh load has made none; the reload then falls
// back to a full one, as it does when the when of a state comes to hold behind an earlier one
// (a fresh start enters it when its when comes to hold, and makes its changes). A state the item
// entered and left made its changes, as a fresh start with the same history did: those a save
// gives it stay hot and apply when it is next entered. A state whose when does not hold, which
// the changes name for a moment, makes none. The items that the changes remove leave their
// states before they go.
class ActiveStates
{
public:
    // Takes the touched items out of their states; before the changes run.
    ActiveStates(const QList<Change *> &changes, QObject *liveRoot);
    ~ActiveStates();

    // After the changes ran. Throws hot_reload_exception when a state the item is not in holds
    // changes a fresh load has not made.
    void reapply();

    // Whether the group is taken out of its state until the changes ran.
    bool leaves(QQuickStateGroup *group) const;

    // The group of the item's states; a StateGroup is its own.
    static QQuickStateGroup *groupOfItem(QObject *object);
    // Whether the state is the one entered or one it extends, whose changes it makes too.
    static bool extendsState(QQuickStateGroup *group, QQuickState *entered, QQuickState *state);

private:
    struct Group
    {
        QPointer<QQuickStateGroup> group;
        QString state; // the one it was put in by name before the changes
        bool stateWritten = false; // a change wrote the name of the state it is in
        QPointer<QQuickState> entered; // the state it was in before the changes
        QList<QPointer<QObject>> changes; // those its states held before the changes
        QList<QPointer<QQuickState>> made; // its states that had made their changes by then
        // The changes of its states that stay made when the state is left, by state.
        QList<QPair<QPointer<QQuickState>, QPointer<QObject>>> kept;
        QList<QPointer<QQuickState>> whenHeld; // its states whose when held before the changes
        QList<QPointer<QQuickState>> withWhen; // its states that had a when before the changes
        QString namedBefore; // the state the old text of the item names
    };
    Group *groupFor(QQuickStateGroup *group);
    // The state that the group was put in by name, not by a when that holds.
    QString namedState(QQuickStateGroup *group) const;
    void leaveState(QQuickStateGroup *group);
    void forgetRemovedWhens(QQuickStateGroup *group) const;
    bool hasConstantWhen(QQuickState *state) const;
    // The state the item's text names, as written before or after the save; known is set when
    // the text names it by value, or names none.
    QString stateInText(QQuickStateGroup *group, bool before, bool *known = nullptr) const;
    // Throws when a state that the save no longer lets a fresh start enter (its when or its
    // name in the item's state removed) keeps changes it made while it was entered.
    void checkUnenterable(const Group &entry, QQuickState *wanted) const;
    // Throws when the save gives changes to a state the item is not in that a fresh start has
    // not made (it was not entered yet), or edits changes that a state it left keeps.
    void checkLeftState(const Group &entry, QQuickState *state) const;
    // The objects that the change removes, and those below them, leave their states: what the
    // states changed elsewhere shows its base value, as a fresh load of the new text shows it.
    void leaveRemovedStates(const Change *change, QObject *liveRoot);
    const Match *matchOf(QObject *object) const;
    QUrl fileOf(QObject *object) const;
    int lineOf(QObject *object) const;

    QList<Group> m_groups;
    QList<QPointer<QQuickStateGroup>> m_removed;
    ComparisonModel *m_model = nullptr;
    // Holds the values that the items show outside of any state while they are out of theirs.
    QScopedPointer<QQuickState> m_base;
    // The changes their states have not made yet, while the changes of the reload run.
    UnmadeStateChanges m_unmade;
};

#endif // ACTIVESTATES_H
