/*
 * Declares a role that joins texts in the order in which the names are listed. The values are
 * asked from the proxy model by name, so other proxy roles can be joined as well.
 */
#ifndef QQSFPM_JOINROLE_H
#define QQSFPM_JOINROLE_H

#include "singlerole.h"

namespace qqsfpm {

// The texts of other roles joined by a separator.
class JoinRole : public SingleRole
{
    Q_OBJECT
    Q_PROPERTY(QStringList roleNames READ roleNames WRITE setRoleNames NOTIFY roleNamesChanged)
    Q_PROPERTY(QString separator READ separator WRITE setSeparator NOTIFY separatorChanged)

public:
    using SingleRole::SingleRole;

    QStringList roleNames() const { return m_roleNames; }
    void setRoleNames(const QStringList &roleNames);

    QString separator() const { return m_separator; }
    void setSeparator(const QString &separator);

Q_SIGNALS:
    void roleNamesChanged();
    void separatorChanged();

private:
    QVariant data(const QModelIndex &sourceIndex,
                  const QQmlSortFilterProxyModel &proxyModel) override;

    // A name may occur twice; an empty list gives an empty text.
    QStringList m_roleNames;
    QString m_separator = QStringLiteral(" ");
};

} // namespace qqsfpm

#endif // QQSFPM_JOINROLE_H
