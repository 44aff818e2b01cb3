#ifndef SOUNDSERVER_H
#define SOUNDSERVER_H

#include <processguard.h>

#include <QtCore/qprocess.h>
#include <QtCore/qstring.h>

#include <memory>

// A PulseAudio server of the test's own with a silent output, reached only through a socket in
// a folder the test owns; PULSE_SERVER points the multimedia back end at it. The server ends
// with this object.
class SoundServer
{
public:
    // Starts the server with its socket and files under folder; problem() tells why not.
    explicit SoundServer(const QString &folder);
    ~SoundServer();
    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

    bool isRunning() const { return m_guard != nullptr; }
    QString problem() const { return m_problem; }

private:
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<ProcessGuard> m_guard;
    QString m_problem;
};

#endif // SOUNDSERVER_H
