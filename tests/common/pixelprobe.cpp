/*
 * Judges images by counting pixels on a grid of every second column and row, so about a quarter of
 * them are read.
 */
#include "pixelprobe.h"

#include <QtCore/qhash.h>

double PixelProbe::coverage(const QImage &image, const QRect &rect, const QColor &color,
                            int tolerance)
{
    int hits = 0, total = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            const QColor pixel = image.pixelColor(x, y);
            ++total;
            // The comparison is strict: with a tolerance of 24, a difference of 23 matches and one
            // of 24 does not.
            if (qAbs(pixel.red() - color.red()) < tolerance
                && qAbs(pixel.green() - color.green()) < tolerance
                && qAbs(pixel.blue() - color.blue()) < tolerance)
                ++hits;
        }
    }
    // An empty rectangle has no samples and gives 0 instead of a division by zero.
    return total ? double(hits) / total : 0;
}

bool PixelProbe::looksDrawn(const QImage &image, QString *reason)
{
    QHash<QRgb, int> counts;
    int total = 0;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2) {
            // The mask drops alpha, so pixels that differ only in opacity count as one colour.
            ++counts[image.pixel(x, y) & 0xffffff];
            ++total;
        }
    }
    int most = 0;
    for (int count : qAsConst(counts))
        most = qMax(most, count);
    *reason = QStringLiteral("%1 colours, the commonest on %2% of the pixels")
                      .arg(counts.size())
                      .arg(total ? 100 * most / total : 100);
    // Of 100 samples, 90 in one colour pass if the other 10 add at least seven colours; 96 in one
    // colour fail.
    return total > 0 && counts.size() >= 8 && most < total * 0.95;
}
