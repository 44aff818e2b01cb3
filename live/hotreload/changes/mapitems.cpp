#include "changes/mapitems.h"

#include "runtime/runtimelookup.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>

bool MapItems::add(QObject *holder, QObject *object)
{
    if (!object || !RuntimeLookUp::inheritsNative(holder, "QDeclarativeGeoMap"))
        return false;
    // A view is a group of items, and a group an item: the most derived kind first.
    static const struct
    {
        const char *className;
        const char *method;
        const char *argument;
    } kinds[] = {
            {"QDeclarativeGeoMapItemView", "addMapItemView", "QDeclarativeGeoMapItemView*"},
            {"QDeclarativeGeoMapItemGroup", "addMapItemGroup", "QDeclarativeGeoMapItemGroup*"},
            {"QDeclarativeGeoMapItemBase", "addMapItem", "QDeclarativeGeoMapItemBase*"},
    };
    for (const auto &kind : kinds) {
        if (!RuntimeLookUp::inheritsNative(object, kind.className))
            continue;
        // The map passes over what it draws already.
        QObject *given = object;
        return QMetaObject::invokeMethod(holder, kind.method, Qt::DirectConnection,
                                         QGenericArgument(kind.argument, &given));
    }
    return false;
}
