#ifndef CREATIONHANDLERS_H
#define CREATIONHANDLERS_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVector>

class BindingChange;
class Change;
class QObject;

// Code that runs only when an object is made: the object's Component.onCompleted, and the
// handler of a holder that runs when the holder makes an object (a Loader's onLoaded, a
// Repeater's onItemAdded, an Instantiator's onObjectAdded). A save that edits, adds or removes
// such code changes what a fresh load does once, as the objects are made. An object made
// before the save ran the old code and keeps what it did; a swapped handler never runs for it,
// and running the new one on top of the old one's effects is no fresh start either. The objects
// that the reload makes anew (the delegates of a view given a new delegate, what a Loader shows
// from a new component, added objects) run the new code as a fresh load does. A reload that
// leaves an object made before it running, with such code of it changed, falls back to a full
// one.
class CreationHandlers
{
public:
    // Whether the handler that a property of the reader names (a group prefix included) runs
    // only when its object is made.
    static bool runsOnlyWhenMade(const QString &name);

    // Notes the objects that the changes of such code reach; before the changes run.
    CreationHandlers(const QList<Change *> &changes, QObject *liveRoot);

    // After the changes ran. Throws hot_reload_exception, located at the handler in the saved
    // file, when an object that ran the old code still runs.
    void check() const;

private:
    struct Reached
    {
        const BindingChange *change = nullptr;
        QVector<QPointer<QObject>> objects;
        QVector<bool> madeObjects; // for a holder's handler: whether the holder had made any
    };

    QObject *m_liveRoot = nullptr;
    QVector<Reached> m_reached;
};

#endif // CREATIONHANDLERS_H
