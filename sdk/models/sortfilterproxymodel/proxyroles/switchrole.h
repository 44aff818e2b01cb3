/*
 * Declares a role that chooses among values by testing filters in order. It is both a single role
 * and a filter container, and its default property lets filters be written as its children in QML.
 * The value of each case belongs to the filter through the attached type, while the defaults kept
 * here serve the rows that no case settles.
 */
#ifndef QQSFPM_SWITCHROLE_H
#define QQSFPM_SWITCHROLE_H

#include "singlerole.h"
#include "switchroleattached.h"
#include "sortfilterproxymodel/filters/filtercontainer.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmllist.h>

namespace qqsfpm {

// The "SwitchRole.value" of the first filter that accepts the row, else a default.
class SwitchRole : public SingleRole, public FilterContainer
{
    Q_OBJECT
    Q_INTERFACES(qqsfpm::FilterContainer)
    Q_PROPERTY(QString defaultRoleName READ defaultRoleName WRITE setDefaultRoleName NOTIFY
                       defaultRoleNameChanged)
    Q_PROPERTY(QVariant defaultValue READ defaultValue WRITE setDefaultValue NOTIFY
                       defaultValueChanged)
    Q_PROPERTY(QQmlListProperty<qqsfpm::Filter> filters READ filtersListProperty)
    Q_CLASSINFO("DefaultProperty", "filters")

public:
    using SingleRole::SingleRole;

    QString defaultRoleName() const { return m_defaultRoleName; }
    void setDefaultRoleName(const QString &defaultRoleName);

    QVariant defaultValue() const { return m_defaultValue; }
    void setDefaultValue(const QVariant &defaultValue);

    void proxyModelCompleted(const QQmlSortFilterProxyModel &proxyModel) override;

    // The QML engine calls this when an object first uses the attached property; that object
    // becomes the parent of the result.
    static SwitchRoleAttached *qmlAttachedProperties(QObject *object);

Q_SIGNALS:
    void defaultRoleNameChanged();
    void defaultValueChanged();

private:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;
    QQmlListProperty<Filter> filtersListProperty();
    void onFilterAppended(Filter *filter) override;
    void onFilterRemoved(Filter *filter) override;
    void onFiltersCleared() override;

    // While set, it hides m_defaultValue.
    QString m_defaultRoleName;
    QVariant m_defaultValue;
};

} // namespace qqsfpm

// Without this declaration QML would not look for qmlAttachedProperties().
QML_DECLARE_TYPEINFO(qqsfpm::SwitchRole, QML_HAS_ATTACHED_PROPERTIES)

#endif // QQSFPM_SWITCHROLE_H
