/*
 * Runs a program with a changed copy of the caller's environment and blocks until it ends or its
 * time is up.
 */
#include "processrunner.h"

#include <QtCore/qprocess.h>

ProcessResult ProcessRunner::run(const QString &program, const QStringList &arguments,
                                 const QStringList &env, int timeoutMs,
                                 const QString &workingDirectory)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &entry : env) {
        // Only the first "=" splits, so "A=b=c" sets A to "b=c", while "A=" sets an empty value
        // instead of removing A.
        const int eq = entry.indexOf(QLatin1Char('='));
        if (eq < 0)
            environment.remove(entry);
        else
            environment.insert(entry.left(eq), entry.mid(eq + 1));
    }

    QProcess process;
    process.setProcessEnvironment(environment);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.start(program, arguments);

    ProcessResult result;
    result.started = process.waitForStarted();
    // The exit code is still -1 here, so callers that check only for 0 see a failure.
    if (!result.started)
        return result;
    result.finished = process.waitForFinished(timeoutMs);
    if (!result.finished) {
        process.kill();
        // Waits until the killed process is gone, so that what it printed before can still be read
        // below.
        process.waitForFinished();
    }
    // After a crash or a kill the exit code has no meaning, so -1 stands for both.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.standardOutput = process.readAllStandardOutput();
    result.standardError = process.readAllStandardError();
    return result;
}
