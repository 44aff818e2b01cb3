/*
 * Derives roles from a text by matching a regular expression against another role. The capture
 * group names become role names, so a new pattern is announced before and after the change, while
 * a new source role or case sensitivity changes values alone. The match runs anew for each role
 * that is asked for.
 */
#include "regexprole.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtQml/qqmlinfo.h>

namespace qqsfpm {

void RegExpRole::setRoleName(const QString &roleName)
{
    if (m_roleName == roleName)
        return;
    m_roleName = roleName;
    Q_EMIT roleNameChanged();
    // The values are read from the other role now.
    invalidate();
}

void RegExpRole::setPattern(const QString &pattern)
{
    if (m_regularExpression.pattern() == pattern)
        return;
    // Must come before the pattern changes, because names() answers differently from then on.
    Q_EMIT namesAboutToBeChanged();
    m_regularExpression.setPattern(pattern);
    if (!m_regularExpression.isValid()) {
        qmlWarning(this) << "Invalid regular expression \"" << pattern
                         << "\": " << m_regularExpression.errorString();
    }
    invalidate();
    Q_EMIT patternChanged();
    Q_EMIT namesChanged();
}

Qt::CaseSensitivity RegExpRole::caseSensitivity() const
{
    return m_regularExpression.patternOptions() & QRegularExpression::CaseInsensitiveOption
            ? Qt::CaseInsensitive
            : Qt::CaseSensitive;
}

void RegExpRole::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (this->caseSensitivity() == caseSensitivity)
        return;
    // The two settings differ here, so flipping the one bit gives the wanted one and keeps the
    // other options.
    m_regularExpression.setPatternOptions(m_regularExpression.patternOptions()
                                          ^ QRegularExpression::CaseInsensitiveOption);
    Q_EMIT caseSensitivityChanged();
    invalidate();
}

QStringList RegExpRole::names()
{
    // An invalid expression has no groups, so it adds no role and matches nothing.
    QStringList names = m_regularExpression.namedCaptureGroups();
    // Unnamed groups and the whole match come as empty strings: "(\d+)-(?<unit>\w+)" gives "", ""
    // and "unit", which leaves "unit".
    names.removeAll(QString());
    return names;
}

QVariant RegExpRole::data(const QModelIndex &sourceIndex,
                          const QQmlSortFilterProxyModel &proxyModel, const QString &name)
{
    if (!m_regularExpression.isValid())
        return QVariant();
    const QString text = proxyModel.sourceData(sourceIndex, m_roleName).toString();
    const QRegularExpressionMatch match = m_regularExpression.match(text);
    if (!match.hasMatch())
        return QVariant();
    return match.captured(name);
}

} // namespace qqsfpm
