#include "localclientprocess.h"

#include <QtCore/qcoreapplication.h>

#include <csignal>
#include <unistd.h>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

LocalClientProcess::LocalClientProcess(QObject *parent)
    : QProcess(parent)
    , m_serverPid(QCoreApplication::applicationPid())
{
}

void LocalClientProcess::setupChildProcess()
{
    // Runs in the child between fork and exec: only async-signal-safe calls. The request
    // survives the exec of the client's start script and of the client it execs.
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The server may have ended before the request was made.
    if (::getppid() != pid_t(m_serverPid))
        ::_exit(1);
#endif
}
