#ifndef ADDEDMEMBERS_H
#define ADDEDMEMBERS_H

#include "engine/addedmembersprivate.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class Change;
class QObject;

// Members that a save declares on running objects. A binding that read such a member before
// it existed found nothing there and depends on nothing of it, so no change signal of the new
// member reaches it; a binding made in the same save may have run before the member was
// declared. A fresh load finds the member from the start: after the changes, the bindings of
// the tree whose code may read it run again and from then on depend on what they read.
class AddedMembers
{
public:
    // Notes whether the changes declare a member that the objects did not have, and then what
    // the bindings of the tree give; before the changes run.
    AddedMembers(const QList<Change *> &changes, QObject *liveRoot);

    // After the changes ran.
    void reevaluateReaders(QObject *liveRoot) const;

    // The values the plain bindings of the tree give, taken before a change to run those again
    // that it gives other values: those whose code may reach a member of one of the names (see
    // CodeReach), which the change declares or replaces.
    struct BindingValue
    {
        QPointer<QObject> object;
        AddedMembersPrivate::HeldBinding binding;
        QVariant value;
    };
    using BindingValues = QVector<BindingValue>;
    static BindingValues bindingValues(QObject *liveRoot, const QSet<QString> &names);
    // The bindings of `before` that give another value now than they gave then run again: a
    // compiled binding calls a function through the member that was current when it last ran
    // and does not depend on it, so one that calls a replaced function is not told. The others
    // keep what was written over their values since they ran (a view resizing its highlight).
    static void reevaluateChanged(const BindingValues &before, bool pastInterceptors = false);

private:
    QSet<QString> m_names; // of the members declared
    BindingValues m_before;
};

#endif // ADDEDMEMBERS_H
