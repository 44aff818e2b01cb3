#ifndef SECTIONLABELS_H
#define SECTIONLABELS_H

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QVector>

class QQuickItem;
class QQuickItemView;

// The section labels a list shows from its section's delegate, and where a fresh start places
// its rows once a save gives the labels another size. A list places each row below the rows and
// labels before it as it makes it: a list made anew and scrolled the same stands every row as far
// from where it stood as the labels above it grew. GUI thread only.
class SectionLabels
{
public:
    // Labels, each with its size along the list's flow.
    using Sizes = QVector<QPair<QPointer<QQuickItem>, qreal>>;

    // The labels the list holds: above its rows, at its start or end, and those it keeps to
    // show later.
    static QList<QQuickItem *> of(QQuickItemView *list);
    // The label's size along the list's flow.
    static qreal size(QQuickItemView *list, QQuickItem *label);
    // How far the labels above the row grew since they had the sizes before: the labels the list
    // holds tell it, as all grew by the same. Throws hot_reload_exception where there are labels
    // above the row and those the list holds tell no single growth (none is held, or they grew
    // by different sizes).
    static qreal growthAbove(QQuickItemView *list, int row, const Sizes &before);

private:
    // How many rows before the row show a label above them.
    static int labelsAbove(QQuickItemView *list, int row);
};

#endif // SECTIONLABELS_H
