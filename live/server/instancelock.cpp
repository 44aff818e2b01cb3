#include "instancelock.h"

#include <QtCore/qcryptographichash.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qstandardpaths.h>

InstanceLock::InstanceLock(const QString &projectPath)
    : m_path(lockFilePathFor(projectPath))
{
}

QString InstanceLock::lockFilePathFor(const QString &projectPath)
{
    const QFileInfo folder(projectPath);
    QString key = folder.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(folder.absoluteFilePath());
    const QByteArray hash
            = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/ZentoLiveServer-") + QString::fromLatin1(hash)
            + QStringLiteral(".lock");
}

bool InstanceLock::tryLock()
{
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    m_lock = std::make_unique<QLockFile>(m_path);
    // Never stale by age: a server runs for days. The lock of a server that died is taken over,
    // since its process is gone.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return true;
    if (m_lock->error() == QLockFile::LockFailedError) {
        QString host;
        QString application;
        m_lock->getLockInfo(&m_holderPid, &host, &application);
        return false;
    }
    // The runtime folder cannot hold a lock (read-only, full): run without one.
    return true;
}
