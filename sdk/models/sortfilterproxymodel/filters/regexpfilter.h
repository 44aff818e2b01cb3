#ifndef QQSFPM_REGEXPFILTER_H
#define QQSFPM_REGEXPFILTER_H

#include "rolefilter.h"

#include <QtCore/qregexp.h>

namespace qqsfpm {

// Passes the rows whose role, as text, contains a match of a regular expression.
class RegExpFilter : public RoleFilter
{
    Q_OBJECT
    Q_PROPERTY(QString pattern READ pattern WRITE setPattern NOTIFY patternChanged)
    Q_PROPERTY(PatternSyntax syntax READ syntax WRITE setSyntax NOTIFY syntaxChanged)
    // A number in QML, so that a value that names no case sensitivity reaches the filter and is
    // refused with a warning.
    Q_PROPERTY(qreal caseSensitivity READ caseSensitivityNumber WRITE setCaseSensitivityNumber
                       NOTIFY caseSensitivityChanged)

public:
    enum PatternSyntax {
        RegExp = QRegExp::RegExp,
        Wildcard = QRegExp::Wildcard,
        FixedString = QRegExp::FixedString,
        RegExp2 = QRegExp::RegExp2,
        WildcardUnix = QRegExp::WildcardUnix,
        W3CXmlSchema11 = QRegExp::W3CXmlSchema11
    };
    Q_ENUM(PatternSyntax)

    using RoleFilter::RoleFilter;

    QString pattern() const { return m_regExp.pattern(); }
    void setPattern(const QString &pattern);

    PatternSyntax syntax() const { return static_cast<PatternSyntax>(m_regExp.patternSyntax()); }
    void setSyntax(PatternSyntax syntax);

    Qt::CaseSensitivity caseSensitivity() const { return m_regExp.caseSensitivity(); }
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);
    qreal caseSensitivityNumber() const { return caseSensitivity(); }
    void setCaseSensitivityNumber(qreal caseSensitivity);

Q_SIGNALS:
    void patternChanged();
    void syntaxChanged();
    void caseSensitivityChanged();

protected:
    bool filterRow(const QModelIndex &sourceIndex,
                   const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    void expressionChanged();

    QRegExp m_regExp;
    bool m_invalidReported = false;
};

} // namespace qqsfpm

#endif // QQSFPM_REGEXPFILTER_H
