#ifndef PIXELPROBE_H
#define PIXELPROBE_H

#include <QtGui/qcolor.h>
#include <QtGui/qimage.h>

// Pixel probes for the tests that grab windows drawn on a real X screen.
namespace PixelProbe {
// The share of the rectangle's pixels (every second one in each direction) whose red, green
// and blue each lie closer than the tolerance to the colour's.
double coverage(const QImage &image, const QRect &rect, const QColor &color, int tolerance = 24);

// Whether a grab shows a page: no single colour covers nearly all of it and it has some
// variety. The reason says how many colours there are and how much the commonest covers.
bool looksDrawn(const QImage &image, QString *reason);
} // namespace PixelProbe

#endif // PIXELPROBE_H
