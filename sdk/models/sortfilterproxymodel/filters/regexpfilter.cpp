/*
 * Searches a role's text with a QRegExp built from pattern, syntax and case sensitivity. Each
 * accepted change updates the expression, checks that it compiles, then notifies and invalidates,
 * so a broken expression is reported when it is set and not once per row.
 */
#include "regexpfilter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

void RegExpFilter::setPattern(const QString &pattern)
{
    if (m_regExp.pattern() == pattern)
        return;
    // A refused pattern leaves the previous one in force, with no change signal.
    if (pattern.size() > maximumPatternLength) {
        qmlWarning(this) << "pattern of " << pattern.size()
                         << " characters refused: the longest is " << maximumPatternLength;
        return;
    }
    m_regExp.setPattern(pattern);
    expressionChanged();
    Q_EMIT patternChanged();
    invalidate();
}

void RegExpFilter::setSyntax(PatternSyntax syntax)
{
    // The cast is valid because the enumerators of PatternSyntax are defined from those of
    // QRegExp.
    const auto patternSyntax = static_cast<QRegExp::PatternSyntax>(syntax);
    if (m_regExp.patternSyntax() == patternSyntax)
        return;
    m_regExp.setPatternSyntax(patternSyntax);
    // Validity depends on the syntax as well as the pattern: "[a" is broken as RegExp but fine as
    // FixedString. So this check has to run again here.
    expressionChanged();
    Q_EMIT syntaxChanged();
    invalidate();
}

void RegExpFilter::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (m_regExp.caseSensitivity() == caseSensitivity)
        return;
    m_regExp.setCaseSensitivity(caseSensitivity);
    expressionChanged();
    Q_EMIT caseSensitivityChanged();
    invalidate();
}

void RegExpFilter::setCaseSensitivityNumber(qreal caseSensitivity)
{
    // Compared as a real number before the cast to int; otherwise 0.5 would be cut to 0 and pass
    // for Qt::CaseInsensitive.
    if (caseSensitivity != Qt::CaseInsensitive && caseSensitivity != Qt::CaseSensitive) {
        qmlWarning(this) << "caseSensitivity ignores " << caseSensitivity
                         << ": it must be Qt.CaseInsensitive or Qt.CaseSensitive";
        return;
    }
    setCaseSensitivity(Qt::CaseSensitivity(int(caseSensitivity)));
}

void RegExpFilter::expressionChanged()
{
    m_invalidReported = false;
    if (!m_regExp.isValid()) {
        qmlWarning(this) << "Invalid regular expression \"" << m_regExp.pattern()
                         << "\": " << m_regExp.errorString();
        m_invalidReported = true;
    }
}

bool RegExpFilter::filterRow(const QModelIndex &sourceIndex,
                             const QQmlSortFilterProxyModel &proxyModel) const
{
    // An expression that does not compile matches nothing (it was reported when set).
    if (!m_regExp.isValid())
        return false;
    // A value with no text form becomes an empty string, which is still searched.
    const QString text = sourceData(sourceIndex, proxyModel).toString();
    // A match anywhere is enough: "b" is found in "abc" at position 1. An empty pattern matches
    // any text at position 0, so it lets the row pass.
    return m_regExp.indexIn(text) != -1;
}

} // namespace qqsfpm
