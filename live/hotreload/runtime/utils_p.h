#ifndef UTILS_P_H
#define UTILS_P_H

// Helpers that several of the source files of Utils share.

#include <private/qqmldata_p.h>

// QML data of a live object; null for an object without QML data or being deleted.
inline QQmlData *liveQmlData(const QObject *object)
{
    if (!object || QQmlData::wasDeleted(object))
        return nullptr;
    return QQmlData::get(object);
}

#endif // UTILS_P_H
