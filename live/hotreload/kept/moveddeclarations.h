#ifndef MOVEDDECLARATIONS_H
#define MOVEDDECLARATIONS_H

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class Change;
class Match;
class QObject;

// Objects whose declaration a save moves to a new place, written as it was: into a type file
// of their own (AppTextField { y: 20; ... } saved as NameField { y: 20 } with NameField.qml
// declaring the rest), into a Loader's component, under another parent. The reload makes them
// anew there; what the user did on the old object (text typed, a box ticked, a slider moved)
// goes with it to the new one, as a fresh start with the same input shows it. GUI thread only.
class MovedDeclarations
{
public:
    // Reads, before the changes, the values of the objects that the changes remove and add
    // again elsewhere.
    MovedDeclarations(const QList<Change *> &changes, QObject *liveRoot);

    // After the changes: gives the objects made at the new places the values the user left on
    // the old ones. Throws hot_reload_exception when a value cannot be given back.
    void carry() const;

private:
    // One old object and what the user left on it.
    struct Kept
    {
        QPointer<QObject> holder; // the object that held the old one, which holds the new one
        QList<QPair<QByteArray, QVariant>> values;
    };
    struct Moved
    {
        const Match *to; // the match of the object at the new place
        QList<Kept> objects;
    };

    static QByteArray differingValue(QObject *object, const Kept &kept);
    static void giveValues(QObject *object, const Kept &kept, const Match &to);

    QObject *m_liveRoot;
    QList<Moved> m_moved;
};

#endif // MOVEDDECLARATIONS_H
