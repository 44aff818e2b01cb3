/*
 * Compares the two role values as strings with a QCollator. The collator itself stores each
 * setting; a setter returns early if the value is the same, and otherwise updates it before
 * signalling, so a sort set off by invalidated() uses the new rules.
 */
#include "stringsorter.h"

namespace qqsfpm {

void StringSorter::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (m_collator.caseSensitivity() == caseSensitivity)
        return;
    m_collator.setCaseSensitivity(caseSensitivity);
    Q_EMIT caseSensitivityChanged();
    invalidate();
}

void StringSorter::setIgnorePunctation(bool ignorePunctation)
{
    if (m_collator.ignorePunctuation() == ignorePunctation)
        return;
    m_collator.setIgnorePunctuation(ignorePunctation);
    Q_EMIT ignorePunctationChanged();
    invalidate();
}

void StringSorter::setLocale(const QLocale &locale)
{
    if (m_collator.locale() == locale)
        return;
    m_collator.setLocale(locale);
    Q_EMIT localeChanged();
    invalidate();
}

void StringSorter::setNumericMode(bool numericMode)
{
    if (m_collator.numericMode() == numericMode)
        return;
    m_collator.setNumericMode(numericMode);
    Q_EMIT numericModeChanged();
    invalidate();
}

int StringSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                          const QQmlSortFilterProxyModel &proxyModel) const
{
    // Fetches both values on each call, without the base class's cache. With no such role both are
    // invalid and become empty strings, so the rows tie.
    const QPair<QVariant, QVariant> values = sourceData(sourceLeft, sourceRight, proxyModel);
    return m_collator.compare(values.first.toString(), values.second.toString());
}

} // namespace qqsfpm
