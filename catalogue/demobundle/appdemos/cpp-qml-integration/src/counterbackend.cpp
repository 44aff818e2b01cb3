/*
 * A counter and a one-second clock report their changes through signals, which are sent only when
 * a value really changes.
 */
#include "counterbackend.h"

#include <QtCore/qdatetime.h>

CounterBackend::CounterBackend(QObject *parent)
    : QObject(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this,
            [this] { emit tick(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))); });
}

void CounterBackend::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    emit countChanged();
}

void CounterBackend::setTicking(bool ticking)
{
    // The timer itself holds the state, so starting it twice neither restarts it nor signals.
    if (ticking == m_timer.isActive())
        return;
    if (ticking)
        m_timer.start();
    else
        m_timer.stop();
    emit tickingChanged();
}

int CounterBackend::increase(int step)
{
    setCount(m_count + step);
    return m_count;
}
