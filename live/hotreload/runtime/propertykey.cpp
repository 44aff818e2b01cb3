#include "runtime/propertykey.h"

// Qt 5.15 private QML engine API: the index of a value-type property (font.pixelSize) is known
// to the property only.
#include <private/qqmlproperty_p.h>

PropertyKey::PropertyKey(const QQmlProperty &property)
    : m_property(property)
    , m_object(quintptr(property.object()))
    , m_index(property.property().propertyIndex())
    , m_valueTypeIndex(QQmlPropertyPrivate::propertyIndex(property).valueTypeIndex())
{
}
