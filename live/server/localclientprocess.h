#ifndef LOCALCLIENTPROCESS_H
#define LOCALCLIENTPROCESS_H

#include <QtCore/qprocess.h>

// The desktop client started beside the server. It never outlives the server: on Linux the
// child asks the kernel to end it when the server's process ends, however that happens (a
// crash, SIGKILL), so it cannot keep running and reconnecting on its own.
class LocalClientProcess : public QProcess
{
    Q_OBJECT
public:
    explicit LocalClientProcess(QObject *parent = nullptr);

protected:
    void setupChildProcess() override;

private:
    qint64 m_serverPid;
};

#endif // LOCALCLIENTPROCESS_H
