#ifndef ADDEDOBJECTCOMPILER_H
#define ADDEDOBJECTCOMPILER_H

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QUrl>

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
    QHash<const Match *, int> m_fileOfMatch;
    AddedObjectCompiler *m_outer = nullptr;
};

#endif // ADDEDOBJECTCOMPILER_H
