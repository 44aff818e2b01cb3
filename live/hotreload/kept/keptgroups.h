#ifndef KEPTGROUPS_H
#define KEPTGROUPS_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QObject;

// The groups of a DelegateModel that the user put rows into or took rows out of
// (items.addGroups, setGroups from a list filtered on a group). A delegate model given another
// delegate takes all its rows out and in again, each back in only the groups that include rows
// by default, where a fresh start on which the user moved the same rows has them in the user's
// groups: a filtered list would show again the rows moved out of its group. A KeptGroups notes
// the groups of each row of the models before the save writes their delegate; restore() puts
// each row back in them. GUI thread only.
class KeptGroups
{
public:
    // Notes the rows of the delegate models among objects, which the project declared (a view's
    // own delegate model has no groups of the user's).
    explicit KeptGroups(const QList<QObject *> &objects);

    // The delegate models declared under liveRoot whose delegate is component.
    static QList<QObject *> withDelegate(QObject *liveRoot, QObject *component);

    // Puts each row of a model whose delegate was written back in the groups it was in. Throws
    // hot_reload_exception when rows were in groups and none of the model's groups takes rows by
    // default: the rows taken in again are in none, where nothing tells them apart.
    void restore() const;

private:
    struct Model
    {
        QPointer<QObject> model;
        QPointer<QObject> delegate; // before the save
        QHash<int, QStringList> groups; // by row, of the rows in a group
    };
    QList<Model> m_models;
};

#endif // KEPTGROUPS_H
