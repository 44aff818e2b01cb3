#include "pixelprobe.h"

double PixelProbe::coverage(const QImage &image, const QRect &rect, const QColor &color,
                            int tolerance)
{
    int hits = 0, total = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            const QColor pixel = image.pixelColor(x, y);
            ++total;
            if (qAbs(pixel.red() - color.red()) < tolerance
                && qAbs(pixel.green() - color.green()) < tolerance
                && qAbs(pixel.blue() - color.blue()) < tolerance)
                ++hits;
        }
    }
    return total ? double(hits) / total : 0;
}
