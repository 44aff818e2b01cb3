#ifndef CREATIONHANDLERS_H
#define CREATIONHANDLERS_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVector>

class BindingChange;
class Change;
class QObject;

// Code that runs only when its object is made: its Component.onCompleted. A save that edits,
// adds or removes such code changes what a fresh load does once, at the start. An object that
// was made before the save ran the old code and keeps what it did; a swapped handler never
// runs on it, and running the new one on top of the old one's effects is no fresh start either.
// The objects that the reload makes anew (the delegates of a view given a new delegate, what a
// Loader shows from a new component, added objects) run the new code as a fresh load does. A
// reload that leaves an object made before it running, with such code of it changed, falls back
// to a full one.
class CreationHandlers
{
public:
    // Whether the handler that a property of the reader names (a group prefix included) runs
    // only when its object is made.
    static bool runsOnlyWhenMade(const QString &name);

    // Notes the objects that the changes of such code reach; before the changes run.
    CreationHandlers(const QList<Change *> &changes, QObject *liveRoot);

    // After the changes ran. Throws hot_reload_exception, located at the handler in the saved
    // file, when one of those objects still runs.
    void check() const;

private:
    struct Reached
    {
        const BindingChange *change = nullptr;
        QVector<QPointer<QObject>> objects;
    };

    QObject *m_liveRoot = nullptr;
    QVector<Reached> m_reached;
};

#endif // CREATIONHANDLERS_H
