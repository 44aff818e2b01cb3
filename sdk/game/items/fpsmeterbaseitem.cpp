/*
 * Each swapped frame of the window reaches countFrame(), which after a full period adds a sample
 * to the graph, renders it into an image and schedules a repaint. paint() only copies that image,
 * so the costly drawing happens once per sample or colour change. The frame count and the clock
 * belong together and are reset together by restartSampling().
 */
#include "fpsmeterbaseitem.h"

#include <QtGui/qpainter.h>
#include <QtQuick/qquickwindow.h>

FpsMeterBaseItem::FpsMeterBaseItem(QQuickItem *parent)
    : QQuickPaintedItem(parent)
    , m_backgroundColor(17, 17, 34)
    , m_targetColor(Qt::red)
    , m_sampleColor(Qt::white)
{
    m_sampleClock.start();
    connect(this, &QQuickItem::windowChanged, this, &FpsMeterBaseItem::onWindowChanged);
}

bool FpsMeterBaseItem::isShown() const
{
    return isVisible() && opacity() > 0;
}

bool FpsMeterBaseItem::isLargeEnough() const
{
    return width() >= MinimumSize && height() >= MinimumSize;
}

void FpsMeterBaseItem::onWindowChanged()
{
    // Leaving a window must end its connection, or frames of two windows would be added up.
    disconnect(m_frameConnection);
    if (QQuickWindow *frameWindow = window())
        m_frameConnection = connect(frameWindow, &QQuickWindow::frameSwapped, this,
                                    &FpsMeterBaseItem::countFrame);
    restartSampling();
}

void FpsMeterBaseItem::restartSampling()
{
    m_frames = 0;
    m_sampleClock.restart();
}

// Counts every frame of the window while the meter shows; a sample every 500 ms or more.
// Only a new sample asks for a repaint, so the meter never keeps the window rendering.
void FpsMeterBaseItem::countFrame()
{
    if (!isShown() || !isLargeEnough())
        return;
    ++m_frames;
    const qint64 elapsed = m_sampleClock.elapsed();
    if (elapsed < SamplePeriod)
        return;
    // 30 frames in 500 ms give 60. The check above keeps the divisor at half a second or more.
    m_rate = m_frames / (elapsed / 1000.0);
    m_graph.addSample(m_rate);
    restartSampling();
    renderGraph();
    emit fpsChanged();
}

void FpsMeterBaseItem::renderGraph()
{
    m_image = m_graph.render(QSize(int(width()), int(height())), m_backgroundColor, m_targetColor,
                             m_sampleColor);
    update();
}

void FpsMeterBaseItem::paint(QPainter *painter)
{
    if (!isLargeEnough() || m_image.isNull())
        return;
    painter->drawImage(QPointF(0, 0), m_image);
}

void FpsMeterBaseItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    // Frames are not counted while the meter is hidden, so the clock must restart on showing;
    // otherwise the hidden time would pull the first rate down.
    if ((change == ItemVisibleHasChanged || change == ItemOpacityHasChanged) && isShown()) {
        restartSampling();
        update();
    }
    QQuickPaintedItem::itemChange(change, value);
}

void FpsMeterBaseItem::setColor(QColor &member, const QColor &color,
                                void (FpsMeterBaseItem::*signal)())
{
    if (member == color)
        return;
    member = color;
    // Before the first rendering there is nothing to recolour; the next sample picks up the new
    // colour by itself.
    if (!m_image.isNull())
        renderGraph();
    emit(this->*signal)();
}

void FpsMeterBaseItem::setBackgroundColor(const QColor &color)
{
    setColor(m_backgroundColor, color, &FpsMeterBaseItem::backgroundColorChanged);
}

void FpsMeterBaseItem::setTargetColor(const QColor &color)
{
    setColor(m_targetColor, color, &FpsMeterBaseItem::targetColorChanged);
}

void FpsMeterBaseItem::setSampleColor(const QColor &color)
{
    setColor(m_sampleColor, color, &FpsMeterBaseItem::sampleColorChanged);
}
