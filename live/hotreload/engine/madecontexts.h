#ifndef MADECONTEXTS_H
#define MADECONTEXTS_H

#include <QtCore/QList>

class QObject;

// The QML contexts of the objects that components made: each making gives its object a context
// of its own, a child of the context it was made in, whose context object is the made object.
namespace MadeContexts {
// The live objects whose own contexts lie below the context of root (root's own included), held
// or not.
QList<QObject *> objectsBelow(QObject *root);
// Whether the object has a live context of its own, made below the context of root (root's own
// included): one of objectsBelow(root), found from the object in a few steps up its contexts.
bool isMadeBelow(const QObject *object, const QObject *root);
} // namespace MadeContexts

#endif // MADECONTEXTS_H
