/*
 * Gathers the objects made in a burst into one later indexBatch() call, run when the event loop
 * delivers the event this object posted to itself.
 */
#include "runtime/indexbatches_p.h"

#include "runtime/runtimeindex_p.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

IndexBatches::IndexBatches(RuntimeIndex *index)
    : m_index(index)
{
}

void IndexBatches::post()
{
    QCoreApplication::postEvent(this, new QEvent(QEvent::Type(eventType())));
}

void IndexBatches::customEvent(QEvent *event)
{
    if (event->type() == eventType())
        m_index->indexBatch();
}

int IndexBatches::eventType()
{
    // Registered once, on first use, so that post() and customEvent() go by the same number.
    static const int type = QEvent::registerEventType();
    return type;
}
