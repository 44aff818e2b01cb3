#ifndef VIEWPLACES_H
#define VIEWPLACES_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>

class QObject;
class QQuickItem;
class QQuickItemView;

// Where the user left the views at and below an object: a list's or grid's scrolled position
// and current index, a path view's offset and current index, a table's scrolled position. A
// view given a new delegate, or a model written anew, makes its items anew and goes back to its
// start; a fresh start on which the user scrolled the same shows the place the user left. A view
// in a row of a list or grid that makes its rows anew is made anew with its row: the new one,
// found by the row's index and its own identity in the row, takes the old one's place.
// GUI thread only.
class ViewPlaces
{
public:
    explicit ViewPlaces(QObject *below);

    // Puts every view that still lives back where it was: the current index (when the view
    // still has that row), then the position.
    void restore() const;

    // Whether the object is a list, a grid, a path view or a table.
    static bool isView(QObject *object);

private:
    // The items of a view's content before its items are made anew, and the place of its
    // highlight among them.
    struct HighlightPlace
    {
        QList<QPointer<QQuickItem>> items;
        int highlightAt = -1;
    };
    struct Place
    {
        QPointer<QQuickItem> view;
        qreal contentX = 0;
        qreal contentY = 0;
        qreal offset = 0;
        int currentIndex = -1;
        bool currentFocused = false; // whether its current item had the focus
        int count = 0; // the rows it had: with none, no row was chosen
        int firstRow = -1; // the rows a list or grid held, in sight or ready beside it
        int lastRow = -1;
        QHash<int, qreal> rowsAt; // where they stood in the content, by row
        bool written = false; // the view's own delegate or model is written
        // A list or grid stood outside the bounds its own layout keeps it in: past its end (where
        // the wheel leaves a list that its header makes a little longer than the view) or before
        // its start.
        bool outside = false;
        QPointer<QObject> delegate; // its delegate before
        HighlightPlace highlight;
        // The place of the list or grid in one of whose rows the view stands, and that row;
        // -1 for a view in no row.
        int within = -1;
        int row = -1;
        QString identity; // its first identity; empty without
        int ordinal = 0; // its place among the views of the row
    };
    void placeInRows(int outer);
    static QQuickItem *viewInRow(QQuickItem *outer, const Place &place);
    static QList<QQuickItem *> viewsAt(QQuickItem *item);
    static void restore(const Place &place);
    static void restorePosition(const Place &place);
    static void keepOutside(const Place &place);
    static HighlightPlace highlightPlace(QObject *holder);
    static void renewHighlight(QObject *holder, const HighlightPlace &old);
    static void keepRows(QQuickItemView *view, const Place &place);
    static void keepRowPositions(QQuickItemView *view, const Place &place);

    QList<Place> m_places;
};

#endif // VIEWPLACES_H
