#include "kept/movedrows.h"

#include "engine/addedmembersprivate.h"
#include "engine/layoutsprivate.h"
#include "engine/quickprivatemembers.h"
#include "kept/currentindexintext.h"
#include "log/hotreloadlogging.h"
#include "runtime/runtimelookup.h"

#include <QtQml/QQmlProperty>
#include <QtQuick/QQuickItem>

#include <private/qqmldelegatemodel_p.h>
#include <private/qqmlobjectmodel_p.h>
#include <private/qquickitemview_p.h>

#include <algorithm>

namespace {

// The items of the view's rows that it holds, in row order.
QList<QQuickItem *> rowItems(QQuickItemView *view)
{
    using QuickPrivateMembers::ViewRow;
    QVector<ViewRow> rows;
    for (const ViewRow &row : QuickPrivateMembers::visibleRows(view)) {
        if (row.item && row.index >= 0)
            rows << row;
    }
    std::sort(rows.begin(), rows.end(),
              [](const ViewRow &a, const ViewRow &b) { return a.index < b.index; });
    QList<QQuickItem *> items;
    for (const ViewRow &row : qAsConst(rows))
        items << row.item;
    return items;
}

// Whether the items stand among the children in their order.
bool inOrder(const QList<QQuickItem *> &items, const QList<QQuickItem *> &children)
{
    int at = -1;
    for (QQuickItem *item : items) {
        const int next = children.indexOf(item, at + 1);
        if (next < 0)
            return false;
        at = next;
    }
    return true;
}

} // namespace

MovedRows::MovedRows(QObject *liveRoot, const ComparisonModel *texts)
{
    QVector<QQuickItemView *> views;
    RuntimeLookUp::iterateViews(liveRoot, [&views](QObject *object) {
        if (auto *view = RuntimeLookUp::nativeCast<QQuickItemView>(object))
            views << view;
    });
    // Noted in place: the connections refer to the entries.
    m_views.resize(views.size());
    for (int i = 0; i < views.size(); ++i) {
        View *noted = &m_views[i];
        noted->view = views.at(i);
        // Rows made by a delegate, and the objects of an ObjectModel the project gives the
        // view; the items of a container's object model (a SwipeView's pages, a TabBar's
        // buttons) stand where their container puts them.
        QQmlInstanceModel *rows = QuickPrivateMembers::instanceModel(views.at(i));
        const bool objects = qobject_cast<QQmlObjectModel *>(rows)
                && !(rows->parent() && rows->parent()->inherits("QQuickContainer"));
        if (!qobject_cast<QQmlDelegateModel *>(rows) && !objects)
            continue;
        // A reset makes every row's item anew, in row order.
        noted->connection = LayoutsPrivate::onRowsInserted(
                rows, rows, [noted, texts]() { noteMoved(noted, texts); });
    }
}

MovedRows::~MovedRows()
{
    for (const View &view : qAsConst(m_views))
        QObject::disconnect(view.connection);
}

void MovedRows::noteMoved(View *view, const ComparisonModel *texts)
{
    QQuickItemView *itemView = view->view.data();
    if (view->rowsMoved || !itemView)
        return;
    view->rowsMoved = true;
    view->freshCurrent = freshCurrentRow(itemView, texts, &view->chosen, &view->bound);
    view->contentX = itemView->contentX();
    view->contentY = itemView->contentY();
    // The view makes the items of inserted rows when it next lays out: its content holds those
    // it had.
    view->highlight = itemView->highlightItem();
    view->highlightAt = highlightPlace(itemView);
}

int MovedRows::highlightPlace(QQuickItem *view)
{
    auto *highlight = view->property("highlightItem").value<QQuickItem *>();
    auto *content = view->property("contentItem").value<QQuickItem *>();
    if (!highlight || !content)
        return -2;
    const QList<QQuickItem *> items = content->childItems();
    const int index = items.indexOf(highlight);
    return index == items.size() - 1 ? -1 : index;
}

void MovedRows::stackHighlight(QQuickItem *view, int place)
{
    auto *highlight = view->property("highlightItem").value<QQuickItem *>();
    auto *content = view->property("contentItem").value<QQuickItem *>();
    if (!highlight || !content || place == -2)
        return;
    QList<QQuickItem *> items = content->childItems();
    items.removeOne(highlight);
    if (items.isEmpty())
        return;
    if (place < 0 || place >= items.size())
        highlight->stackAfter(items.last());
    else if (place == 0)
        highlight->stackBefore(items.first());
    else
        highlight->stackAfter(items.at(place - 1));
}

void MovedRows::stackInRowOrder(QQuickItemView *view)
{
    view->forceLayout();
    const QList<QQuickItem *> rows = rowItems(view);
    if (inOrder(rows, view->contentItem()->childItems()))
        return;
    qCDebug(logHR) << "Stack the rows of" << view << "in their order";
    for (int i = 1; i < rows.size(); ++i)
        rows.at(i)->stackAfter(rows.at(i - 1));
}

int MovedRows::freshCurrentRow(QQuickItemView *view, const ComparisonModel *texts, bool *chosen,
                               bool *bound)
{
    // A binding gives a fresh start the row it gives now: the view moves its current row with
    // the rows inserted or removed before it, and leaves the binding.
    bool binding = false;
    const QVariant value = AddedMembersPrivate::plainBindingValue(
            QQmlProperty(view, QStringLiteral("currentIndex")), &binding);
    bool known = false;
    const int given = binding ? value.toInt(&known) : -1;
    if (known) {
        *bound = false;
        *chosen = view->currentIndex() != given;
        return given;
    }
    const int inText = CurrentIndexInText::of(texts, view, &known, bound);
    *bound = *bound || binding;
    const int fresh = known ? inText : FirstRow;
    *chosen = view->currentIndex() != rowGiven(view, fresh);
    return fresh;
}

int MovedRows::rowGiven(const QQuickItemView *view, int freshCurrentRow)
{
    if (freshCurrentRow != FirstRow)
        return freshCurrentRow;
    return view->count() > 0 ? 0 : -1;
}

void MovedRows::makeCurrent(QQuickItemView *view, int row, qreal contentX, qreal contentY)
{
    if (row >= view->count() || view->currentIndex() == row)
        return;
    QuickPrivateMembers::setCurrentIndexAsLayout(view, row);
    view->forceLayout();
    view->setContentX(contentX);
    view->setContentY(contentY);
}

void MovedRows::restack() const
{
    for (const View &noted : m_views) {
        QQuickItemView *view = noted.view.data();
        if (!noted.rowsMoved || !view)
            continue;
        stackInRowOrder(view);
        // The view moved a current row the user did not choose with the rows.
        if (!noted.chosen && !noted.bound)
            makeCurrent(view, rowGiven(view, noted.freshCurrent), noted.contentX, noted.contentY);
        // The highlight stands where it stood among the view's items.
        if (noted.highlight && noted.highlight == view->highlightItem())
            stackHighlight(view, noted.highlightAt);
    }
}
