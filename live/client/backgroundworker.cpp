/*
 * Queues jobs to an object on a private thread, whose event loop runs them.
 */
#include "backgroundworker.h"

BackgroundWorker::BackgroundWorker()
    : m_thread(new QThread(this))
    , m_context(new QObject)
{
    m_context->moveToThread(m_thread);
    m_thread->start(QThread::InheritPriority);
}

BackgroundWorker::~BackgroundWorker()
{
    m_thread->quit();
    m_thread->wait();
    // Deleted only after the wait, when no job can still be running in it.
    delete m_context;
}

void BackgroundWorker::invokeDoWork(const Job &job)
{
    QMetaObject::invokeMethod(m_context, job, Qt::QueuedConnection);
}
