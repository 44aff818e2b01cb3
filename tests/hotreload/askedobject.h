#ifndef ASKEDOBJECT_H
#define ASKEDOBJECT_H

#include <QtCore/QObject>

// An object that counts how often its class is asked for: each time a walk over the tree, down
// from a root or up the holders of an object, looks at what it is.
class AskedObject : public QObject
{
public:
    explicit AskedObject(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    const QMetaObject *metaObject() const override
    {
        ++asked;
        return QObject::metaObject();
    }
    static inline int asked = 0;
};

#endif // ASKEDOBJECT_H
