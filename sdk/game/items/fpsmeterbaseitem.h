/*
 * Declares a painted QML item that joins a sample history, a cached image and a frame counter. The
 * colour properties are used when the image is rendered, not when it is painted, so a setter has
 * to render again for its change to show.
 */
#ifndef FPSMETERBASEITEM_H
#define FPSMETERBASEITEM_H

#include "fpsgraph.h"

#include <QtCore/qelapsedtimer.h>
#include <QtQuick/qquickpainteditem.h>

// Measures the frame rate of its window and draws it as a graph. It counts the frames the
// window shows anyway and repaints only when a new sample is taken, so an idle window stays
// idle.
class FpsMeterBaseItem : public QQuickPaintedItem
{
    Q_OBJECT
    Q_PROPERTY(qreal fps READ fps NOTIFY fpsChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                       backgroundColorChanged)
    Q_PROPERTY(QColor targetColor READ targetColor WRITE setTargetColor NOTIFY targetColorChanged)
    Q_PROPERTY(QColor sampleColor READ sampleColor WRITE setSampleColor NOTIFY sampleColorChanged)
public:
    explicit FpsMeterBaseItem(QQuickItem *parent = nullptr);

    void paint(QPainter *painter) override;

    // Cuts off the fraction, so a measured 59.9 reads as 59, while the graph receives the
    // unrounded rate.
    qreal fps() const { return int(m_rate); }
    QColor backgroundColor() const { return m_backgroundColor; }
    void setBackgroundColor(const QColor &color);
    QColor targetColor() const { return m_targetColor; }
    void setTargetColor(const QColor &color);
    QColor sampleColor() const { return m_sampleColor; }
    void setSampleColor(const QColor &color);

Q_SIGNALS:
    // Emitted for each new sample, even when the whole number returned by fps() stays the same.
    void fpsChanged();
    void backgroundColorChanged();
    void targetColorChanged();
    void sampleColorChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    // In item units, for width and height alike; a smaller meter neither counts frames nor paints.
    static constexpr int MinimumSize = 16;
    // Milliseconds that have to pass before counted frames become a sample.
    static constexpr qint64 SamplePeriod = 500;

    bool isShown() const;
    bool isLargeEnough() const;
    void onWindowChanged();
    void countFrame();
    void restartSampling();
    void renderGraph();
    // Shared by the colour setters: takes the member to change and the signal to emit, and does
    // nothing for an equal colour.
    void setColor(QColor &member, const QColor &color, void (FpsMeterBaseItem::*signal)());

    FpsGraph m_graph;
    // The last rendered graph; null until the first sample has been taken.
    QImage m_image;
    QElapsedTimer m_sampleClock;
    qreal m_rate = 0;
    int m_frames = 0;
    QColor m_backgroundColor;
    QColor m_targetColor;
    QColor m_sampleColor;
    // Kept so that exactly this connection can be cut when the window changes.
    QMetaObject::Connection m_frameConnection;
};

#endif // FPSMETERBASEITEM_H
