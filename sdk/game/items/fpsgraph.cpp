/*
 * Stores frame rates as fixed-point integers and draws them into an image. addSample() shifts the
 * history and raises the scale, and render() maps values to pixel rows through rowOf(), which
 * divides by that same scale.
 */
#include "fpsgraph.h"

#include <QtGui/qpainter.h>

#include <algorithm>

void FpsGraph::addSample(qreal framesPerSecond)
{
    // Copying from the back keeps the overlapping ranges intact; the oldest sample drops out.
    std::copy_backward(m_history.begin(), m_history.end() - 1, m_history.end());
    const int value = int(framesPerSecond * Unit);
    m_history[0] = value;
    // Leaves 4 frames per second of headroom: a sample of 97 is 24832, which lifts a scale of
    // 25600 to 25856.
    if (value + 1023 >= m_scaleMaximum)
        m_scaleMaximum = value + 1024;
}

int FpsGraph::rowOf(qint64 value, int height) const
{
    // With height 100 and scale 25600, 60 frames per second (15360) lands on row 39. The 64-bit
    // value keeps the product from overflowing.
    const qint64 row
            = ((height - 1) * qint64(Unit) - value * height * Unit / m_scaleMaximum) / Unit;
    return int(qBound<qint64>(0, row, height - 1));
}

QImage FpsGraph::render(const QSize &size, const QColor &background, const QColor &target,
                        const QColor &samples)
{
    const int width = size.width();
    const int height = size.height();
    QImage image(size, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    m_scaleMaximum = std::max(m_scaleMaximum, 100 * Unit);

    QPainter painter(&image);
    const QColor band = background.lighter(150);
    for (int fromBottom = 0; fromBottom < height; ++fromBottom) {
        const qint64 value = fromBottom * qint64(m_scaleMaximum) / height;
        const bool odd = (value / Unit / 10) % 2 != 0;
        painter.fillRect(0, height - 1 - fromBottom, width, 1, odd ? band : background);
    }
    painter.fillRect(0, rowOf(60 * Unit, height), width, 1, target);

    int previousRow = -1;
    for (int column = 0; column < width; ++column) {
        const int row = column < HistorySize ? rowOf(m_history[size_t(column)], height) : 0;
        if (previousRow < 0)
            previousRow = row;
        // Spans both rows, so a jump from row 39 to 45 draws a bar 7 pixels high without a gap.
        const int top = std::min(row, previousRow);
        painter.fillRect(width - 1 - column, top, 1, std::max(row, previousRow) - top + 1, samples);
        previousRow = row;
    }
    return image;
}
