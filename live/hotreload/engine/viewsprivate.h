#ifndef VIEWSPRIVATE_H
#define VIEWSPRIVATE_H

//
// The inner members of Qt Quick's views and of the delegate models they make their rows from,
// for the helpers that keep a view's place and rows across a save: the rows a view holds out of
// sight, the moves of a path view, the rebuild of a table, the model value a view keeps, and the
// list a delegate model reads its rows from. Pinned to Qt 5.15: viewsprivate.cpp, the one source
// file that names these members, checks their types when it is built.
//

#include <QtCore/QVariant>

#include <functional>

class QQmlComponent;
class QQmlDelegateModel;
class QQmlInstanceModel;
class QQmlProperty;
class QQmlPropertyValueInterceptor;
class QQuickItemView;
class QQuickPathView;
class QQuickTableView;

namespace ViewsPrivate {

// Ends the moves of the path view's timeline at once: a move that new rows started is over.
void stopMoves(QQuickPathView *view);

// Loads the table's cells at its viewport, as a table that starts there does, not brought in one
// by one from its start.
void rebuildAtViewport(QQuickTableView *table);

// Lets go of the rows the view holds out of sight before firstRow and after lastRow, from both
// ends of the rows it holds; the view keeps one row at least. The rows go for good, not kept for
// reuse.
void releaseHiddenRowsOutside(QQuickItemView *view, int firstRow, int lastRow);

// The delegate model a view made for itself from its model property (null when it was given a
// model of its own), and the value the view keeps as its model.
struct OwnModel
{
    QQmlInstanceModel *instances = nullptr;
    QVariant kept;
};
OwnModel ownModel(QQuickItemView *view);
OwnModel ownModel(QQuickPathView *view);
// Gives the view the value it keeps as its model, without the write to its model property,
// which would make its delegate model anew.
void setKeptModel(QQuickItemView *view, const QVariant &model);
void setKeptModel(QQuickPathView *view, const QVariant &model);

// Whether the delegate model has completed (its component is complete).
bool isComplete(QQmlDelegateModel *delegates);
// Gives the delegate model the component to make its rows from from here on, without making the
// rows it holds anew and without telling anything that reads its delegate.
void giveDelegate(QQmlDelegateModel *delegates, QQmlComponent *component);

// Whether the delegate model reads the two values, the model it reads and the one written, as
// lists of one kind (a count, a list of texts, a list of values): anything else (an object, a
// model) is not read as a list.
bool readsAsOneKindOfList(QQmlDelegateModel *delegates, const QVariant &read,
                          const QVariant &written);
// The rows of a value read as a list, and the model data of one of them (the row itself for a
// count).
int listRowCount(const QVariant &model);
QVariant listRowData(const QVariant &model, int row);
// Makes the delegate model read its rows from the value from here on; it is not told of any row.
void setListValue(QQmlDelegateModel *delegates, const QVariant &model);

// Writes the property past its interceptors, leaving its binding in place.
bool writePastInterceptors(const QQmlProperty &property, const QVariant &value);

// An interceptor of the property that hands each value written to it to the function instead;
// given to the property's object with Utils::addInterceptor, deleted with
// deleteWriteInterceptor once taken away.
using InterceptedWrite = std::function<void(const QQmlProperty &target, const QVariant &value)>;
QQmlPropertyValueInterceptor *newWriteInterceptor(const QQmlProperty &property,
                                                  const InterceptedWrite &write);
void deleteWriteInterceptor(QQmlPropertyValueInterceptor *interceptor);

} // namespace ViewsPrivate

#endif // VIEWSPRIVATE_H
