#ifndef CHILDLAYOUTS_H
#define CHILDLAYOUTS_H

#include <QtCore/QPointer>
#include <QtCore/QVector>

class ComparisonModel;
class QQmlProperty;
class QQuickItem;

// The positioners (Row, Column, Grid, Flow) and layouts whose children a reload changes in what
// they read of them: their anchors and visibility, or the children themselves when one goes. A
// positioner that once found an anchor it cannot work with stops for good, and a layout does not
// hear of anchors: once the reload's changes are applied, each lays its children out again, as
// a fresh start of the saved files does (and warns again where it still cannot). The children a
// positioner does not place (hidden ones, or all of them while an anchor stops it) go back to
// the places their own declarations give them, where a fresh start leaves them. Lives on the
// GUI thread for the length of one reload; the changes tell the one that is current.
class ChildLayouts
{
public:
    // model: the reload's matches, which give the children's declarations.
    explicit ChildLayouts(const ComparisonModel *model);
    ~ChildLayouts();
    ChildLayouts(const ChildLayouts &) = delete;
    ChildLayouts &operator=(const ChildLayouts &) = delete;

    // Notes that what the positioner or layout that holds item reads of it changes (the item
    // itself when it goes). Nothing when no reload runs or item's parent item is neither.
    static void childChanged(QQuickItem *item);
    // The same for the item whose anchor line or visibility the property is, if any.
    static void propertyChanged(const QQmlProperty &property);

    // Lets the layout that holds item, which a reload adds and whose bindings have not run yet,
    // read the item's size hints at once. A layout reads the size of a child that has no
    // implicit size once, the first time it meets it, and keeps that as the child's preferred
    // size: a fresh start's layout reads its children while they are made, before the window
    // or the page that holds it gives it its size, so that a child whose size follows the
    // layout's reads as what its own text gives it. Nothing when item's parent item is no
    // layout.
    static void readSizeHints(QQuickItem *item);

    // Lays the children of the noted positioners and layouts out again, at once.
    void layOut();

private:
    // Puts child, which its positioner does not place, where its declarations put it on the
    // axis (x or y).
    void restorePlace(QQuickItem *child, const QString &axis) const;

    const ComparisonModel *m_model;
    QVector<QPointer<QQuickItem>> m_holders;
    ChildLayouts *m_outer;
};

#endif // CHILDLAYOUTS_H
