/*
 * Holds the value that a filter stands for in a switch role.
 */
#include "switchroleattached.h"

#include "sortfilterproxymodel/filters/filter.h"

#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

SwitchRoleAttached::SwitchRoleAttached(QObject *parent)
    : QObject(parent)
{
    // A wrong parent is reported, but the object is made all the same.
    if (!qobject_cast<Filter *>(parent))
        qmlInfo(parent) << "SwitchRole must be attached to a Filter";
}

void SwitchRoleAttached::setValue(const QVariant &value)
{
    if (m_value == value && m_value.isValid() == value.isValid())
        return;
    m_value = value;
    Q_EMIT valueChanged();
}

} // namespace qqsfpm
