/*
 * Finds and ends whole trees of processes by reading /proc. Noted descendants pile up in the
 * guard; its destructor notes them once more, stops the program and then kills those still
 * running. A process is identified by pid and start time together, because the system reuses pids.
 */
#include "processguard.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

#include <csignal>

namespace {
// When exists is false, the other fields carry no information.
struct Status
{
    bool exists = false;
    char state = 0;
    qint64 parent = 0;
    QByteArray startTime;
};

// Fields of /proc/<pid>/stat; the command name in parentheses may hold blanks of its own.
Status readStatus(qint64 pid)
{
    Status status;
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return status;
    const QByteArray text = file.readAll();
    // The last parenthesis is the one that closes the name, even if the name holds some itself: in
    // "7 (a) b) S 1" the fields start at "S".
    const int end = text.lastIndexOf(')');
    if (end < 0)
        return status;
    const QList<QByteArray> fields = text.mid(end + 2).split(' ');
    // After the name: state, parent, ... and the start time as the 20th field.
    if (fields.size() < 20)
        return status;
    status.exists = true;
    status.state = fields.at(0).isEmpty() ? 0 : fields.at(0).at(0);
    status.parent = fields.at(1).toLongLong();
    // Kept as text, since it is only ever compared for equality.
    status.startTime = fields.at(19);
    return status;
}
} // namespace

ProcessGuard::ProcessGuard(QProcess *program)
    : m_program(program)
{
}

ProcessGuard::~ProcessGuard()
{
    // The pointer turns null when the QProcess is deleted first, and then only the noted processes
    // are left to end.
    if (m_program && m_program->state() != QProcess::NotRunning) {
        // This must come before the program ends: its children then get another parent and can no
        // longer be found below it.
        noteDescendants();
        m_program->terminate();
        if (!m_program->waitForFinished(5000)) {
            m_program->kill();
            m_program->waitForFinished(5000);
        }
    }
    for (const Process &process : qAsConst(m_noted)) {
        // The check just before keeps the signal from hitting a newer process that was given the
        // same pid.
        if (isRunning(process))
            ::kill(pid_t(process.pid), SIGKILL);
    }
}

QList<ProcessGuard::Process> ProcessGuard::noteDescendants()
{
    if (!m_program || m_program->state() == QProcess::NotRunning)
        return {};
    const QList<Process> found = descendants(m_program->processId());
    for (const Process &process : found) {
        bool known = false;
        // Repeated calls add only processes not noted yet; the start time lets a reused pid count
        // as new.
        for (const Process &noted : qAsConst(m_noted))
            known = known || (noted.pid == process.pid && noted.startTime == process.startTime);
        if (!known)
            m_noted.append(process);
    }
    return found;
}

QList<ProcessGuard::Process> ProcessGuard::descendants(qint64 pid)
{
    QList<Process> all;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        const Status status = readStatus(candidate);
        if (status.exists && status.state != 'Z')
            all.append({candidate, status.parent, status.startTime});
    }
    QList<Process> found;
    // Searches level by level: from 10, with 11 below 10 and 12 below 11, it finds 11 and then 12.
    // The starting pid itself is not in the result.
    QList<qint64> parents {pid};
    while (!parents.isEmpty()) {
        const qint64 parent = parents.takeFirst();
        for (const Process &process : qAsConst(all)) {
            if (process.parent == parent) {
                found.append(process);
                parents.append(process.pid);
            }
        }
    }
    return found;
}

bool ProcessGuard::isRunning(const Process &process)
{
    const Status status = readStatus(process.pid);
    return status.exists && status.state != 'Z' && status.startTime == process.startTime;
}
