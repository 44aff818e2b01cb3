#ifndef REPEATERROWS_H
#define REPEATERROWS_H

#include <QtCore/QList>
#include <QtCore/QPointer>

class QObject;
class QQmlComponent;

// The items a Repeater made from a component whose content a save edits. A Repeater given the
// saved component keeps them, as a Loader keeps its item: the reload's other changes bring each
// up to the saved text, what the user did in them stays, and the rows the Repeater makes later
// come from the saved component. GUI thread only.
class RepeaterRows
{
public:
    using Repeaters = QList<QPointer<QObject>>;

    // Gives the Repeaters under root whose delegate is old the component in its place without
    // making their items anew. A Repeater still making some of its items, or reading its rows
    // from a delegate model the project gives it, is left to the write of its delegate, which
    // makes them anew. Returns the Repeaters given it.
    static Repeaters handOver(QObject *root, QQmlComponent *old, QQmlComponent *component);
    // Tells what reads the Repeaters' delegate that it is another component.
    static void announce(const Repeaters &repeaters);
};

#endif // REPEATERROWS_H
