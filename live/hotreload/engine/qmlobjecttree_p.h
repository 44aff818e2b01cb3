#ifndef QMLOBJECTTREE_P_H
#define QMLOBJECTTREE_P_H

// The QML data of live objects, for the source files of engine/ that read it.

#include <private/qqmldata_p.h>

namespace QmlObjectTree {

// QML data of a live object; null for an object without QML data or being deleted.
inline QQmlData *liveQmlData(const QObject *object)
{
    if (!object || QQmlData::wasDeleted(object))
        return nullptr;
    return QQmlData::get(object);
}

} // namespace QmlObjectTree

#endif // QMLOBJECTTREE_P_H
