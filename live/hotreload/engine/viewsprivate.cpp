/*
 * Reaches into Qt Quick's views and into QQmlDelegateModel to change single parts of their state
 * without the rebuild that a public setter would bring. The model value lives in two places, the
 * view's kept value and the list its delegate model reads: setKeptModel changes the first and
 * setListValue the second, neither touching the other. Which values count as lists is decided in
 * listKind alone, and the comparison and the row readers rest on it. Property writes either pass
 * the interceptors or are caught by one that hands them to a function.
 */
#include "engine/viewsprivate.h"

#include "engine/qmlprivatemembers.h"

#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QVariant>
#include <QtQml/QQmlProperty>

#include <type_traits>

// Qt 5.15 private: the views' rows, models and moves, the delegate model's rows and the list of
// values it reads them from, the writes that pass a property's interceptors.
#include <private/qqmldelegatemodel_p.h>
#include <private/qqmldelegatemodel_p_p.h>
#include <private/qqmllistaccessor_p.h>
#include <private/qqmlproperty_p.h>
#include <private/qqmlpropertyvalueinterceptor_p.h>
#include <private/qquickitemview_p_p.h>
#include <private/qquickpathview_p.h>
#include <private/qquickpathview_p_p.h>
#include <private/qquicktableview_p.h>
#include <private/qquicktableview_p_p.h>

namespace ViewsPrivate {

// The members as this file uses them; a Qt whose members differ fails to build here.
static_assert(std::is_same<decltype(QQuickPathViewPrivate::tl), QQuickTimeLine>::value,
              "QQuickPathViewPrivate::tl changed");
static_assert(
        std::is_same<decltype(QQuickItemViewPrivate::visibleItems), QList<FxViewItem *>>::value,
        "QQuickItemViewPrivate::visibleItems changed");
static_assert(std::is_same<decltype(QQuickItemViewPrivate::visibleIndex), int>::value,
              "QQuickItemViewPrivate::visibleIndex changed");
static_assert(std::is_same<decltype(FxViewItem::index), int>::value
                      && std::is_same<decltype(FxViewItem::item), QPointer<QQuickItem>>::value,
              "QQuickItemViewFxItem's row and item changed");
static_assert(
        std::is_same<decltype(QQuickItemViewPrivate::ownModel), bool>::value
                && std::is_same<decltype(QQuickItemViewPrivate::model),
                                QPointer<QQmlInstanceModel>>::value
                && std::is_same<decltype(QQuickItemViewPrivate::modelVariant), QVariant>::value,
        "QQuickItemViewPrivate's model members changed");
static_assert(
        std::is_same<decltype(QQuickPathViewPrivate::ownModel), bool>::value
                && std::is_same<decltype(QQuickPathViewPrivate::model),
                                QPointer<QQmlInstanceModel>>::value
                && std::is_same<decltype(QQuickPathViewPrivate::modelVariant), QVariant>::value,
        "QQuickPathViewPrivate's model members changed");
static_assert(std::is_same<decltype(QQmlDelegateModelPrivate::m_complete), bool>::value,
              "QQmlDelegateModelPrivate::m_complete changed");
static_assert(std::is_same<decltype(QQmlDelegateModelPrivate::m_delegate),
                           QQmlStrongJSQObjectReference<QQmlComponent>>::value,
              "QQmlDelegateModelPrivate::m_delegate changed");
static_assert(
        std::is_same<decltype(QQmlDelegateModelPrivate::m_adaptorModel), QQmlAdaptorModel>::value
                && std::is_same<decltype(QQmlAdaptorModel::list), QQmlListAccessor>::value,
        "QQmlDelegateModelPrivate's list of values changed");

void stopMoves(QQuickPathView *view)
{
    // Clearing drops the queued moves and leaves the values where they stand; it does not play
    // them to their end.
    static_cast<QQuickPathViewPrivate *>(QQuickItemPrivate::get(view))->tl.clear();
}

void rebuildAtViewport(QQuickTableView *table)
{
    using Option = QQuickTableViewPrivate::RebuildOption;
    QQuickTableViewPrivate *d = QQuickTableViewPrivate::get(table);
    // Scheduling alone would leave the rebuild to the view's next polish; the update that follows
    // runs it now.
    d->scheduleRebuildTable(Option::ViewportOnly | Option::CalculateNewTopLeftRow
                            | Option::CalculateNewTopLeftColumn);
    d->updateTableRecursive();
}

void releaseHiddenRowsOutside(QQuickItemView *view, int firstRow, int lastRow)
{
    QQuickItemViewPrivate *d = QQuickItemViewPrivate::get(view);
    const QRectF shown(view->contentX(), view->contentY(), view->width(), view->height());
    // Rows and viewport are compared in content coordinates. A row whose item is gone counts as
    // hidden, and so does one without width or height, as an empty rectangle intersects nothing.
    const auto hidden = [&shown](FxViewItem *row) {
        QQuickItem *item = row->item;
        return !item
                || !shown.intersects(QRectF(item->x(), item->y(), item->width(), item->height()));
    };
    // The check for a negative index stops at an entry that stands for no row, which would
    // otherwise pass as lying before firstRow. In a view without size every row is hidden, and the
    // size check alone keeps the last one.
    while (d->visibleItems.size() > 1 && d->visibleItems.first()->index >= 0
           && d->visibleItems.first()->index < firstRow && hidden(d->visibleItems.first())) {
        // Taken off the list before its release, so that the list never holds a freed entry.
        // visibleIndex is the row of the first entry held and has to move along: with rows 6 to 20
        // held, firstRow 10 and row 8 the first on show, rows 6 and 7 go and visibleIndex steps
        // from 6 to 8.
        FxViewItem *row = d->visibleItems.takeFirst();
        ++d->visibleIndex;
        d->releaseItem(row, QQmlInstanceModel::NotReusable);
    }
    // Taking rows off the end leaves the first row as it is, so visibleIndex stays. With lastRow
    // 15 and row 17 still on show, rows 20, 19 and 18 go and the loop stops at 17.
    while (d->visibleItems.size() > 1 && d->visibleItems.last()->index > lastRow
           && hidden(d->visibleItems.last()))
        d->releaseItem(d->visibleItems.takeLast(), QQmlInstanceModel::NotReusable);
}

static QQuickPathViewPrivate *pathViewData(QQuickPathView *view)
{
    return static_cast<QQuickPathViewPrivate *>(QQuickItemPrivate::get(view));
}

OwnModel ownModel(QQuickItemView *view)
{
    QQuickItemViewPrivate *d = QQuickItemViewPrivate::get(view);
    // The kept value is handed out in either case. The model pointer stays the view's: it is not
    // to be deleted, nor used after the view has replaced its model.
    return {d->ownModel ? d->model.data() : nullptr, d->modelVariant};
}

OwnModel ownModel(QQuickPathView *view)
{
    QQuickPathViewPrivate *d = pathViewData(view);
    return {d->ownModel ? d->model.data() : nullptr, d->modelVariant};
}

void setKeptModel(QQuickItemView *view, const QVariant &model)
{
    // A bare assignment: no change signal goes out, and the delegate model goes on reading the
    // list it has.
    QQuickItemViewPrivate::get(view)->modelVariant = model;
}

void setKeptModel(QQuickPathView *view, const QVariant &model)
{
    pathViewData(view)->modelVariant = model;
}

bool isComplete(QQmlDelegateModel *delegates)
{
    return QQmlDelegateModelPrivate::get(delegates)->m_complete;
}

void giveDelegate(QQmlDelegateModel *delegates, QQmlComponent *component)
{
    // As the delegate model's own setter keeps it, less the rows it would make anew.
    QQmlDelegateModelPrivate::get(delegates)->m_delegate.setObject(component, delegates);
}

namespace {

// How a delegate model reads its rows from a value given to a model property: a count, a list
// of texts, a list of values; anything else (an object, a model) is not read as a list.
QQmlListAccessor::Type listKind(const QVariant &model)
{
    // Matched on the exact type held, not on what it converts to: a string "3" is no count and
    // ends in the default.
    switch (model.userType()) {
    case QMetaType::QStringList:
        return QQmlListAccessor::StringList;
    case QMetaType::QVariantList:
        return QQmlListAccessor::VariantList;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        // As the delegate model counts: a negative or huge count gives no rows.
        const int count = model.toInt();
        // Both ends are included: 0 and 100000000 are counts, -1 and 100000001 are not.
        return count >= 0 && count <= 100 * 1000 * 1000 ? QQmlListAccessor::Integer
                                                        : QQmlListAccessor::Invalid;
    }
    default:
        return QQmlListAccessor::Invalid;
    }
}

QQmlListAccessor &rowList(QQmlDelegateModel *delegates)
{
    // Handed out by reference, so that setListValue changes the list in use and not a copy.
    return QQmlDelegateModelPrivate::get(delegates)->m_adaptorModel.list;
}

} // namespace

bool readsAsOneKindOfList(QQmlDelegateModel *delegates, const QVariant &read,
                          const QVariant &written)
{
    const QQmlListAccessor::Type kind = listKind(written);
    // The list's own type is compared as well, since setListValue puts in a new value without
    // setting the kind. Read 3 and written 5 pass while the delegate model reads a count; 3 and a
    // list of texts do not.
    return kind != QQmlListAccessor::Invalid && listKind(read) == kind
            && rowList(delegates).type() == kind;
}

int listRowCount(const QVariant &model)
{
    switch (listKind(model)) {
    case QQmlListAccessor::StringList:
        return model.toStringList().size();
    case QQmlListAccessor::VariantList:
        return model.toList().size();
    // Reached by counts and also by values that listKind turns down, so the result is a number of
    // rows only for a value that reads as a list.
    default:
        return model.toInt();
    }
}

QVariant listRowData(const QVariant &model, int row)
{
    // The row must lie between 0 and listRowCount less one, as at() requires; for a count it is
    // not checked, and row 2 of 5 gives 2.
    switch (listKind(model)) {
    case QQmlListAccessor::StringList:
        return model.toStringList().at(row);
    case QQmlListAccessor::VariantList:
        return model.toList().at(row);
    default:
        return row;
    }
}

void setListValue(QQmlDelegateModel *delegates, const QVariant &model)
{
    // The value must be of the kind the list already has, which readsAsOneKindOfList tells
    // beforehand.
    QmlPrivateMembers::listAccessorValue(rowList(delegates)) = model;
}

bool writePastInterceptors(const QQmlProperty &property, const QVariant &value)
{
    return QQmlPropertyPrivate::write(property, value,
                                      QQmlPropertyData::BypassInterceptor
                                              | QQmlPropertyData::DontRemoveBinding);
}

namespace {

// A value written to the property stops here and reaches it only if the function writes it. That
// write has to go past the interceptors, as writePastInterceptors does, or it would come back to
// this object.
class WriteInterceptor : public QQmlPropertyValueInterceptor
{
public:
    explicit WriteInterceptor(const InterceptedWrite &write)
        : m_write(write)
    {
    }

    void setTarget(const QQmlProperty &property) override { m_target = property; }
    void write(const QVariant &value) override { m_write(m_target, value); }

private:
    InterceptedWrite m_write;
    QQmlProperty m_target;
};

} // namespace

QQmlPropertyValueInterceptor *newWriteInterceptor(const QQmlProperty &property,
                                                  const InterceptedWrite &write)
{
    auto *interceptor = new WriteInterceptor(write);
    // The engine sets the target of an interceptor declared in QML; one made in code needs it set
    // before the first write, or the function would get an invalid property. The caller owns the
    // result, which has no parent.
    interceptor->setTarget(property);
    return interceptor;
}

void deleteWriteInterceptor(QQmlPropertyValueInterceptor *interceptor)
{
    // The cast holds only for an interceptor from newWriteInterceptor, never for a Behavior; null
    // does nothing.
    delete static_cast<WriteInterceptor *>(interceptor);
}

} // namespace ViewsPrivate
