#ifndef QMLCONTEXTS_H
#define QMLCONTEXTS_H

#include <QtCore/QString>
#include <QtCore/QUrl>

class QObject;
class QQmlContext;

namespace QV4 {
struct IdentifierHash;
} // namespace QV4

// The QML contexts of live objects, the ids they hold and the chains they form. The engine's
// data of an object and of a context are handles here; their members are read in
// qmlcontexts.cpp alone.
namespace QmlContexts {

// Whether the object has QML data with a context.
bool hasContext(const QObject *object);

// The context the object's own document gives it: the context it creates for its children,
// else the context it was declared in, else its context; null for an object without QML data.
QQmlContext *declaredContext(QObject *object);

// The innermost of the contexts of the object's chain that belongs to the document at url;
// null when none does.
QQmlContext *documentContext(QObject *object, const QUrl &url);

// The name of the id the hash maps to index; null when none does.
QString findId(const QV4::IdentifierHash &ids, int index);

// Points the id slot of name in context, or in the first of its parents that has one, at
// object; false when none of them has one.
bool setId(QQmlContext *context, const QString &name, QObject *object);

// Whether the engine made the context for a component instance (it refuses context
// properties).
bool isInternal(QQmlContext *context);

// Takes the context out of its parent's child contexts and links it under parent.
void moveUnder(QQmlContext *context, QQmlContext *parent);

} // namespace QmlContexts

#endif // QMLCONTEXTS_H
