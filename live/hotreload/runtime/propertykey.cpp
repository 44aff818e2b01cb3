#include "runtime/propertykey.h"

#include "engine/qmltypes.h"

PropertyKey::PropertyKey(const QQmlProperty &property)
    : m_property(property)
    , m_object(quintptr(property.object()))
    , m_index(property.property().propertyIndex())
    // The index of a value-type property (font.pixelSize) is known to the property only.
    , m_valueTypeIndex(QmlTypes::valueTypeIndex(property))
{
}
