#include "storestep.h"

#include "bulksendrecord.h"
#include "cachefolder.h"
#include "loadedfiles.h"
#include "tracker.h"
#include "zentoliveengine.h"

#include "engine/qmlengineaccess.h"
#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "reader/qmljssimplereader.h"
#include "runtime/utils.h"
#include <matchengine.h>

#include <QtCore/qdebug.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporaryfile.h>
#include <QtCore/qtimer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
QString untilNul(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
}
} // namespace

StoreStep::StoreStep(ZentoLiveEngine &engine, const Store &store)
    : m_engine(engine)
    , m_store(store)
{
}

void StoreStep::run(const Job &job) const
{
    const QString path = targetPath(job);
    if (path.isEmpty())
        return;

    // Written to a new file of its own beside the target and renamed over it: a crash or a full
    // disk never leaves a truncated project file, and the new file is created exclusively, so it
    // never follows a link planted under its name.
    QTemporaryFile file(path + QStringLiteral(".zento-part"));
    if (!file.open()) {
        qWarning().noquote() << "Unable to save file: " + file.errorString();
        return;
    }
    file.setAutoRemove(false);
    // The reload timer runs while the file is prepared and stored: the reload it starts is
    // queued on this worker behind this job, so it sees the stored file and its matches, and
    // the user does not wait for the work of the store on top of the timer.
    if (job.mayStartReload && !m_store.bulkRunning)
        QMetaObject::invokeMethod(m_engine.reloadTimer(), QOverload<>::of(&QTimer::start),
                                  Qt::QueuedConnection);
    const bool isQml = job.document.endsWith(QLatin1String(".qml"));
    bool loadedFileChanged = false;
    bool loadedFileAdded = false;
    const QString previousText
            = readPrevious(job, path, isQml, &loadedFileChanged, &loadedFileAdded);

    QMutexLocker locker(&m_store.lock);
    QByteArray bytes = job.content;
    if (QFileInfo(path).fileName() == QLatin1String("qmldir")) {
        // The listing stored before is still in its place: the new one is renamed over it.
        QFile listed(path);
        const QStringList singletons = LoadedFiles::newSingletons(
                listed.open(QIODevice::ReadOnly) ? listed.readAll() : QByteArray(), job.content);
        if (!singletons.isEmpty())
            m_store.newSingletons[job.document] += singletons;
        if (m_store.hotReloading)
            registerQmlDirTypes(path, job.content);
    }

    bool matchFailed = false;
    // What the store reads and what the match lets go are freed once the file is stored, while
    // the reload timer runs.
    QQmlJS::SimpleReader reader;
    QQmlJS::SimpleReaderNode::Ptr root;
    if (isQml)
        bytes = matchedText(job, path, previousText, reader, root, &matchFailed);

    if (!replaceFile(file, path, bytes, isQml))
        return;

    if (loadedFileChanged && !m_store.changedLoadedFiles.contains(job.document))
        m_store.changedLoadedFiles.append(job.document);
    if (loadedFileAdded && !m_store.addedLoadedFiles.contains(job.document))
        m_store.addedLoadedFiles.append(job.document);

    // A failed match keeps hot reloading off for the reload it causes.
    if (m_store.reEnablePending && !matchFailed) {
        m_store.hotReloading = true;
        m_store.reEnablePending = false;
    }
    root.reset();
    m_store.matchEngine.releaseReplacedMatches();
}

QString StoreStep::targetPath(const Job &job) const
{
    const QString path
            = ZentoLiveEngine::projectFilePath(job.basePath, job.projectName, job.document);
    if (path.isEmpty()) {
        qWarning().noquote() << "Refusing to store" << job.document << "of project"
                             << job.projectName;
        return QString();
    }
    if (m_store.bulkRunning)
        m_store.bulkSend.noteStoredFile(path);
    const QFileInfo info(path);
    const QString projectFolder = ZentoLiveEngine::projectFolderPath(job.basePath, job.projectName);
    // No symbolic link may lead the write out of the project folder: neither the project folder,
    // nor a folder on the way, nor the file itself may be one.
    if (!CacheFolder::makePath(projectFolder, info.absolutePath()) || info.isSymLink()) {
        qWarning().noquote() << "Refusing to store" << job.document << "of project"
                             << job.projectName << "through a symbolic link";
        return QString();
    }
    return path;
}

QString StoreStep::readPrevious(const Job &job, const QString &path, bool isQml,
                                bool *loadedFileChanged, bool *loadedFileAdded)
{
    const bool appliedHot = LoadedFiles::isAppliedHot(job.document);
    QString previousText;
    // A file sent again as it was (as on every connection) changes nothing that runs.
    *loadedFileChanged = false;
    *loadedFileAdded = false;
    if (isQml || !appliedHot) {
        QFile previous(path);
        const bool existed = previous.open(QIODevice::ReadOnly);
        if (isQml && existed)
            previousText = untilNul(previous.readAll());
        else if (!appliedHot) {
            *loadedFileAdded = !existed;
            *loadedFileChanged = existed && previous.readAll() != job.content;
        }
    }
    return previousText;
}

QByteArray StoreStep::matchedText(const Job &job, const QString &path, QString previousText,
                                  QQmlJS::SimpleReader &reader, QQmlJS::SimpleReaderNode::Ptr &root,
                                  bool *matchFailed) const
{
    QString newText = untilNul(job.content);
    root = reader.readFromSource(newText);
    // A file saved again before the reload of its last save ran is compared with the text
    // that runs, not with the stored one: the reload applies the changes of both saves.
    const auto running = m_store.runningTexts.constFind(path);
    if (running != m_store.runningTexts.constEnd())
        previousText = running.value();
    else
        m_store.runningTexts.insert(path, previousText);
    m_store.changedFiles.append(path);
    bool rootUpdated = false;
    newText = m_engine.insertCustomIds(root, newText, path, &rootUpdated);
    try {
        newText = m_store.matchEngine.match(previousText.isEmpty() ? QString() : previousText,
                                            newText, path,
                                            rootUpdated ? root : QQmlJS::SimpleReaderNode::Ptr());
    } catch (const std::exception &exception) {
        refuseHotReload(job, exception);
        *matchFailed = true;
    }
    return newText.toUtf8();
}

void StoreStep::refuseHotReload(const Job &job, const std::exception &exception) const
{
    const QString message = hot_reload_exception::describe(
            exception, ZentoLiveEngine::projectFolderPath(job.basePath, job.projectName));
    qCWarning(logHR).noquote() << "Cannot use hot reload:" << message;
    QMetaObject::invokeMethod(
            &m_engine,
            [message] {
                Tracker::instance()->trackEvent(
                        QStringLiteral("LC: HotReload Failed"),
                        QVariantMap {{QStringLiteral("errorMessage"), message}});
            },
            Qt::QueuedConnection);
    m_store.hotReloading = false;
    // The running objects stay those of the last text that parsed; a later save matched
    // against this one would pair with nothing that runs. Hot reloading stays off until
    // a full reload has run the stored files.
    m_store.reEnablePending = false;
}

bool StoreStep::replaceFile(QTemporaryFile &file, const QString &path, const QByteArray &bytes,
                            bool isQml) const
{
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    const QString error = file.errorString();
    file.close();
    if (written
        && ::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData())
                == 0)
        return true;
    qWarning().noquote() << "Unable to save file: "
                    + (written ? QString::fromLocal8Bit(strerror(errno)) : error);
    file.remove();
    if (isQml) {
        m_store.changedFiles.removeOne(path);
        if (!m_store.changedFiles.contains(path))
            m_store.runningTexts.remove(path);
    }
    return false;
}

void StoreStep::registerQmlDirTypes(const QString &filePath, const QByteArray &content) const
{
    const QString folder = QFileInfo(filePath).absolutePath();
    const QList<QmlEngineAccess::QmlDirType> types
            = QmlEngineAccess::qmlDirTypes(untilNul(content));
    for (const QmlEngineAccess::QmlDirType &entry : types) {
        if (!CacheFolder::isPlainRelativePath(entry.fileName)) {
            qCWarning(logHR).noquote()
                    << "QML file as defined in qmldir is refused:" << entry.fileName;
            continue;
        }
        const QString path = folder + QLatin1Char('/') + entry.fileName;
        if (!QFileInfo::exists(path)) {
            qCWarning(logHR).noquote() << "QML file as defined in qmldir does not exist:" << path;
            continue;
        }
        const bool singleton = entry.singleton;
        const int major = entry.majorVersion;
        const int minor = entry.minorVersion;
        const QString typeName = entry.typeName;
        // Type registration belongs to the GUI thread.
        QMetaObject::invokeMethod(
                &m_engine,
                [singleton, path, major, minor, typeName] {
                    QmlEngineAccess::registerQmlDirEntry(singleton, path, major, minor, typeName);
                },
                Qt::QueuedConnection);
    }
}
