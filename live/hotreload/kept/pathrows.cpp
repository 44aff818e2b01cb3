#include "kept/pathrows.h"

#include "log/hotreloadlogging.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtQml/QQmlContext>
#include <QtQuick/QQuickItem>

#include <algorithm>

namespace {

// The number of the entry whose item the path view made this, from the context its delegate
// model made it in; -1 for an item the view did not make from its delegate (its highlight).
int entryOf(const QQuickItem *view, const QQuickItem *item)
{
    // The view's attached object, which the view gives each item it makes.
    bool ofView = false;
    for (const QObject *child : item->children()) {
        if (RuntimeLookUp::inheritsNative(child, "QQuickPathViewAttached"))
            ofView = child->property("view").value<QQuickItem *>() == view;
    }
    if (!ofView)
        return -1;
    for (const QQmlContext *context = qmlContext(item); context;
         context = context->parentContext()) {
        const QObject *made = context->contextObject();
        if (RuntimeLookUp::inheritsNative(made, "QQmlDelegateModelItem"))
            return made->property("index").toInt();
    }
    return -1;
}

// The z a path view gives the item of an entry: the entry's number and one as its turns reach
// it, 0 when it makes it current out of its turn. Any other is the delegate's own.
bool givenByView(qreal z, int index)
{
    return qFuzzyIsNull(z) || qFuzzyCompare(z, index + 1);
}

} // namespace

PathRows::PathRows(QObject *liveRoot)
{
    RuntimeLookUp::iterateViews(liveRoot, [this](QObject *object) {
        if (!RuntimeLookUp::inheritsNative(object, "QQuickPathView"))
            return;
        auto *view = static_cast<QQuickItem *>(object);
        View noted;
        noted.view = view;
        noted.rows = rowsOf(view);
        if (!noted.rows.isEmpty())
            m_views << noted;
    });
}

QVector<PathRows::Row> PathRows::rowsOf(QQuickItem *view)
{
    QVector<Row> rows;
    const int count = view->property("count").toInt();
    const int current = view->property("currentIndex").toInt();
    if (count <= 0 || current < 0)
        return rows;
    for (QQuickItem *item : view->childItems()) {
        Row row;
        row.index = entryOf(view, item);
        if (row.index < 0 || row.index >= count)
            continue;
        row.item = item;
        row.z = item->z();
        // The shorter way round the path, which wraps.
        row.place = ((row.index - current) % count + count) % count;
        if (row.place > count / 2)
            row.place -= count;
        rows << row;
    }
    return rows;
}

void PathRows::restack() const
{
    for (const View &noted : m_views) {
        if (noted.view)
            restack(noted);
    }
}

void PathRows::restack(const View &noted)
{
    QQuickItem *view = noted.view.data();
    const QVector<Row> rows = rowsOf(view);
    // Items the view kept stand where they stood.
    QSet<const QQuickItem *> old;
    for (const Row &row : noted.rows)
        old.insert(row.item.data());
    const bool remade = std::any_of(rows.cbegin(), rows.cend(),
                                    [&old](const Row &row) { return !old.contains(row.item); });
    if (!remade || rows.size() != noted.rows.size())
        return;
    QHash<int, Row> byPlace;
    for (const Row &row : rows)
        byPlace.insert(row.place, row);
    // The items stand at the places along the path that the old ones stood at, or the view's
    // history is not the one the old items tell.
    QVector<Row> wanted;
    for (const Row &row : noted.rows) {
        if (!byPlace.contains(row.place))
            return;
        wanted << byPlace.value(row.place);
    }
    for (int i = 0; i < wanted.size(); ++i) {
        const Row &before = noted.rows.at(i);
        QQuickItem *item = wanted.at(i).item;
        if (!givenByView(before.z, before.index) || !givenByView(item->z(), wanted.at(i).index))
            continue;
        item->setZ(qFuzzyIsNull(before.z) ? 0 : wanted.at(i).index + 1);
    }
    // The view's other children keep their places among its children.
    QSet<const QQuickItem *> made;
    for (const Row &row : rows)
        made.insert(row.item.data());
    const QList<QQuickItem *> children = view->childItems();
    QList<QQuickItem *> order = children;
    for (int i = 0, next = 0; i < order.size(); ++i) {
        if (made.contains(order.at(i)))
            order[i] = wanted.at(next++).item;
    }
    if (order == children)
        return;
    qCDebug(logHR) << "Stand the items of" << view << "as the ones it made before stood";
    for (int i = 1; i < order.size(); ++i)
        order.at(i)->stackAfter(order.at(i - 1));
}
