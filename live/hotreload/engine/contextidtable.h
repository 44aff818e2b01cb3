#ifndef CONTEXTIDTABLE_H
#define CONTEXTIDTABLE_H

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QObject;
class QQmlContext;
class QQmlEngine;

// The ids of a running document's context. The engine resolves a document's ids ahead of every
// property of a binding's scope object and of the document's root object; a name that only
// resolves as a context property further up ranks below them, so an id such as x would read as
// the item's own x. An id that is new to a document therefore gets a slot of its own in the
// context that a fresh load would give it, beside the ids compiled into it.
class ContextIdTable
{
public:
    // Makes sure that name has an id slot that an assignment of the id in context reaches:
    // nothing happens when context or one of its parents already has one; otherwise the first
    // context on the way up that is not skipped gets a new slot, holding no object, when it is a
    // context the engine made for a document or component. Throws hot_reload_exception when the
    // slot could be added but does not resolve.
    static void declare(QQmlContext *context, const QString &name,
                        const QSet<QPointer<QQmlContext>> &skipped);

    // The names that the code uses other than as a member of something (not after a full stop).
    static QSet<QString> freeNames(const QString &code);

    // The context that declare() would give a new slot for name; null when it would add none.
    static QQmlContext *newSlotContext(QQmlContext *context, const QString &name,
                                       const QSet<QPointer<QQmlContext>> &skipped);

    // The first id of context or of its parents that the code names and that one of the
    // objects has as a member (property, signal or method); empty when there is none. Code
    // compiled apart from the document that gives the ids finds such a name as the member of
    // its own object before it finds the id.
    static QString shadowedId(QQmlContext *context, const QStringList &code,
                              const QList<QObject *> &objects);

    // Where the engine's id tables look for a name: the attempt-th slot of a table of size
    // slots for a name whose key is key.
    using Probing = uint (*)(quint64 key, uint size, uint attempt);
    static uint enginesProbing(quint64 key, uint size, uint attempt);

    // Whether names that declare() adds with probing are found by the engine's own lookup:
    // checked on a context of a document compiled here, with its compiled ids looked up both
    // ways and enough added ones for its table to grow. A refusal is logged.
    static bool probingHolds(QQmlEngine *engine, Probing probing = enginesProbing);

    // Whether declare() can add ids: probingHolds() asked of the first engine, the answer kept
    // for the process. When it cannot, declare() throws hot_reload_exception.
    static bool addsIds(QQmlEngine *engine);

    // The id slot of name in context alone, -1 when it has none. Names are unique in a
    // context's table: one pass over it finds the slot, so that renaming many ids of a file
    // stays linear.
    static int slot(QQmlContext *context, const QString &name);
};

#endif // CONTEXTIDTABLE_H
