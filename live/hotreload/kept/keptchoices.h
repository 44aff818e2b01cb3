#ifndef KEPTCHOICES_H
#define KEPTCHOICES_H

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

class Change;
class ComparisonModel;
class QObject;

// The choices the user made in holders that a reload's changes touch. A holder's current index
// names one of its children (the page a StackLayout shows, a SwipeView's page, a TabBar's tab,
// any other Container's item) or one of its model's elements (a ComboBox's entry, a
// Tumbler's). Children added or removed before the chosen one leave the number where it was,
// a written model resets it, and rows set anew in a ListModel it shows leave it, so the choice
// would land on another child or entry. A choice the user made (the index is not what the
// holder's text gives it) goes back to its child, or to the entry of the same text, wherever
// it stands after the changes; an entry whose text the save edits is the new entry paired with
// it as siblings are paired (a count of entries is read as the entries' numbers: 12 written as
// the twelve month names pairs each number with the name at its index). Where the user made
// none, or the chosen one is gone, the holder takes the index its text gives it, as a fresh
// start does. Holders whose index a binding gives, or whose index the save writes, are left to
// that; only holders whose indexes are bound to each other's share one choice, which goes back
// to its child once, in one of them.
class KeptChoices
{
public:
    // Notes the choices; before the changes run.
    KeptChoices(const QList<Change *> &changes, QObject *liveRoot);

    // After the changes ran.
    void restore() const;

private:
    struct Holder
    {
        QPointer<QObject> holder;
        bool byModel = false; // the index names an entry of its model, not a child
        bool chosen = false; // the user set the index
        int index = -1; // before the changes
        int textIndex = -1; // the index the holder's text gives it; -1: the holder's default
        QPointer<QObject> child; // the chosen child
        QPointer<QObject> repeater; // the Repeater that made the chosen child, and its row
        int row = -1;
        QString entry; // the text of the chosen entry
        QStringList entries; // the texts of all entries, for a chosen one
        bool currentFocused = false; // whether the view's current entry had the focus
        // The place of the highlight among the items of a list view that shows the entries (a
        // tumbler's that does not wrap), as MovedRows::highlightPlace() gives it.
        int highlightAt = -2;
    };

    void note(QObject *holder, bool byModel);

    QList<Holder> m_holders;
    QList<QObject *> m_indexWritten; // holders whose index the save writes
    ComparisonModel *m_model = nullptr;
};

#endif // KEPTCHOICES_H
