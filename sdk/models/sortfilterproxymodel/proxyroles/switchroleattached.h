#ifndef QQSFPM_SWITCHROLEATTACHED_H
#define QQSFPM_SWITCHROLEATTACHED_H

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

namespace qqsfpm {

// "SwitchRole.value": the value a SwitchRole gives for the rows that this filter accepts.
class SwitchRoleAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit SwitchRoleAttached(QObject *parent);

    QVariant value() const { return m_value; }
    void setValue(const QVariant &value);

Q_SIGNALS:
    void valueChanged();

private:
    QVariant m_value;
};

} // namespace qqsfpm

#endif // QQSFPM_SWITCHROLEATTACHED_H
