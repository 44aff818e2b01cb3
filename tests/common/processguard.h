#ifndef PROCESSGUARD_H
#define PROCESSGUARD_H

#include <QtCore/qlist.h>
#include <QtCore/qpointer.h>
#include <QtCore/qprocess.h>

// Ends a program that a test started, and every process the program started, when the guard
// goes out of scope: also when the test fails halfway and returns early. The program gets
// SIGTERM and, when it has not ended after a grace period, SIGKILL; the processes below it that
// are still running then get SIGKILL.
class ProcessGuard
{
public:
    struct Process
    {
        qint64 pid = 0;
        qint64 parent = 0;
        QByteArray startTime; // tells a process apart from a later one with the same pid
    };

    explicit ProcessGuard(QProcess *program);
    ~ProcessGuard();
    ProcessGuard(const ProcessGuard &) = delete;
    ProcessGuard &operator=(const ProcessGuard &) = delete;

    // Remembers the processes below the program as they run now, so that they are ended even
    // when the program itself is gone by the time the guard ends it. Returns them.
    QList<Process> noteDescendants();

    // The running processes below pid, found through /proc.
    static QList<Process> descendants(qint64 pid);
    // Whether the process still runs: it exists, is not a zombie and is the same process.
    static bool isRunning(const Process &process);

private:
    QPointer<QProcess> m_program;
    QList<Process> m_noted;
};

#endif // PROCESSGUARD_H
