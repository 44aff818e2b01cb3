#ifndef FPSGRAPH_H
#define FPSGRAPH_H

#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

#include <array>

// The history of a frame-rate meter and its graph. Samples are kept in 1/256 frames per
// second, newest first; the graph shows them against a scale that only grows.
class FpsGraph
{
public:
    static constexpr int HistorySize = 256;
    static constexpr int Unit = 256;

    void addSample(qreal framesPerSecond);
    int sample(int index) const { return m_history[size_t(index)]; }
    int scaleMaximum() const { return m_scaleMaximum; }

    // Bands 10 frames per second high, a line at 60 frames per second and the samples joined
    // into a line, newest at the right edge.
    QImage render(const QSize &size, const QColor &background, const QColor &target,
                  const QColor &samples);

private:
    int rowOf(qint64 value, int height) const;

    std::array<int, HistorySize> m_history {};
    int m_scaleMaximum = Unit;
};

#endif // FPSGRAPH_H
