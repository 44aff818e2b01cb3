/*
 * Converts JSON text to QVariant trees and back. Parsing is a recursive descent: one index moves
 * through the text, lookAhead() picks the branch without moving it, and the chosen method consumes
 * its own token. Serializing walks the variant tree the same way. Both share a success flag down
 * the recursion; once it is false, the callers stop and drop what they had built.
 */
#include "json.h"

#include <QtCore/qnumeric.h>
#include <QtCore/qpoint.h>
#include <QtCore/qurl.h>
#include <QtGui/qcolor.h>

namespace QtJson {

namespace {
bool isWhitespace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r');
}

bool isNumberCharacter(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
            || c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('e')
            || c == QLatin1Char('E');
}

bool hasWordAt(const QString &json, int index, QLatin1String word)
{
    return json.size() - index >= word.size() && QStringView(json).mid(index, word.size()) == word;
}

// The four characters from index as a hexadecimal code; 0 when they are not all hex digits.
ushort hexCode(const QString &json, int index)
{
    // Reads four characters without a bounds check, so the caller has to make sure they exist.
    // "00e9" builds up as 0, 0, 14 and 14 * 16 + 9 = 233, the code of é.
    ushort code = 0;
    for (int i = index; i < index + 4; ++i) {
        const ushort c = json.at(i).unicode();
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return 0;
        code = ushort(code * 16 + digit);
    }
    return code;
}
} // namespace

QVariant Json::parse(const QString &json)
{
    bool success = true;
    return parse(json, success);
}

QVariant Json::parse(const QString &json, bool &success)
{
    // A null string counts as success and gives an invalid variant; an empty one that is not null
    // fails, as it holds no value. Text after the first complete value is not looked at.
    success = true;
    if (json.isNull())
        return QVariant();
    int index = 0;
    return parseValue(json, index, success, 0);
}

// lookAhead() leaves the index before the token, so each branch still has to consume it. JSON null
// also gives an invalid variant, so only `success` tells it from a failure.
QVariant Json::parseValue(const QString &json, int &index, bool &success, int depth)
{
    switch (lookAhead(json, index)) {
    case TokenObjectOpen:
        return parseObject(json, index, success, depth + 1);
    case TokenArrayOpen:
        return parseArray(json, index, success, depth + 1);
    case TokenString:
        return parseString(json, index, success);
    case TokenNumber:
        return parseNumber(json, index);
    case TokenTrue:
        nextToken(json, index);
        return QVariant(true);
    case TokenFalse:
        nextToken(json, index);
        return QVariant(false);
    case TokenNull:
        nextToken(json, index);
        return QVariant();
    // End of text, an unknown character or a closing bracket, colon or comma where a value should
    // start.
    default:
        success = false;
        return QVariant();
    }
}

QVariant Json::parseObject(const QString &json, int &index, bool &success, int depth)
{
    // Bounds the recursion, so that deeply nested input fails instead of exhausting the stack. The
    // outermost container has depth 1; in [[1]] the inner array has depth 2.
    if (depth > MaxDepth) {
        success = false;
        return QVariantMap();
    }
    nextToken(json, index);

    QVariantMap map;
    for (;;) {
        switch (lookAhead(json, index)) {
        case TokenNone:
            success = false;
            return QVariantMap();
        // Commas are skipped wherever an entry could start, so {"a":1,} reads like {"a":1}.
        case TokenComma:
            nextToken(json, index);
            break;
        case TokenObjectClose:
            nextToken(json, index);
            return map;
        default: {
            const QString key = parseString(json, index, success).toString();
            if (!success)
                return QVariantMap();
            if (nextToken(json, index) != TokenColon) {
                success = false;
                return QVariantMap();
            }
            const QVariant value = parseValue(json, index, success, depth);
            if (!success)
                return QVariantMap();
            // A repeated key keeps its last value: {"a":1,"a":2} gives 2. The map is sorted by
            // key, so the order of the text is not kept.
            map.insert(key, value);
            break;
        }
        }
    }
}

QVariant Json::parseArray(const QString &json, int &index, bool &success, int depth)
{
    if (depth > MaxDepth) {
        success = false;
        return QVariantList();
    }
    nextToken(json, index);

    QVariantList list;
    for (;;) {
        switch (lookAhead(json, index)) {
        case TokenNone:
            success = false;
            return QVariantList();
        // As in objects, commas are only skipped: [1,,2] gives a list of two values.
        case TokenComma:
            nextToken(json, index);
            break;
        case TokenArrayClose:
            nextToken(json, index);
            return list;
        default: {
            const QVariant value = parseValue(json, index, success, depth);
            if (!success)
                return QVariantList();
            // A JSON null is appended as an invalid variant, so later elements keep their
            // positions.
            list.append(value);
            break;
        }
        }
    }
}

QVariant Json::parseString(const QString &json, int &index, bool &success)
{
    eatWhitespace(json, index);
    ++index; // the opening quote, unchecked

    QString text;
    const int size = json.size();
    while (index < size) {
        // Characters other than a quote or backslash are taken as they are, raw line breaks
        // included.
        const QChar c = json.at(index++);
        if (c == QLatin1Char('"'))
            return text;
        if (c != QLatin1Char('\\')) {
            text.append(c);
            continue;
        }
        if (index >= size)
            break;
        const QChar escaped = json.at(index++);
        switch (escaped.unicode()) {
        case '"':
        case '\\':
        case '/':
            text.append(escaped);
            break;
        case 'b':
            text.append(QLatin1Char('\b'));
            break;
        case 'f':
            text.append(QLatin1Char('\f'));
            break;
        case 'n':
            text.append(QLatin1Char('\n'));
            break;
        case 'r':
            text.append(QLatin1Char('\r'));
            break;
        case 't':
            text.append(QLatin1Char('\t'));
            break;
        case 'u':
            // hexCode() reads four characters unchecked, so a text ending earlier has to fail
            // here.
            if (size - index < 4) {
                success = false;
                return QVariant();
            }
            text.append(QChar(hexCode(json, index)));
            index += 4;
            break;
        default:
            break; // unknown escapes are dropped
        }
    }
    // Reached only when the text ends before the closing quote.
    success = false;
    return QVariant();
}

QVariant Json::parseNumber(const QString &json, int &index)
{
    eatWhitespace(json, index);
    // In "12, 3" from index 0 the last number character is at 1, so the text is "12" and the index
    // moves on to 2, the comma.
    const int last = lastIndexOfNumber(json, index);
    const QString text = json.mid(index, last - index + 1);
    index = last + 1;

    // Exponents count as doubles too, so that 1e5 reads as 100000. A text that does not
    // convert (also one out of range) gives 0 of its type.
    if (text.contains(QLatin1Char('.')) || text.contains(QLatin1Char('e'))
        || text.contains(QLatin1Char('E'))) {
        bool ok = false;
        const double value = text.toDouble(&ok);
        return QVariant(ok ? value : 0.0);
    }
    // The sign decides the type: 42 becomes an unsigned 64-bit value, -42 a signed one. Unsigned
    // values thus reach 18446744073709551615.
    if (text.startsWith(QLatin1Char('-')))
        return QVariant(text.toLongLong());
    return QVariant(text.toULongLong());
}

// Collects characters by kind only; whether they form a number is left to the conversion in
// parseNumber(). Returns index - 1 when there is none.
int Json::lastIndexOfNumber(const QString &json, int index)
{
    int last = index;
    while (last < json.size() && isNumberCharacter(json.at(last)))
        ++last;
    return last - 1;
}

void Json::eatWhitespace(const QString &json, int &index)
{
    while (index < json.size() && isWhitespace(json.at(index)))
        ++index;
}

// The index is taken by value, so nextToken() advances a copy and the caller's stays.
Json::Token Json::lookAhead(const QString &json, int index)
{
    return nextToken(json, index);
}

// Punctuation and the three words are consumed whole, but for a string or number only the first
// character is. parseString() and parseNumber() therefore start from the index before the token,
// which is why their callers use lookAhead(). With TokenNone only white space has been passed.
Json::Token Json::nextToken(const QString &json, int &index)
{
    eatWhitespace(json, index);
    if (index >= json.size())
        return TokenNone;

    const QChar c = json.at(index);
    switch (c.unicode()) {
    case '{':
        ++index;
        return TokenObjectOpen;
    case '}':
        ++index;
        return TokenObjectClose;
    case '[':
        ++index;
        return TokenArrayOpen;
    case ']':
        ++index;
        return TokenArrayClose;
    case ':':
        ++index;
        return TokenColon;
    case ',':
        ++index;
        return TokenComma;
    case '"':
        ++index;
        return TokenString;
    default:
        break;
    }
    if (c == QLatin1Char('-') || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) {
        ++index;
        return TokenNumber;
    }

    const QLatin1String trueWord("true");
    const QLatin1String falseWord("false");
    const QLatin1String nullWord("null");
    if (hasWordAt(json, index, trueWord)) {
        index += trueWord.size();
        return TokenTrue;
    }
    if (hasWordAt(json, index, falseWord)) {
        index += falseWord.size();
        return TokenFalse;
    }
    if (hasWordAt(json, index, nullWord)) {
        index += nullWord.size();
        return TokenNull;
    }
    return TokenNone;
}

QByteArray Json::serialize(const QVariant &data, const QString &basePath)
{
    bool success = true;
    return serialize(data, success, basePath);
}

QByteArray Json::serialize(const QVariant &data, bool &success, const QString &basePath)
{
    success = true;
    const QByteArray text = serializeValue(data, success, basePath);
    // After a failure the text may be cut off in the middle, so none of it is returned.
    return success ? text : QByteArray();
}

QByteArray Json::serializeValue(const QVariant &data, bool &success, const QString &basePath)
{
    const int type = data.userType();

    // A JavaScript null arrives as a std::nullptr_t variant; it is null, not an empty text.
    if (!data.isValid() || type == QMetaType::Nullptr)
        return QByteArrayLiteral("null");

    if (type == QMetaType::QVariantList || type == QMetaType::QStringList) {
        QByteArrayList values;
        const QVariantList list = data.toList();
        for (const QVariant &element : list) {
            const QByteArray value = serializeValue(element, success, basePath);
            if (!success)
                break;
            values << value;
        }
        // Two integers give "[ 1, 2 ]". After a failed element the result is incomplete, but the
        // callers discard it because the flag is false.
        return "[ " + join(values, ", ") + " ]";
    }

    if (type == QMetaType::QVariantHash || type == QMetaType::QVariantMap) {
        QByteArrayList entries;
        // Returns the flag so that both loops below stop at the first value that cannot be
        // written.
        auto append = [&](const QString &key, const QVariant &value) {
            const QByteArray text = serializeValue(value, success, basePath);
            if (success)
                entries << sanitizeString(key) + " : " + text;
            return success;
        };
        // A map is written in ascending key order; a hash has no fixed order, so equal hashes may
        // give different texts.
        if (type == QMetaType::QVariantHash) {
            const QVariantHash hash = data.toHash();
            for (auto it = hash.cbegin(); it != hash.cend(); ++it) {
                if (!append(it.key(), it.value()))
                    break;
            }
        } else {
            const QVariantMap map = data.toMap();
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                if (!append(it.key(), it.value()))
                    break;
            }
        }
        return "{ " + join(entries, ", ") + " }";
    }

    switch (type) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return sanitizeString(data.toString());
    case QMetaType::Double: {
        // JSON has no text for infinity and not-a-number.
        const double value = data.toDouble();
        return qIsFinite(value) ? serializeDouble(value) : QByteArrayLiteral("null");
    }
    case QMetaType::Bool:
        return data.toBool() ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
    case QMetaType::ULongLong:
        return QByteArray::number(data.toULongLong());
    // JSON has no point type, so the coordinates go into one string: (1, 2) becomes "1.0, 2.0".
    case QMetaType::QPointF: {
        const QPointF point = data.toPointF();
        return '"' + serializeDouble(point.x()) + ", " + serializeDouble(point.y()) + '"';
    }
    // name() gives the form #rrggbb, so the alpha channel is not written.
    case QMetaType::QColor:
        return '"' + QColor(data.toString()).name().toUtf8() + '"';
    case QMetaType::QUrl:
        return '"' + serializeUrl(data.toUrl(), basePath) + '"';
    default:
        break;
    }

    // Remaining types, such as int, are written as integers if they convert, otherwise as text.
    // Every attempt starts from a fresh copy, because a failed convert() leaves the variant
    // cleared.
    QVariant converted = data;
    if (converted.convert(QMetaType::LongLong))
        return QByteArray::number(converted.toLongLong());
    converted = data;
    if (converted.convert(QMetaType::Long))
        return QByteArray::number(converted.toLongLong());
    converted = data;
    if (converted.convert(QMetaType::QString))
        return sanitizeString(converted.toString());

    // No text form exists for this type; the whole serialization fails, not just this value.
    success = false;
    return QByteArray();
}

QByteArray Json::serializeDouble(double value)
{
    // Twenty significant digits are more than the 17 a double needs to be read back unchanged. A
    // whole number such as 2 prints as "2" and gets ".0", so that parseNumber() returns a double
    // again and not an integer.
    QByteArray text = QByteArray::number(value, 'g', 20);
    if (!text.contains('.') && !text.contains('e'))
        text += ".0";
    return text;
}

QByteArray Json::serializeUrl(const QUrl &url, const QString &basePath)
{
    QString text = url.toString();
    if (!basePath.isEmpty()) {
        const QLatin1String fileScheme("file:");
        // Only the scheme goes: "qrc:/a.png" becomes ":/a.png", "qrcode.png" stays.
        if (text.startsWith(QLatin1String("qrc:")))
            text.remove(0, 3);
        if (text.startsWith(fileScheme))
            text.remove(0, fileScheme.size());
        QString base = basePath;
        if (base.startsWith(fileScheme))
            base.remove(0, fileScheme.size());
        if (!base.isEmpty())
            text.remove(base);
        text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return text.toUtf8();
}

QByteArray Json::sanitizeString(QString text)
{
    // The backslash has to be first: the later replacements insert backslashes of their own, which
    // would be doubled if it came after them.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('"'), QLatin1String("\\\""));
    text.replace(QLatin1Char('\b'), QLatin1String("\\b"));
    text.replace(QLatin1Char('\f'), QLatin1String("\\f"));
    text.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    text.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    text.replace(QLatin1Char('\t'), QLatin1String("\\t"));
    return '"' + text.toUtf8() + '"';
}

QByteArray Json::join(const QByteArrayList &list, const QByteArray &separator)
{
    QByteArray result;
    for (int i = 0; i < list.size(); ++i) {
        if (i > 0)
            result += separator;
        result += list.at(i);
    }
    return result;
}

} // namespace QtJson
