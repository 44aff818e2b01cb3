#ifndef STATESPRIVATE_H
#define STATESPRIVATE_H

//
// What Qt Quick 5.15 keeps in its private classes of states: what a state puts back when it is
// left, its when, the group an item keeps its states in, and the changes a state makes from its
// text when it is first entered. For the helpers that keep an item in its state across a save.
// statesprivate.cpp, the one source file that names these members, checks their types when it
// is built.
//

#include <QtCore/QVariant>

class QObject;
class QQmlAbstractBinding;
class QQmlProperty;
class QQuickItem;
class QQuickState;
class QQuickStateGroup;

namespace StatesPrivate {

// Whether the state put values on show that it puts back when it is left.
bool hasValuesToRevert(QQuickState *state);

// What the state puts back of the property when it is left: its value and its binding (none
// when the property had none); restored is false when the state puts back nothing of it.
struct RestoredValue
{
    bool restored = false;
    QVariant value;
    QQmlAbstractBinding *binding = nullptr;
};
RestoredValue restoredValue(QQuickState *state, const QQmlProperty &property);
// Gives the state the value and the binding to put back of the property when it is left; false
// when it puts back nothing of it.
bool setRestoredValue(QQuickState *state, const QQmlProperty &property, const QVariant &value,
                      QQmlAbstractBinding *binding);

// Writes the value as a state shows it: past the interceptors (a Behavior), and leaving the
// property's binding in place.
void writeAsState(const QQmlProperty &property, const QVariant &value);

// Makes the state forget the value its when had: as one never given a when, it is entered only
// by name.
void forgetWhen(QQuickState *state);

// The group the item keeps its states in; none when it has made none.
QQuickStateGroup *stateGroupOf(QQuickItem *item);

// Whether the object has parts that it makes from its text later: the changes of a state not
// entered yet.
bool hasUnmadeChanges(const QObject *object);

// The changes a state has not made yet, taken out of it; each taken set is given back once.
struct UnmadeChanges;
// Takes the changes out of the state, which then enters without making them; null when it has
// none.
UnmadeChanges *takeUnmadeChanges(QQuickState *state);
// Gives the state back the changes, to be made before those it gathered meanwhile; when the
// state went (null or deleted), they go with it. The changes are taken over.
void giveBackUnmadeChanges(QQuickState *state, UnmadeChanges *changes);

} // namespace StatesPrivate

#endif // STATESPRIVATE_H
