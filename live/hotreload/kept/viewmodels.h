#ifndef VIEWMODELS_H
#define VIEWMODELS_H

#include "kept/viewplaces.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>

class ModelKeeper;
class QObject;
class QQmlProperty;
class QQuickItem;
class QVariant;

// While the changes of a reload run, a count or a list of values written to the model of a
// repeater, list, grid or path view is applied as the rows a fresh start has and the running
// model lacks: the delegates at the same place with the same model data stay, with what the
// user did in them (text typed, a box ticked); those whose data changed, and those added, are
// made anew, and those past the new end go. Any other model written to such a view, or to a
// table, is written as Qt writes it, and the view keeps the place it had before the reload
// first wrote its model (a model taken away, a ListModel removed, and another given keeps the
// row the user chose). A model written without rows that gains them later in the reload (a
// keyed model that reads its records once it is complete) has the view put back at that place
// again by restoreFilled(). GUI thread only.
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

    // After the changes: the views whose model had no rows when it was written and has rows now
    // stand where they stood before the reload, with the row the user chose current.
    void restoreFilled() const;

private:
    // The places of the view and the views below it before the reload first wrote its model.
    static ViewPlaces placesBefore(QQuickItem *view);

    QList<ModelKeeper *> m_keepers;
    QList<QPair<QPointer<QQuickItem>, ViewPlaces>> m_placesBefore;
    QList<QPair<QPointer<QQuickItem>, ViewPlaces>> m_writtenEmpty;
    ViewModels *m_outer;
};

#endif // VIEWMODELS_H
