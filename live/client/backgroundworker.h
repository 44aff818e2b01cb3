#ifndef BACKGROUNDWORKER_H
#define BACKGROUNDWORKER_H

#include <QtCore/qobject.h>
#include <QtCore/qthread.h>

#include <functional>

// Runs posted jobs one at a time, in posting order, on a thread of its own.
class BackgroundWorker : public QObject
{
    Q_OBJECT
public:
    using Job = std::function<void()>;

    BackgroundWorker();
    // Ends the thread's event loop and waits for it: a running job completes, jobs not yet
    // started are dropped.
    ~BackgroundWorker() override;

    void invokeDoWork(const Job &job);
    QThread *thread() const { return m_thread; }

private:
    QThread *m_thread;
    QObject *m_context; // lives on the worker thread; jobs run in its event loop
};

#endif // BACKGROUNDWORKER_H
