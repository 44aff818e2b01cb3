#ifndef CHILDITEMPOSITIONS_H
#define CHILDITEMPOSITIONS_H

#include <QtCore/QList>
#include <QtCore/QtGlobal>

class QObject;
class QQuickItem;

// The places of a parent item's children counted from the last one, as documents count their
// objects: delegates that a Repeater or a view made, items that code made at run time (which a
// fresh start puts after the declared ones), and items that no document declares after the
// last declared one (what the client puts over a project), are passed over without counting.
// What is learnt of a parent is kept while its children stay as they are, so that a reload
// that checks many children of one parent counts its children once. GUI thread only.
class ChildItemPositions
{
public:
    ChildItemPositions() = delete;

    // Marks object, which a reload made on its own from the text of a file, as one of the
    // file's objects: made apart like what code makes at run time, it is counted among its
    // siblings all the same.
    static void markMadeFromFile(QObject *object);

    // Where an item goes among parent's other children (children, without the item at
    // current, or all of them when current is negative) to stand reverseIndex counted siblings
    // before the end.
    static int position(const QList<QQuickItem *> &children, int current, int reverseIndex);
    // The place of item among children, the current child items of parent; -1 when it is not
    // among them.
    static int indexOf(QQuickItem *parent, const QList<QQuickItem *> &children, QQuickItem *item);
    // Whether item, a child item of parent, stands where position() would put it.
    static bool isAt(QQuickItem *parent, QQuickItem *item, int reverseIndex);

    // Where an item just appended to parent (the last of children, its current child items)
    // goes among the others, as position() finds it. Items put into one parent one after the
    // other are counted among what was learnt of the parent's children, with each item told
    // by stacked() once it stands there, instead of counting the siblings again for each.
    static int appendedPosition(QQuickItem *parent, const QList<QQuickItem *> &children,
                                int reverseIndex);
    // Tells that item, placed by appendedPosition(), now stands at position among parent's
    // children.
    static void stacked(QQuickItem *parent, QQuickItem *item, int position);

    // The children looked at so far on this thread as their places were counted.
    static quint64 childrenVisited();
};

#endif // CHILDITEMPOSITIONS_H
