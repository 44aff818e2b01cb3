#ifndef INSTANCELOCK_H
#define INSTANCELOCK_H

#include <QtCore/qlockfile.h>
#include <QtCore/qstring.h>

#include <memory>

// One live server per project folder: a lock file in the user's runtime folder, named after the
// folder's canonical path, held while the server runs. A second server on the same folder would
// answer the same discovery requests and send every save a second time.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &projectPath);

    // True when this server now holds the folder; false when another live server does.
    bool tryLock();
    // The process id of the server that holds the folder, or 0 when it is not known.
    qint64 holderPid() const { return m_holderPid; }
    QString lockFilePath() const { return m_path; }

    static QString lockFilePathFor(const QString &projectPath);

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    qint64 m_holderPid = 0;
};

#endif // INSTANCELOCK_H
