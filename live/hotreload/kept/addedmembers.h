#ifndef ADDEDMEMBERS_H
#define ADDEDMEMBERS_H

#include <QtCore/QList>

class Change;
class QObject;

// Members that a save declares on running objects. A binding that read such a member before
// it existed found nothing there and depends on nothing of it, so no change signal of the new
// member reaches it; a binding made in the same save may have run before the member was
// declared. A fresh load finds the member from the start: after the changes, the bindings of
// the tree run again and from then on depend on what they read.
class AddedMembers
{
public:
    // Notes whether the changes declare a member that the objects did not have; before the
    // changes run.
    explicit AddedMembers(const QList<Change *> &changes);

    // After the changes ran.
    void reevaluateReaders(QObject *liveRoot) const;

    // Every plain binding of the tree runs again, its value written past the interceptors (a
    // Behavior) when asked.
    static void reevaluateBindings(QObject *liveRoot, bool pastInterceptors = false);

private:
    bool m_declared = false;
};

#endif // ADDEDMEMBERS_H
