#ifndef PROCESSRUNNER_H
#define PROCESSRUNNER_H

#include <QtCore/qprocess.h>
#include <QtCore/qstringlist.h>

// Runs a program to its end and keeps what it printed. Used by tests whose cases need a
// process of their own (process-wide state such as QML registrations or the message handler).
struct ProcessResult
{
    bool started = false;
    bool finished = false; // false when it timed out and was killed
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

class ProcessRunner
{
public:
    // env entries are "NAME=value"; "NAME" alone removes the variable from the environment.
    // An empty workingDirectory keeps the caller's.
    static ProcessResult run(const QString &program, const QStringList &arguments,
                             const QStringList &env = {}, int timeoutMs = 30000,
                             const QString &workingDirectory = QString());
};

#endif // PROCESSRUNNER_H
