/*
 * Turns a text filter such as "level >= 10 AND ranked = true" into a list of conditions and tests
 * JSON objects against them. Parsing makes a single left-to-right pass with a cursor that the
 * scanning methods share and advance, so they have to be called in the order name, operator,
 * literal. The conditions are joined by AND alone, and an object passes when all of them hold. A
 * parse failure leaves the filter invalid with a message giving the cursor position, and an
 * invalid filter matches nothing.
 */
#include "lobbyfilter.h"

#include <QtCore/qjsonvalue.h>

namespace {

// Holds the text by reference, so the string must outlive the scanner.
class Scanner
{
public:
    explicit Scanner(const QString &text)
        : m_text(text)
    {
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    bool atEnd()
    {
        skipSpace();
        return m_pos >= m_text.size();
    }
    static bool identifierStart(QChar c)
    {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
    }
    static bool identifierPart(QChar c)
    {
        return identifierStart(c) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
    }
    // Returns an empty string, with only spaces consumed, when no ASCII letter or underscore comes
    // next.
    QString identifier()
    {
        skipSpace();
        const int start = m_pos;
        if (m_pos < m_text.size() && identifierStart(m_text.at(m_pos))) {
            while (m_pos < m_text.size() && identifierPart(m_text.at(m_pos)))
                ++m_pos;
        }
        return m_text.mid(start, m_pos - start);
    }
    QString op()
    {
        skipSpace();
        // Two-character operators come first because the first hit wins: with "<" ahead of "<=",
        // the text "<=5" would yield "<" and leave "=5" to fail as a literal.
        static const char *const ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
        for (const char *candidate : ops) {
            const QLatin1String text(candidate);
            if (m_text.midRef(m_pos, text.size()) == text) {
                m_pos += text.size();
                return text;
            }
        }
        return QString();
    }
    // A literal, or an undefined value when none is there.
    QJsonValue literal()
    {
        skipSpace();
        if (m_pos >= m_text.size())
            return QJsonValue(QJsonValue::Undefined);
        const QChar first = m_text.at(m_pos);
        if (first == QLatin1Char('\'')) {
            QString value;
            ++m_pos;
            while (m_pos < m_text.size()) {
                const QChar c = m_text.at(m_pos++);
                if (c != QLatin1Char('\'')) {
                    value += c;
                } else if (m_pos < m_text.size() && m_text.at(m_pos) == QLatin1Char('\'')) {
                    value += c;
                    ++m_pos;
                } else {
                    return value;
                }
            }
            // The text ran out before a closing quote.
            return QJsonValue(QJsonValue::Undefined);
        }
        if (identifierStart(first)) {
            const QString word = identifier();
            if (word == QLatin1String("true"))
                return true;
            if (word == QLatin1String("false"))
                return false;
            return QJsonValue(QJsonValue::Undefined);
        }
        const int start = m_pos;
        if (first == QLatin1Char('-') || first == QLatin1Char('+'))
            ++m_pos;
        while (m_pos < m_text.size()
               && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')
                   || m_text.at(m_pos) == QLatin1Char('e') || m_text.at(m_pos) == QLatin1Char('E')))
            ++m_pos;
        bool ok = false;
        const double number = m_text.midRef(start, m_pos - start).toDouble(&ok);
        return ok ? QJsonValue(number) : QJsonValue(QJsonValue::Undefined);
    }
    // Matches in any letter case and moves past the word only on success; on failure just the
    // leading spaces are gone.
    bool keyword(const char *word)
    {
        skipSpace();
        const QLatin1String text(word);
        if (m_text.midRef(m_pos, text.size()).compare(text, Qt::CaseInsensitive) != 0)
            return false;
        const int after = m_pos + text.size();
        // Requires the word to end here, so "ANDROID" is not taken as AND followed by "ROID".
        if (after < m_text.size() && identifierPart(m_text.at(after)))
            return false;
        m_pos = after;
        return true;
    }
    int position() const { return m_pos; }

private:
    const QString &m_text;
    int m_pos = 0;
};

// The case numbers are positions in the operator list in parse(), so the two must change together;
// ">=" is index 5 and lands in the default.
template<typename T>
bool compare(const T &left, const T &right, int op)
{
    switch (op) {
    case 0:
        return left == right;
    case 1:
        return left != right;
    case 2:
        return left < right;
    case 3:
        return left <= right;
    case 4:
        return left > right;
    default:
        return left >= right;
    }
}

} // namespace

LobbyFilter LobbyFilter::parse(const QString &text)
{
    LobbyFilter filter;
    Scanner scanner(text);
    // Blank text is a valid filter with no conditions, which matches every object.
    if (scanner.atEnd()) {
        filter.m_valid = true;
        return filter;
    }
    do {
        Condition condition;
        condition.name = scanner.identifier();
        if (condition.name.isEmpty()) {
            filter.m_error
                    = QStringLiteral("a property name expected at %1").arg(scanner.position());
            return filter;
        }
        const QString op = scanner.op();
        static const QStringList ops
                = {QStringLiteral("="),  QStringLiteral("<>"), QStringLiteral("<"),
                   QStringLiteral("<="), QStringLiteral(">"),  QStringLiteral(">=")};
        // "!=" is a second spelling of "<>" and shares its index 1. A missing operator arrives as
        // an empty string, is not found in the list and gives -1.
        const int index = op == QLatin1String("!=") ? 1 : ops.indexOf(op);
        if (index < 0) {
            filter.m_error = QStringLiteral("an operator expected at %1").arg(scanner.position());
            return filter;
        }
        condition.op = Op(index);
        condition.value = scanner.literal();
        if (condition.value.isUndefined()) {
            filter.m_error = QStringLiteral("a value expected at %1").arg(scanner.position());
            return filter;
        }
        filter.m_conditions.append(condition);
    } while (scanner.keyword("AND"));
    // Anything left after the last condition is an error, as in "a = 1 b = 2", where the scan
    // stops at b.
    if (!scanner.atEnd()) {
        filter.m_error = QStringLiteral("AND expected at %1").arg(scanner.position());
        filter.m_conditions.clear();
        return filter;
    }
    filter.m_valid = true;
    return filter;
}

bool LobbyFilter::matches(const QJsonObject &properties) const
{
    if (!m_valid)
        return false;
    for (const Condition &condition : m_conditions) {
        const QJsonValue value = properties.value(condition.name);
        // Stays false when the property is absent or its type differs from the literal's, so even
        // "<>" fails there: mode <> 'duel' rejects an object without mode.
        bool ok = false;
        if (value.isDouble() && condition.value.isDouble())
            ok = compare(value.toDouble(), condition.value.toDouble(), condition.op);
        else if (value.isString() && condition.value.isString())
            ok = compare(value.toString(), condition.value.toString(), condition.op);
        else if (value.isBool() && condition.value.isBool())
            ok = condition.op <= NotEqual
                    && compare(value.toBool(), condition.value.toBool(), condition.op);
        if (!ok)
            return false;
    }
    return true;
}
