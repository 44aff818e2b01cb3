#include "engine/madecontexts.h"

#include <QtCore/QVector>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

// Qt 5.15 private QML engine API: a context's children and its context object, an object's
// engine data.
#include <private/qqmlcontext_p.h>
#include <private/qqmldata_p.h>

static_assert(QT_VERSION >= QT_VERSION_CHECK(5, 15, 0) && QT_VERSION < QT_VERSION_CHECK(5, 16, 0),
              "the contexts of made objects are read as Qt 5.15 links them");

QList<QObject *> MadeContexts::objectsBelow(QObject *root)
{
    QList<QObject *> objects;
    QQmlContext *rootContext = root ? qmlContext(root) : nullptr;
    if (!rootContext)
        return objects;
    QVector<QQmlContextData *> pending {QQmlContextData::get(rootContext)};
    while (!pending.isEmpty()) {
        QQmlContextData *context = pending.takeLast();
        for (QQmlContextData *child = context->childContexts; child; child = child->nextChild)
            pending.append(child);
        QObject *object = context->contextObject;
        if (object && context->isValid() && !QQmlData::wasDeleted(object))
            objects.append(object);
    }
    return objects;
}

bool MadeContexts::isMadeBelow(const QObject *object, const QObject *root)
{
    // Read from the objects' engine data: asking for the public handle of a context makes one
    // the first time, an object of its own.
    const QQmlData *data = object ? QQmlData::get(object) : nullptr;
    const QQmlData *rootData = root ? QQmlData::get(root) : nullptr;
    QQmlContextData *context = data ? data->outerContext : nullptr;
    const QQmlContextData *below = rootData ? rootData->outerContext : nullptr;
    if (!context || !below || context->contextObject != object || !context->isValid()
        || data->wasDeleted(object))
        return false;
    for (; context; context = context->parent) {
        if (context == below)
            return true;
    }
    return false;
}
