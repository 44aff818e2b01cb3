#ifndef PARTICLEPROPERTYLIST_H
#define PARTICLEPROPERTYLIST_H

#include <QtCore/qstring.h>

class ParticleItem;

// Writes a particle effect as an XML property list, one entry per setting in key order.
class ParticlePropertyList
{
public:
    static QString text(const ParticleItem &item);
};

#endif // PARTICLEPROPERTYLIST_H
