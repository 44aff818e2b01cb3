/*
 * Blends two number lists and registers that blend with Qt's animations.
 */
#include "variantlistinterpolator.h"

#include <QtCore/qvariantanimation.h>

QVariant variantListInterpolator(const QVariantList &from, const QVariantList &to, qreal progress)
{
    QVariantList result;
    result.reserve(from.size());
    const int common = qMin(from.size(), to.size());
    for (int i = 0; i < common; ++i) {
        const double start = from.at(i).toDouble();
        // From 10 to 20 at progress 0.25 this gives 12.5. Progress is not clamped, so 1.1 gives
        // 21.
        result.append(start + (to.at(i).toDouble() - start) * progress);
    }
    for (int i = common; i < from.size(); ++i)
        result.append(from.at(i));
    return result;
}

void registerVariantListInterpolator()
{
    qRegisterAnimationInterpolator<QVariantList>(variantListInterpolator);
}
