/*
 * Declares a proxy role whose number of roles depends on its pattern. The expression object is the
 * one store for both the pattern and the case sensitivity, so their getters read it. The names
 * listed and the values captured come from the same groups, so a name from names() can be looked
 * up in a match.
 */
#ifndef QQSFPM_REGEXPROLE_H
#define QQSFPM_REGEXPROLE_H

#include "proxyrole.h"

#include <QtCore/qregularexpression.h>

namespace qqsfpm {

// One role per named capture group of a regular expression matched against another role.
class RegExpRole : public ProxyRole
{
    Q_OBJECT
    Q_PROPERTY(QString roleName READ roleName WRITE setRoleName NOTIFY roleNameChanged)
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity
                       NOTIFY caseSensitivityChanged)

public:
    using ProxyRole::ProxyRole;

    QString roleName() const { return m_roleName; }
    void setRoleName(const QString &roleName);

    QString pattern() const { return m_regularExpression.pattern(); }
    void setPattern(const QString &pattern);

    Qt::CaseSensitivity caseSensitivity() const;
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);

    // Empty for a pattern without named groups.
    QStringList names() override;

Q_SIGNALS:
    void roleNameChanged();
    void patternChanged();
    void caseSensitivityChanged();

private:
    QVariant data(const QModelIndex &sourceIndex, const QQmlSortFilterProxyModel &proxyModel,
                  const QString &name) override;

    // A name unknown to the model makes it read the display role.
    QString m_roleName;
    QRegularExpression m_regularExpression;
};

} // namespace qqsfpm

#endif // QQSFPM_REGEXPROLE_H
