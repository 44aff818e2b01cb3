#ifndef VARIANTLISTINTERPOLATOR_H
#define VARIANTLISTINTERPOLATOR_H

#include <QtCore/qvariant.h>

// Animation interpolator for lists of numbers: element by element from `from` towards `to`.
// The result has as many elements as `from`; where `to` is shorter, the remaining start values
// are kept as they are.
QVariant variantListInterpolator(const QVariantList &from, const QVariantList &to, qreal progress);

// Installs variantListInterpolator for QVariantList animations.
void registerVariantListInterpolator();

#endif // VARIANTLISTINTERPOLATOR_H
