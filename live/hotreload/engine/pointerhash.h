#ifndef POINTERHASH_H
#define POINTERHASH_H

#include <QtCore/QHashFunctions>
#include <QtCore/QPointer>

// Guarded pointers in hashed containers (QSet<QPointer<QQmlContext>>) hash by the object.
template<typename T>
inline uint qHash(const QPointer<T> &pointer, uint seed = 0)
{
    return qHash(pointer.data(), seed);
}

#endif // POINTERHASH_H
