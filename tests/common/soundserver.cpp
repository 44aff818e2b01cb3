/*
 * Starts a private PulseAudio process, waits for its socket to appear and then publishes the
 * address in this process's environment. The guard both ends the server and marks success: after
 * construction it is set only if the socket appeared.
 */
#include "soundserver.h"

#include <QtCore/qdeadlinetimer.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qthread.h>

SoundServer::SoundServer(const QString &folder)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
        m_problem = QStringLiteral("no PulseAudio server program is installed");
        return;
    }
    QDir().mkpath(folder);
    const QString socket = folder + QStringLiteral("/native");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Keeps the server away from the user's own configuration and runtime files.
    environment.insert(QStringLiteral("HOME"), folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder);
    m_server = std::make_unique<QProcess>();
    m_server->setProcessEnvironment(environment);
    m_server->setProcessChannelMode(QProcess::MergedChannels);
    // With -n the default startup script is skipped, so just the modules named here are loaded;
    // the idle time of -1 keeps the server up while no client is connected.
    m_server->start(
            QStringLiteral("pulseaudio"),
            {QStringLiteral("-n"), QStringLiteral("--daemonize=no"),
             QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disable-shm=yes"),
             QStringLiteral("--use-pid-file=no"), QStringLiteral("-L"),
             QStringLiteral("module-null-sink"), QStringLiteral("-L"),
             QStringLiteral("module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    m_guard = std::make_unique<ProcessGuard>(m_server.get());
    const QDeadlineTimer deadline(5000);
    while (!QFile::exists(socket) && m_server->state() != QProcess::NotRunning
           && !deadline.hasExpired())
        QThread::msleep(50);
    if (!QFile::exists(socket)) {
        // No event loop ran during the wait, so this fetches output that is already there for the
        // message.
        m_server->waitForReadyRead(0);
        m_problem = QStringLiteral("the PulseAudio server did not start: ")
                + QString::fromLocal8Bit(m_server->readAll());
        // Destroying the guard ends a server that still runs and makes isRunning() false.
        m_guard.reset();
        return;
    }
    qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
}

SoundServer::~SoundServer()
{
    // Unset only if the constructor set it. The members go afterwards in reverse order, so the
    // guard stops the server while its QProcess still exists.
    if (m_guard)
        qunsetenv("PULSE_SERVER");
}
