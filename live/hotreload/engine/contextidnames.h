#ifndef CONTEXTIDNAMES_H
#define CONTEXTIDNAMES_H

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QUrl>

class QObject;
class QQmlContextData;

// The names that contexts give their objects (their QML ids, and the context properties that
// hold objects), read once for each context. Asking a context for an object's name scans all of
// the context's ids, and compares the object with each of its context properties, so naming
// every object of a file with many ids that way grows with the square of the ids, and naming
// every object under a context with properties costs a comparison with each of them. For the
// length of one walk over a tree that does not change meanwhile.
class ContextIdNames
{
public:
    // The name that the object's QML context, or the first of that context's parents that names
    // it, gives the object, with the base URL of the object's context (its QObject parent's,
    // when it has none); an empty name when none names it. As the public contexts answer it,
    // without making their handles, which the engine makes only when first asked for: asked of
    // every object of a tree, each context would get one.
    QString nameInContexts(const QObject *object, QUrl *baseUrl);

private:
    const QHash<const QObject *, QString> &names(const QQmlContextData *data);
    static QHash<const QObject *, QString> readNames(const QQmlContextData *data);

    QHash<const QQmlContextData *, QHash<const QObject *, QString>> m_names;
};

#endif // CONTEXTIDNAMES_H
