#ifndef PROPERTYKEY_H
#define PROPERTYKEY_H

#include <QtCore/QtGlobal>
#include <QtQml/QQmlProperty>

// A live property as a map key: ordered by the address of its object, then by the index of
// its meta property, then by the index of the value-type property it names (font.pixelSize
// and font.bold are different keys). The address is taken when the key is made, so that the
// order of a key stays the same after its object has been destroyed.
class PropertyKey
{
public:
    explicit PropertyKey(const QQmlProperty &property);

    QQmlProperty property() const { return m_property; }
    // False once the property's object has been destroyed.
    bool isAlive() const { return m_property.object() != nullptr; }

    friend bool operator<(const PropertyKey &left, const PropertyKey &right)
    {
        if (left.m_object != right.m_object)
            return left.m_object < right.m_object;
        if (left.m_index != right.m_index)
            return left.m_index < right.m_index;
        return left.m_valueTypeIndex < right.m_valueTypeIndex;
    }

private:
    QQmlProperty m_property;
    quintptr m_object;
    int m_index;
    int m_valueTypeIndex;
};

#endif // PROPERTYKEY_H
