#ifndef STORESTEP_H
#define STORESTEP_H

#include "reader/qmljssimplereader.h"

#include <QtCore/qbytearray.h>
#include <QtCore/qhash.h>
#include <QtCore/qmap.h>
#include <QtCore/qmutex.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

#include <exception>

class BulkSendRecord;
class MatchEngine;
class QTemporaryFile;
class ZentoLiveEngine;

// The store of one document that the live server pushes, run on the live engine's worker
// thread in arrival order: the file is written into the project cache, safely against links
// and half-written files; a QML file gets its auto ids and is matched with the text that runs,
// for the next hot reload; a qmldir registers its types while hot reloading is on; a file that
// a reload loads without applying it hot is noted when it changes or is added; and the reload
// timer is started for the reload that the stored file calls for.
class StoreStep
{
public:
    // One document to store, with what it needs of the GUI thread's values, taken when it was
    // pushed.
    struct Job
    {
        QString document;
        QByteArray content;
        QString basePath;
        QString projectName;
        bool mayStartReload = false; // a document other than the welcome view is active
    };

    // The engine's store that the step reads and writes.
    struct Store
    {
        // Shared with the GUI thread, guarded by lock.
        QRecursiveMutex &lock;
        QStringList &changedFiles;
        QStringList &changedLoadedFiles;
        QStringList &addedLoadedFiles;
        // Module listings (paths relative to the project) with the singletons they newly declare.
        QMap<QString, QStringList> &newSingletons;
        QHash<QString, QString> &runningTexts;
        bool &hotReloading;
        bool &reEnablePending;
        MatchEngine &matchEngine;
        // Worker thread only.
        bool &bulkRunning;
        BulkSendRecord &bulkSend;
    };

    // engine gives the auto ids, and takes the queued calls to the GUI thread.
    StoreStep(ZentoLiveEngine &engine, const Store &store);

    void run(const Job &job) const;

private:
    // The steps of run(). The file's path in the project cache; empty, and told, when the
    // document may not be stored there.
    QString targetPath(const Job &job) const;
    // The text of a QML file that the store holds; for a file that a reload loads without
    // applying it hot, whether the stored file changes, or is added.
    static QString readPrevious(const Job &job, const QString &path, bool isQml,
                                bool *loadedFileChanged, bool *loadedFileAdded);
    // The new text of a QML file with its auto ids, matched with the text that runs; reader
    // and root keep what was read until the file is stored. A failed match turns hot reloading
    // off and sets matchFailed.
    QByteArray matchedText(const Job &job, const QString &path, QString previousText,
                           QQmlJS::SimpleReader &reader, QQmlJS::SimpleReaderNode::Ptr &root,
                           bool *matchFailed) const;
    void refuseHotReload(const Job &job, const std::exception &exception) const;
    // Writes bytes to file and renames it over path; false, told and forgotten by the store,
    // when that fails.
    bool replaceFile(QTemporaryFile &file, const QString &path, const QByteArray &bytes,
                     bool isQml) const;
    // Registers the QML types that a stored qmldir file declares, on the GUI thread.
    void registerQmlDirTypes(const QString &filePath, const QByteArray &content) const;

    ZentoLiveEngine &m_engine;
    Store m_store;
};

#endif // STORESTEP_H
