#ifndef MOVEDROWS_H
#define MOVEDROWS_H

#include <QtCore/QMetaObject>
#include <QtCore/QPointer>
#include <QtCore/QVector>
#include <QtCore/QtGlobal>

class ComparisonModel;
class QObject;
class QQuickItem;
class QQuickItemView;

// Rows that a reload's changes insert or move under a list or grid that makes its rows' items
// from a delegate (a keyed JSON list model given a new source, a ListModel's elements, a list
// of values written with other values in rows), or that shows the objects of an ObjectModel.
// The view makes the items of inserted rows last among its content's children, over all
// others, and leaves moved ones where they stood, where a fresh start makes them in row order,
// each over the row before it: where rows overlap (a box that reaches into the next row),
// another row takes the touch. And the view moves its current row with the rows inserted or
// removed before it, where a fresh start makes current the row its text gives. While a
// MovedRows lives it notes the views whose rows a change inserts or moves; restack() then
// stacks their rows' items in row order, their other items (the highlight) left where they
// stood, and gives a view whose current row the user did not choose the row a fresh start
// makes current. GUI thread only.
class MovedRows
{
public:
    MovedRows(QObject *liveRoot, const ComparisonModel *texts);
    ~MovedRows();
    MovedRows(const MovedRows &) = delete;
    MovedRows &operator=(const MovedRows &) = delete;

    // After the changes ran.
    void restack() const;

    // Stacks the items of the view's rows, laid out now, each over the row before it.
    static void stackInRowOrder(QQuickItemView *view);
    // Makes the row current as a save does, not the user or the code: the view stays at
    // contentX, contentY and does not move to show the row, which would let go of the delegates
    // it moves away from.
    static void makeCurrent(QQuickItemView *view, int row, qreal contentX, qreal contentY);
    // What freshCurrentRow() gives when neither a binding nor the text gives the view a current
    // row: a fresh start makes its first row current, or none when it has no rows.
    static constexpr int FirstRow = -2;
    // The current row a fresh start gives the view: the one its binding gives, else the one its
    // text gives (-1, no row, is one they can give); FirstRow when neither gives one. chosen
    // tells whether the view's current row is another one (the user chose it), bound whether a
    // binding gives it that cannot be read.
    static int freshCurrentRow(QQuickItemView *view, const ComparisonModel *texts, bool *chosen,
                               bool *bound);
    // The row that freshCurrentRow() gave, for the view with the rows it has now.
    static int rowGiven(const QQuickItemView *view, int freshCurrentRow);
    // How many of the view's content items stand before its highlight: -1 when it stands last,
    // -2 when the view has none.
    static int highlightPlace(QQuickItem *view);
    // Puts the view's highlight back at a place highlightPlace() gave.
    static void stackHighlight(QQuickItem *view, int place);

private:
    struct View
    {
        QPointer<QQuickItemView> view;
        QMetaObject::Connection connection;
        bool rowsMoved = false;
        // Before the rows moved: the current row a fresh start gives, whether the user chose
        // another, whether a binding gives it, and where the view stood.
        int freshCurrent = FirstRow;
        bool chosen = false;
        bool bound = false;
        qreal contentX = 0;
        qreal contentY = 0;
        // Before the rows moved: the highlight, and its place among the content's children.
        QPointer<QQuickItem> highlight;
        int highlightAt = -2;
    };
    static void noteMoved(View *view, const ComparisonModel *texts);

    QVector<View> m_views;
};

#endif // MOVEDROWS_H
