#ifndef CONTEXTIDNAMES_H
#define CONTEXTIDNAMES_H

#include <QtCore/QHash>
#include <QtCore/QString>

class QObject;
class QQmlContext;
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
    // The name that the context itself (not its parents) gives the object, as
    // QQmlContext::nameForObject answers it.
    QString nameForObject(QQmlContext *context, QObject *object);

private:
    static QHash<const QObject *, QString> readNames(const QQmlContextData *data);

    QHash<const QQmlContextData *, QHash<const QObject *, QString>> m_names;
};

#endif // CONTEXTIDNAMES_H
