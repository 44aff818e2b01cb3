/*
 * Declares a role sorter whose order comes from locale-dependent collation instead of the
 * variants' own ordering. It inherits role lookup and the sort hooks from RoleSorter and replaces
 * only the comparison.
 */
#ifndef QQSFPM_STRINGSORTER_H
#define QQSFPM_STRINGSORTER_H

#include "rolesorter.h"

#include <QtCore/qcollator.h>
#include <QtCore/qlocale.h>

namespace qqsfpm {

// Orders rows by the collated text of one role.
class StringSorter : public RoleSorter
{
    Q_OBJECT
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity
                       NOTIFY caseSensitivityChanged)
    Q_PROPERTY(bool ignorePunctation READ ignorePunctation WRITE setIgnorePunctation NOTIFY
                       ignorePunctationChanged)
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)
    Q_PROPERTY(bool numericMode READ numericMode WRITE setNumericMode NOTIFY numericModeChanged)

public:
    using RoleSorter::RoleSorter;

    Qt::CaseSensitivity caseSensitivity() const { return m_collator.caseSensitivity(); }
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);

    bool ignorePunctation() const { return m_collator.ignorePunctuation(); }
    void setIgnorePunctation(bool ignorePunctation);

    QLocale locale() const { return m_collator.locale(); }
    void setLocale(const QLocale &locale);

    // When on, digits compare by value where the platform's collation supports it: "item9" comes
    // before "item10", which a character by character order reverses.
    bool numericMode() const { return m_collator.numericMode(); }
    void setNumericMode(bool numericMode);

Q_SIGNALS:
    void caseSensitivityChanged();
    void ignorePunctationChanged();
    void localeChanged();
    void numericModeChanged();

protected:
    // Only the sign of the result counts, and compareRows() flips it for descending order.
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    // Sole store of the four settings: the getters read it, so they cannot drift from what
    // compare() uses.
    QCollator m_collator;
};

} // namespace qqsfpm

#endif // QQSFPM_STRINGSORTER_H
