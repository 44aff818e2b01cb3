#ifndef CHILDLAYOUTS_H
#define CHILDLAYOUTS_H

#include <QtCore/QPointer>
#include <QtCore/QVector>

class QQuickItem;

// The positioners (Row, Column, Grid, Flow) and layouts whose children a reload changes in what
// they read of them: their anchors, or the children themselves when one goes. A positioner that
// once found an anchor it cannot work with stops for good, and a layout does not hear of
// anchors: once the reload's changes are applied, each lays its children out again, as a fresh
// start of the saved files does (and warns again where it still cannot). Lives on the GUI thread
// for the length of one reload; the changes tell the one that is current.
class ChildLayouts
{
public:
    ChildLayouts();
    ~ChildLayouts();
    ChildLayouts(const ChildLayouts &) = delete;
    ChildLayouts &operator=(const ChildLayouts &) = delete;

    // Notes that what the positioner or layout that holds item reads of it changes (the item
    // itself when it goes). Nothing when no reload runs or item's parent item is neither.
    static void childChanged(QQuickItem *item);

    // Lays the children of the noted positioners and layouts out again, at once.
    void layOut();

private:
    QVector<QPointer<QQuickItem>> m_holders;
    ChildLayouts *m_outer;
};

#endif // CHILDLAYOUTS_H
