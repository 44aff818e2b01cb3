/*
 * Unpacks a zip archive into a folder beside the target and swaps that folder in once the last
 * entry is written. create() makes the job, start() runs run() on a pool thread, and run() hands
 * the open archive to extractEntries(), which walks the entries in archive order. Progress and the
 * result leave as signals; the cancel flag is the one field that changes after construction.
 * moveIntoPlace() and settleReplacement() share the ".replaced" name, so the second can finish or
 * undo what the first left half done.
 */
#include "packageextraction.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qthreadpool.h>

#include <unzip.h>

namespace {

// A name that stays inside the target folder: relative, without ".." parts.
bool isSafeEntryName(const QByteArray &name)
{
    // A zero byte is refused because C file functions would end the name there, so the checked
    // name and the name on disk could differ.
    if (name.isEmpty() || name.startsWith('/') || name.contains('\0'))
        return false;
    const QList<QByteArray> parts = name.split('/');
    for (const QByteArray &part : parts) {
        // The whole part has to match: "a/../b" is refused, while "a..b/c" passes.
        if (part == "..")
            return false;
    }
    return true;
}

// minizip does not open an archive without entries: a lone end-of-central-directory record.
bool isEmptyArchive(const QString &path)
{
    QFile file(path);
    // The bare record is 22 bytes long, so an archive with a trailing comment does not count as
    // empty here. The size test also avoids reading a large file into memory.
    if (file.size() != 22 || !file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray record = file.readAll();
    // The four bytes at offset 8 are the two 16-bit entry counts, for this disk and for the whole
    // archive; both must be zero.
    return record.startsWith("PK\x05\x06") && record.mid(8, 4) == QByteArray(4, '\0');
}

// Where moveIntoPlace() keeps the old content while the new one is moved in.
QString asideName(const QString &target)
{
    return target + QStringLiteral(".replaced");
}

// exists() follows links and is false for a link whose target is gone; the isSymLink() test lets
// such a link count as occupying the name.
bool existsOrIsLink(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Removes a file, a link (not what it points to) or a folder with its content.
bool removeEntry(const QString &path)
{
    const QFileInfo info(path);
    // isDir() follows links as well: without the second test, a link to a folder would cost the
    // linked folder its content.
    if (info.isDir() && !info.isSymLink())
        return QDir(path).removeRecursively();
    return QFile::remove(path);
}

// Holds the minizip handles of one run. The destructor closes an open entry before the archive it
// belongs to; run() clears `archive` after closing it, so that it is not closed twice.
struct OpenFiles
{
    unzFile archive = nullptr;
    bool entryOpen = false;
    ~OpenFiles()
    {
        if (entryOpen)
            unzCloseCurrentFile(archive);
        if (archive)
            unzClose(archive);
    }
};

} // namespace

PackageExtraction::PackageExtraction(const QString &archivePath, const QString &targetFolder)
    : m_archivePath(archivePath)
    , m_targetFolder(targetFolder)
{
}

QString PackageExtraction::temporaryFolder(const QString &targetFolder)
{
    // A sibling of the target, so the final rename stays within one parent folder: "/data/pack" is
    // prepared in "/data/pack.partial".
    return targetFolder + QStringLiteral(".partial");
}

bool PackageExtraction::moveIntoPlace(const QString &source, const QString &target)
{
    // Renames never replace: an existing target is moved aside explicitly.
    if (!existsOrIsLink(target))
        return QDir().rename(source, target);
    const QString aside = asideName(target);
    // What an earlier run left aside may be the only copy of the old content, so it is not
    // overwritten. settleReplacement() has to clear it before a replacement can succeed.
    if (existsOrIsLink(aside)) {
        qWarning() << "DownloadableResource: Can not replace" << target << "while" << aside
                   << "exists";
        return false;
    }
    // From here until the second rename nothing exists at `target`. If the process ends in
    // between, settleReplacement() finds only the aside entry and moves it back.
    if (!QDir().rename(target, aside)) {
        qWarning() << "DownloadableResource: Can not move aside" << target;
        return false;
    }
    if (!QDir().rename(source, target)) {
        qWarning() << "DownloadableResource: Can not move" << source << "to" << target;
        QDir().rename(aside, target);
        return false;
    }
    // The new content is already in place, so a failed removal only warns and the result stays
    // true.
    if (!removeEntry(aside))
        qWarning() << "DownloadableResource: Can not remove the replaced" << aside;
    return true;
}

void PackageExtraction::settleReplacement(const QString &target)
{
    const QString aside = asideName(target);
    if (!existsOrIsLink(aside))
        return;
    if (existsOrIsLink(target))
        removeEntry(aside);
    else
        QDir().rename(aside, target);
}

std::shared_ptr<PackageExtraction> PackageExtraction::create(const QString &archivePath,
                                                             const QString &targetFolder,
                                                             QObject *receiver)
{
    // Released with deleteLater, which is safe from the pool thread too.
    std::shared_ptr<PackageExtraction> job(new PackageExtraction(archivePath, targetFolder),
                                           [](PackageExtraction *p) { p->deleteLater(); });
    // moveToThread() has to be called from the thread the object lives in, so it happens here,
    // before the job is handed on. deleteLater() then takes effect in the receiver's event loop.
    job->moveToThread(receiver->thread());
    return job;
}

void PackageExtraction::start(const std::shared_ptr<PackageExtraction> &job)
{
    // The lambda holds its own shared pointer, which keeps the job alive until extractFinished has
    // been emitted, even when the caller drops its handle.
    QThreadPool::globalInstance()->start([job] { emit job->extractFinished(job->run()); });
}

bool PackageExtraction::run()
{
    const QString temporary = temporaryFolder(m_targetFolder);
    QDir(temporary).removeRecursively();
    if (!QDir().mkpath(temporary)) {
        qWarning() << "DownloadableResource: Can not create directory" << temporary;
        return false;
    }
    OpenFiles files;
    files.archive = unzOpen(QFile::encodeName(m_archivePath).constData());
    bool success = false;
    // unzOpen() fails for an archive without entries too. That case is told apart here and ends as
    // a success with an empty target folder.
    if (!files.archive && isEmptyArchive(m_archivePath)) {
        emit extractionProgressChanged(0);
        success = true;
    } else if (!files.archive)
        qWarning() << "DownloadableResource: Zip file can't be opened:" << m_archivePath;
    else
        success = extractEntries(&files);
    if (files.archive) {
        unzClose(files.archive);
        files.archive = nullptr;
    }
    if (success && !moveIntoPlace(temporary, m_targetFolder))
        success = false;
    if (!success)
        QDir(temporary).removeRecursively();
    return success;
}

bool PackageExtraction::extractEntries(void *openFiles)
{
    // OpenFiles is local to this source file, so the header can only declare the parameter as void
    // *. run() keeps the ownership.
    OpenFiles &files = *static_cast<OpenFiles *>(openFiles);
    unz_global_info global;
    if (unzGetGlobalInfo(files.archive, &global) != UNZ_OK) {
        qWarning() << "DownloadableResource: Can't read file info";
        return false;
    }
    int lastPercentage = -1;
    emit extractionProgressChanged(0);
    if (global.number_entry == 0)
        return true;
    if (m_cancel)
        return false;

    // Paths are joined as bytes, because zip names arrive as bytes, and are decoded only where Qt
    // needs a QString.
    const QByteArray base = QFile::encodeName(temporaryFolder(m_targetFolder)) + '/';
    QByteArray name(MaximumNameLength, Qt::Uninitialized);
    QByteArray buffer(8192, Qt::Uninitialized);
    for (uLong i = 0; i < global.number_entry; ++i) {
        unz_file_info info;
        if (unzGetCurrentFileInfo(files.archive, &info, name.data(), uLong(name.size()), nullptr, 0,
                                  nullptr, 0)
            != UNZ_OK) {
            qWarning() << "DownloadableResource: Can not read file info";
            return false;
        }
        // minizip fills no more than the buffer but reports the full length, so a longer name
        // would be cut. 511 bytes is the longest name accepted.
        if (info.size_filename >= uLong(MaximumNameLength)) {
            qWarning() << "DownloadableResource: Refusing an entry name of" << info.size_filename
                       << "bytes";
            return false;
        }
        const QByteArray entry = name.left(int(info.size_filename));
        if (!isSafeEntryName(entry)) {
            qWarning() << "DownloadableResource: Refusing the entry" << entry;
            return false;
        }
        const QByteArray target = base + entry;
        if (entry.endsWith('/')) {
            if (!QDir().mkpath(QFile::decodeName(target))) {
                qWarning() << "DownloadableResource: Can not create directory" << target;
                return false;
            }
        } else {
            if (unzOpenCurrentFile(files.archive) != UNZ_OK) {
                qWarning() << "DownloadableResource: Can not open file" << entry;
                return false;
            }
            files.entryOpen = true;
            // An archive need not list a folder before its files, so the parent is made for each
            // file. For "a/b.txt" that is "a" in the temporary folder; a name without a slash
            // gives the temporary folder itself.
            const QString folder = QFile::decodeName(target.left(target.lastIndexOf('/')));
            if (!QDir().mkpath(folder)) {
                qWarning() << "DownloadableResource: Can not create directory" << folder;
                return false;
            }
            QFile out(QFile::decodeName(target));
            if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                qWarning() << "DownloadableResource: Can not open destination file" << target;
                return false;
            }
            int read;
            while ((read
                    = unzReadCurrentFile(files.archive, buffer.data(), unsigned(buffer.size())))
                   > 0) {
                if (out.write(buffer.constData(), read) != read) {
                    qWarning() << "DownloadableResource: Can not write" << target << ":"
                               << out.errorString();
                    return false;
                }
            }
            // The loop ends at 0, the end of the entry, and at a negative error code; only the
            // sign tells them apart.
            if (read < 0) {
                qWarning() << "DownloadableResource: Can not read zip file" << entry
                           << "error code is" << read;
                return false;
            }
            // The last buffered piece is written out here: a full disk may show only now.
            out.close();
            if (out.error() != QFileDevice::NoError) {
                qWarning() << "DownloadableResource: Can not write" << target << ":"
                           << out.errorString();
                return false;
            }
        }
        if (files.entryOpen) {
            unzCloseCurrentFile(files.archive);
            files.entryOpen = false;
        }
        // `i` counts the entries before this one: four entries report 0, 25, 50 and 75, and
        // extractFinished marks the end. Equal percentages in a row are sent once.
        const int percentage = int(double(i) * 100 / double(global.number_entry));
        if (percentage != lastPercentage) {
            lastPercentage = percentage;
            emit extractionProgressChanged(percentage);
        }
        // Tested before the cancel flag: once the last entry is written the extraction is
        // complete, even if a cancel arrived meanwhile.
        if (i + 1 == global.number_entry)
            return true;
        if (m_cancel)
            return false;
        if (unzGoToNextFile(files.archive) != UNZ_OK) {
            qWarning() << "DownloadableResource: Can not read next file";
            return false;
        }
    }
    return true;
}
