/*
 * Changes the rows of a live object model through the model's own methods, which it calls by name.
 * Each edit first reads the current rows; insert and move then let CreationOrder pick the target
 * row, while remove and move look up the object's present row. A wrong holder, an object without a
 * row or a failed call comes back as false.
 */
#include "changes/objectmodelrows.h"

#include "changes/creationorder.h"

#include <QtCore/QMetaObject>
#include <QtQml/QQmlListReference>

namespace {
// The objects of the model, by row.
QList<QObject *> rows(QObject *holder)
{
    QList<QObject *> entries;
    const QQmlListReference children(holder, "children");
    // A list that is invalid or can't be read by index gives no rows, so remove and move then
    // return false.
    for (int row = 0; children.isValid() && children.canAt() && row < children.count(); ++row)
        entries << children.at(row);
    return entries;
}
} // namespace

bool ObjectModelRows::isObjectModel(const QObject *holder)
{
    return holder && holder->inherits("QQmlObjectModel");
}

bool ObjectModelRows::insert(QObject *holder, QObject *object, const QQmlJS::SimpleReaderNode *node)
{
    if (!isObjectModel(holder) || !object)
        return false;
    const int row = CreationOrder::indexBefore(rows(holder), node);
    return QMetaObject::invokeMethod(holder, "insert", Q_ARG(int, row), Q_ARG(QObject *, object));
}

bool ObjectModelRows::remove(QObject *holder, QObject *object)
{
    if (!isObjectModel(holder))
        return false;
    const int row = int(rows(holder).indexOf(object));
    if (row < 0)
        return false;
    if (!QMetaObject::invokeMethod(holder, "remove", Q_ARG(int, row), Q_ARG(int, 1)))
        return false;
    // The views let go of the item as of one the model destroys: none keeps it among the items
    // it may ask for again.
    QMetaObject::invokeMethod(holder, "destroyingItem", Q_ARG(QObject *, object));
    return true;
}

bool ObjectModelRows::move(QObject *holder, QObject *object, const QQmlJS::SimpleReaderNode *node)
{
    if (!isObjectModel(holder))
        return false;
    QList<QObject *> entries = rows(holder);
    const int from = int(entries.indexOf(object));
    if (from < 0)
        return false;
    // The target is counted without the object itself, as the model's move expects. With rows A,
    // B, C and A now written before C, the rest is B, C, so the row goes from 0 to 1 and the order
    // becomes B, A, C.
    entries.removeAt(from);
    const int to = CreationOrder::indexBefore(entries, node);
    return to == from
            || QMetaObject::invokeMethod(holder, "move", Q_ARG(int, from), Q_ARG(int, to),
                                         Q_ARG(int, 1));
}
