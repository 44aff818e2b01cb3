/*
 * Copies a source text to a shown text piece by piece, driven by a timer. start() runs the timer,
 * and each timeout appends the character at m_index until none is left; the next timeout then
 * reports the end. pause() keeps the position, while stop() discards it with the shown text. The
 * timer is created in componentComplete(), which also starts the typing.
 */
#include "typewriteritem.h"

#include <QtCore/qdebug.h>
#include <QtCore/qtextboundaryfinder.h>
#include <QtCore/qtimer.h>

TypeWriterItem::TypeWriterItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

void TypeWriterItem::componentComplete()
{
    QQuickItem::componentComplete();
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &TypeWriterItem::updateTypeWriter);
    // A delay set before completion was only stored, as there was no timer yet, so it is applied
    // here.
    if (m_typeDelay > 0)
        m_timer->setInterval(m_typeDelay);
    start();
}

bool TypeWriterItem::hasTimer() const
{
    if (m_timer)
        return true;
    qWarning("TypeWriterItem: The timer of this item was not available. The function "
             "completed() may not be called before from the system.");
    return false;
}

void TypeWriterItem::stopTimer()
{
    if (m_timer && m_timer->isActive())
        m_timer->stop();
    setRunning(false);
}

void TypeWriterItem::setRunning(bool running)
{
    if (m_running == running)
        return;
    m_running = running;
    emit runningChanged();
}

void TypeWriterItem::setFinished(bool finished)
{
    if (m_finished == finished)
        return;
    m_finished = finished;
    emit finishedChanged();
}

void TypeWriterItem::showWholeText()
{
    stopTimer();
    m_index = 0;
    m_typeWriterText = m_textSource;
    emit typeWriterTextChanged();
    setFinished(true);
    emit typeWriterFinished();
}

void TypeWriterItem::start()
{
    // Checked before the timer, because showing the whole text at once does not need one.
    if (m_typeDelay < 1) {
        showWholeText();
        return;
    }
    if (!hasTimer())
        return;
    // A finished text stays shown until typing starts again from its beginning.
    if (m_index == 0 && !m_typeWriterText.isEmpty()) {
        m_typeWriterText.clear();
        emit typeWriterTextChanged();
    }
    // After pause() the index is usually above 0, so typing continues behind the text already
    // shown.
    m_timer->start();
    setRunning(true);
    setFinished(false);
}

void TypeWriterItem::pause()
{
    if (!hasTimer())
        return;
    stopTimer();
}

void TypeWriterItem::stop()
{
    if (!hasTimer())
        return;
    stopTimer();
    m_index = 0;
    m_typeWriterText.clear();
    emit typeWriterTextChanged();
}

int TypeWriterItem::nextCharacterEnd() const
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_textSource);
    finder.setPosition(m_index);
    const int end = finder.toNextBoundary();
    // At the end of the text the finder returns -1. Moving on by at least one keeps the index
    // growing, so typing cannot get stuck.
    return end > m_index ? end : m_index + 1;
}

void TypeWriterItem::updateTypeWriter()
{
    if (m_index < m_textSource.size()) {
        const int end = nextCharacterEnd();
        // For an e followed by a combining accent, the index goes from 0 to 2 and both code units
        // are appended together.
        m_typeWriterText += m_textSource.midRef(m_index, end - m_index);
        m_index = end;
        setFinished(false);
        emit typeWriterTextChanged();
        return;
    }
    // Reached one interval after the last character: with a delay of 100, the text abc is complete
    // at 300 ms and finished at 400 ms.
    stopTimer();
    m_index = 0;
    setFinished(true);
    emit typeWriterFinished();
}

void TypeWriterItem::setTextSource(const QString &textSource)
{
    if (m_textSource == textSource)
        return;
    m_textSource = textSource;
    if (hasTimer())
        stopTimer();
    // The old index has no meaning in the new text. Typing does not resume by itself; start() has
    // to be called.
    m_index = 0;
    m_typeWriterText.clear();
    setFinished(false);
    emit typeWriterTextChanged();
    emit textSourceChanged();
}

void TypeWriterItem::setTypeDelay(int typeDelay)
{
    if (m_typeDelay == typeDelay)
        return;
    m_typeDelay = typeDelay;
    if (hasTimer()) {
        if (m_timer->isActive()) {
            // Restarting makes the new delay count from now. The index is untouched, so typing
            // goes on where it was, but running switches to false and back.
            stopTimer();
            if (typeDelay > 0) {
                m_timer->start(typeDelay);
                setRunning(true);
            }
        } else if (typeDelay > 0) {
            m_timer->setInterval(typeDelay);
        }
        if (typeDelay <= 0)
            showWholeText();
    }
    emit typeDelayChanged();
}
