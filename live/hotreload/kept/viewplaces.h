#ifndef VIEWPLACES_H
#define VIEWPLACES_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>

class ModelKeeper;
class QObject;
class QQmlProperty;
class QQuickItem;
class QQuickItemView;
class QVariant;

// Where the user left the views at and below an object: a list's or grid's scrolled position
// and current index, a path view's offset and current index, a table's scrolled position. A
// view given a new delegate, or a model written anew, makes its items anew and goes back to its
// start; a fresh start on which the user scrolled the same shows the place the user left.
// GUI thread only.
class ViewPlaces
{
public:
    explicit ViewPlaces(QObject *below);

    // Puts every view that still lives back where it was: the current index (when the view
    // still has that row), then the position.
    void restore() const;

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
    };
    static void restore(const Place &place);
    static void restorePosition(const Place &place);
    static void keepOutside(const Place &place);
    static HighlightPlace highlightPlace(QObject *holder);
    static void renewHighlight(QObject *holder, const HighlightPlace &old);
    static void keepRows(QQuickItemView *view, const Place &place);
    static void keepRowPositions(QQuickItemView *view, const Place &place);

    QList<Place> m_places;
};

// While the changes of a reload run, a count or a list of values written to the model of a
// repeater, list, grid or path view is applied as the rows a fresh start has and the running
// model lacks: the delegates at the same place with the same model data stay, with what the
// user did in them (text typed, a box ticked); those whose data changed, and those added, are
// made anew, and those past the new end go. Any other model written to such a view, or to a
// table, is written as Qt writes it, and the view keeps the place it had before the reload
// first wrote its model (a model taken away, a ListModel removed, and another given keeps the
// row the user chose). GUI thread only.
class ViewModels
{
public:
    explicit ViewModels(QObject *liveRoot);
    ~ViewModels();
    ViewModels(const ViewModels &) = delete;
    ViewModels &operator=(const ViewModels &) = delete;

    // Applies model, written to the view's model property, as rows removed and inserted. False
    // when the view's delegates come from another kind of model (the write is then Qt's).
    static bool keepDelegates(QQuickItem *view, const QVariant &model);

    // Writes value to property, past its interceptors, as above when it is the model of a view
    // or repeater. False when it is not.
    static bool writeModel(const QQmlProperty &property, const QVariant &value, bool *written);

private:
    // The places of the view and the views below it before the reload first wrote its model.
    static ViewPlaces placesBefore(QQuickItem *view);

    QList<ModelKeeper *> m_keepers;
    QList<QPair<QPointer<QQuickItem>, ViewPlaces>> m_placesBefore;
    ViewModels *m_outer;
};

#endif // VIEWPLACES_H
