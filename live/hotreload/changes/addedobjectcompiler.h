#ifndef ADDEDOBJECTCOMPILER_H
#define ADDEDOBJECTCOMPILER_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUrl>
#include <QtCore/QVector>

#include <memory>
#include <vector>

class Change;
class Match;
class QObject;
class QQmlComponent;
class QQmlEngine;

// Compiles the objects that one hot reload adds to a file in one go: each object becomes a
// component of one document made of the file's header and all the added objects' texts, so
// that the imports are resolved and the document is compiled and linked once for the file
// instead of once for each object. Lives on the GUI thread for the length of the reload;
// object changes ask the one that is current.
class AddedObjectCompiler
{
public:
    // Takes note of the additions among the changes; compiles nothing yet.
    explicit AddedObjectCompiler(const QList<Change *> &changes);
    ~AddedObjectCompiler();

    // The compiler of the reload running on this thread, if any.
    static AddedObjectCompiler *current();

    // A component that creates the match's new object, compiled with the other additions of
    // its file on first use. Null when the match is no noted addition or the shared document
    // does not compile or create: the object is then compiled on its own, which reports its
    // own errors. Owned by the compiler, valid until it is destroyed.
    QQmlComponent *componentFor(const Match *match, QQmlEngine *engine);

    // How many siblings that this reload adds stand after the match's new object among the
    // last reverseIndex default-property siblings of the new text (the match itself not
    // counted). Counted once for each parent.
    int addedSiblingsAfter(const Match *match, int reverseIndex);
    // The same, counted over the parent's sub matches.
    static int countAddedSiblingsAfter(const Match *match, int reverseIndex);

private:
    Q_DISABLE_COPY(AddedObjectCompiler)

    struct File
    {
        QUrl url;
        QList<const Match *> matches; // in the order of the change list
        bool compiled = false;
        std::unique_ptr<QObject> holder; // the shared document's root; owns the components
        QHash<const Match *, QQmlComponent *> components;
    };

    static void compile(File &file, QQmlEngine *engine);

    std::vector<File> m_files;
    // The reverse sibling indexes of the added sub matches of a parent, ascending.
    QHash<const Match *, QVector<int>> m_addedIndexes;
    QHash<const Match *, int> m_fileOfMatch;
    AddedObjectCompiler *m_outer = nullptr;
};

#endif // ADDEDOBJECTCOMPILER_H
