#ifndef KEPTCODE_H
#define KEPTCODE_H

#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtCore/QString>

class Match;
class QObject;
class QQmlContext;

// The code of a file that a hot reload leaves running: the bindings, handlers and functions of
// the objects that stay, where the save did not change their text.
class KeptCode
{
public:
    // Throws hot_reload_exception when kept code of the match's file uses name and, run on its
    // objects, finds something under it (a property of its object or of the file's root, a
    // context property). Once name is an id, a fresh load reads the id there, while the kept
    // code keeps what it found. Code that found nothing under the name is evaluated again when
    // the id is added, so it does not count.
    static void checkNewId(const Match *match, QObject *liveRoot, const QString &name);

    // Gives name an id slot as ContextIdTable::declare does, after checkNewId when the slot is
    // new to the match's file.
    static void declareId(const Match *match, QObject *liveRoot, QQmlContext *context,
                          const QString &name, const QSet<QPointer<QQmlContext>> &skipped);
};

#endif // KEPTCODE_H
