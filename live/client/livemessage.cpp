/*
 * Reads and writes the JSON messages that live client and live server exchange. On the way in,
 * fromText() runs LiveMessageReader over the frame, which fills a JSON object but records only
 * offset and length for long top-level strings without escapes. text(), base64() and object()
 * consult those records and cut the text from the kept frame. On the way out, static builders put
 * parameters and an envelope into one object and write it compactly; sendDocument() splices the
 * file content into the finished text instead.
 */
#include "livemessage.h"

#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonvalue.h>
#include <QtCore/qnumeric.h>

#include <algorithm>

using namespace LiveProtocol;

namespace {

// A missing type gives Untyped, an unknown one OtherType. A type that is not a string reads as
// empty text and is compared like any other.
LiveMessage::Kind kindOf(const QJsonObject &object)
{
    const auto type = object.constFind(QLatin1String(TypeKey));
    if (type == object.constEnd())
        return LiveMessage::Untyped;
    const QString text = type->toString();
    if (text == QLatin1String(MethodType))
        return LiveMessage::Method;
    if (text == QLatin1String(KeepAliveType))
        return LiveMessage::KeepAlive;
    if (text == QLatin1String(ConnectType))
        return LiveMessage::Connect;
    if (text == QLatin1String(NewMatchIdType))
        return LiveMessage::NewMatchId;
    if (text == QLatin1String(RefuseConnectType))
        return LiveMessage::RefuseConnect;
    return LiveMessage::OtherType;
}

// The version is a parameter because not every message uses ProtocolVersion: switchReport() passes
// a constant of its own.
QJsonObject clientEnvelope(const LiveMessage::Identity &identity, const char *type,
                           int protocolVersion)
{
    QJsonObject object;
    object.insert(QLatin1String(TypeKey), QLatin1String(type));
    object.insert(QLatin1String(RoleKey), QLatin1String(ClientRole));
    object.insert(QLatin1String(ProtocolVersionKey), protocolVersion);
    object.insert(QLatin1String(UserIdKey), identity.userId);
    object.insert(QLatin1String(DeviceIdKey), identity.deviceId);
    object.insert(QLatin1String(UdidKey), identity.udid);
    return object;
}

// The object is taken by value, so the caller's copy stays as it is; where both hold a key, the
// value from parameters wins.
QJsonObject merged(QJsonObject object, const QJsonObject &parameters)
{
    for (auto it = parameters.constBegin(); it != parameters.constEnd(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// Value of each Base64 character, -1 for characters outside the alphabet.
struct Base64Table
{
    signed char values[128];
    constexpr Base64Table()
        : values()
    {
        // All 128 entries start as invalid; the lines below then overwrite the 64 characters of
        // the alphabet.
        for (int i = 0; i < 128; ++i)
            values[i] = -1;
        for (int i = 0; i < 26; ++i) {
            values['A' + i] = static_cast<signed char>(i);
            values['a' + i] = static_cast<signed char>(26 + i);
        }
        for (int i = 0; i < 10; ++i)
            values['0' + i] = static_cast<signed char>(52 + i);
        values[int('+')] = 62;
        values[int('/')] = 63;
    }
};
// Built at compile time, so a lookup does not depend on the order of static initialization.
constexpr Base64Table base64Table;

inline int base64Value(char16_t c)
{
    // The range check keeps a character beyond ASCII from indexing past the table. The padding "="
    // lies inside the table and gives -1 as well.
    return c < 128 ? base64Table.values[c] : -1;
}

} // namespace

// JSON reader over the frame's UTF-16 text. It accepts what QJsonDocument accepts (control
// characters in strings included) and builds the top-level object as QJsonDocument would, except
// that long strings without escapes stay in the frame, so that a large Base64 document is neither
// copied nor converted before it is decoded.
class LiveMessageReader
{
public:
    explicit LiveMessageReader(const QString &frame)
        : m_frame(frame)
        , m_begin(reinterpret_cast<const char16_t *>(frame.constData()))
        , m_position(m_begin)
        , m_end(m_begin + frame.size())
    {
    }

    bool read(LiveMessage *message);
    QString errorString() const { return m_error; }

private:
    // Strings at least this long and free of escapes are read in place.
    static constexpr int LongStringLength = 1024;
    // Objects and arrays count together. The parser recurses for each level, so this limit bounds
    // the stack that a frame can use.
    static constexpr int MaximumDepth = 1024;

    bool fail(const char *error);
    void skipWhiteSpace();
    bool parseValue(QJsonValue *value);
    bool parseObject(QJsonObject *object, LiveMessage *topLevel);
    bool parseArray(QJsonArray *array);
    bool scanString(QString *text, int *offset, int *length);
    bool parseNumber(QJsonValue *value);
    bool parseLiteral(const char *literal);

    // A reference, with raw pointers into the same text beside it: the frame must outlive the
    // reader and stay unchanged while it reads.
    const QString &m_frame;
    const char16_t *m_begin;
    const char16_t *m_position;
    const char16_t *m_end;
    // Raised on entering an object or array and lowered on leaving it; after an error it is left
    // as it stands, since reading ends there.
    int m_depth = 0;
    QString m_error;
};

// Returns false so that a parsing step can report and leave in one statement. The offset counts
// UTF-16 units from the start of the frame: "[1 2]" gives "missing value separator at offset 3".
bool LiveMessageReader::fail(const char *error)
{
    m_error = QStringLiteral("%1 at offset %2").arg(QLatin1String(error)).arg(m_position - m_begin);
    return false;
}

void LiveMessageReader::skipWhiteSpace()
{
    // Only the four characters JSON allows; QChar::isSpace() would let more through, such as the
    // no-break space.
    while (m_position != m_end
           && (*m_position == u' ' || *m_position == u'\t' || *m_position == u'\n'
               || *m_position == u'\r'))
        ++m_position;
}

// Reads exactly one document. The message is filled along the way, so after a failure it may hold
// some fields already and must be thrown away, as fromText() does.
bool LiveMessageReader::read(LiveMessage *message)
{
    skipWhiteSpace();
    if (m_position == m_end)
        return fail("illegal value");
    QJsonObject object;
    if (*m_position == u'{') {
        // Passing the message marks this object as the top one; strings of nested objects are
        // copied instead.
        if (!parseObject(&object, message))
            return false;
    } else if (*m_position == u'[') {
        QJsonArray array;
        if (!parseArray(&array))
            return false;
    } else {
        return fail("illegal value");
    }
    skipWhiteSpace();
    // Anything but white space after the document is an error: "{} {}" fails at offset 3.
    if (m_position != m_end)
        return fail("garbage at the end of the document");

    // A document that is not an object reads as an empty object.
    message->m_object = object;
    // Kept only when a recorded string points into it. QString shares its data, so this copies no
    // characters.
    if (!message->m_longStrings.isEmpty())
        message->m_frame = m_frame;
    // A type long enough to stay in the frame is absent from the object, where kindOf() would take
    // the message for Untyped.
    message->m_kind
            = message->longString(QLatin1String(TypeKey)) ? LiveMessage::OtherType : kindOf(object);
    return true;
}

// The caller has skipped white space; the first character alone chooses the parser.
bool LiveMessageReader::parseValue(QJsonValue *value)
{
    if (m_position == m_end)
        return fail("illegal value");
    switch (*m_position) {
    case u'{': {
        QJsonObject object;
        if (!parseObject(&object, nullptr))
            return false;
        *value = object;
        return true;
    }
    case u'[': {
        QJsonArray array;
        if (!parseArray(&array))
            return false;
        *value = array;
        return true;
    }
    case u'"': {
        QString text;
        if (!scanString(&text, nullptr, nullptr))
            return false;
        *value = text;
        return true;
    }
    // For the three literals the value is set before the text is checked; on a mismatch the false
    // result makes the callers discard it.
    case u't':
        *value = true;
        return parseLiteral("true");
    case u'f':
        *value = false;
        return parseLiteral("false");
    case u'n':
        *value = QJsonValue(QJsonValue::Null);
        return parseLiteral("null");
    default:
        // Every other character ends up here, so parseNumber() also has to reject what is no
        // number at all.
        return parseNumber(value);
    }
}

// Entered with the position on the opening brace and left, on success, just behind the closing
// one. topLevel is null for a nested object.
bool LiveMessageReader::parseObject(QJsonObject *object, LiveMessage *topLevel)
{
    if (++m_depth > MaximumDepth)
        return fail("too deeply nested document");
    ++m_position; // {
    skipWhiteSpace();
    // The empty object is handled here because the loop demands a name each time round. For the
    // same reason a trailing comma, as in {"a":1,}, fails with "missing name".
    if (m_position != m_end && *m_position == u'}') {
        ++m_position;
        --m_depth;
        return true;
    }
    for (;;) {
        skipWhiteSpace();
        if (m_position == m_end || *m_position != u'"')
            return fail("missing name");
        QString key;
        if (!scanString(&key, nullptr, nullptr))
            return false;
        skipWhiteSpace();
        if (m_position == m_end || *m_position != u':')
            return fail("missing name separator");
        ++m_position;
        skipWhiteSpace();

        // Stays -1 unless scanString() leaves the text in the frame, so it tells the two kinds of
        // value apart below.
        int offset = -1;
        int length = 0;
        QJsonValue value;
        if (topLevel && m_position != m_end && *m_position == u'"') {
            QString text;
            if (!scanString(&text, &offset, &length))
                return false;
            if (offset < 0)
                value = text;
        } else if (!parseValue(&value)) {
            return false;
        }

        // A later value of the same key replaces an earlier one.
        if (topLevel) {
            auto &strings = topLevel->m_longStrings;
            // Needed for short new values too: when a long "a" is followed by "a": 1, its recorded
            // place must go, or text() would still find the old string.
            strings.erase(std::remove_if(strings.begin(), strings.end(),
                                         [&key](const auto &string) { return string.key == key; }),
                          strings.end());
        }
        if (offset >= 0) {
            // The opposite case: an earlier short value leaves the object, so a key is never held
            // in both places.
            object->remove(key);
            topLevel->m_longStrings.append({key, offset, length});
        } else {
            object->insert(key, value);
        }

        skipWhiteSpace();
        if (m_position == m_end)
            return fail("unterminated object");
        if (*m_position == u',') {
            ++m_position;
            continue;
        }
        if (*m_position == u'}') {
            ++m_position;
            --m_depth;
            return true;
        }
        return fail("missing value separator");
    }
}

bool LiveMessageReader::parseArray(QJsonArray *array)
{
    if (++m_depth > MaximumDepth)
        return fail("too deeply nested document");
    ++m_position; // [
    skipWhiteSpace();
    if (m_position != m_end && *m_position == u']') {
        ++m_position;
        --m_depth;
        return true;
    }
    for (;;) {
        skipWhiteSpace();
        QJsonValue value;
        // After a comma a value must follow: in "[1,]" the bracket reaches parseNumber(), which
        // fails with "illegal value".
        if (!parseValue(&value))
            return false;
        array->append(value);
        skipWhiteSpace();
        if (m_position == m_end)
            return fail("unterminated array");
        if (*m_position == u',') {
            ++m_position;
            continue;
        }
        if (*m_position == u']') {
            ++m_position;
            --m_depth;
            return true;
        }
        return fail("missing value separator");
    }
}

// Reads the string at the current position. When offset is given and the string is long and
// has no escapes, only its place in the frame is returned.
bool LiveMessageReader::scanString(QString *text, int *offset, int *length)
{
    ++m_position; // "
    const char16_t *start = m_position;
    // Stops at the closing quote or the first backslash, so a string without escapes is copied in
    // one piece or not at all.
    while (m_position != m_end && *m_position != u'"' && *m_position != u'\\')
        ++m_position;
    if (m_position == m_end)
        return fail("unterminated string");
    if (*m_position == u'"') {
        const int size = int(m_position - start);
        // Needs both a caller that asks for the place and at least 1024 characters; a string of
        // 1023 is still copied.
        if (offset && size >= LongStringLength) {
            *offset = int(start - m_begin);
            *length = size;
        } else {
            *text = QString(reinterpret_cast<const QChar *>(start), size);
        }
        ++m_position;
        return true;
    }
    // With escapes: decode into a copy.
    QString result(reinterpret_cast<const QChar *>(start), int(m_position - start));
    // Continues at the first backslash, with all text before it already in the result.
    while (m_position != m_end && *m_position != u'"') {
        const char16_t c = *m_position++;
        if (c != u'\\') {
            result.append(QChar(c));
            continue;
        }
        // The frame ends right after a backslash; the check behind the loop reports the
        // unterminated string.
        if (m_position == m_end)
            break;
        const char16_t escape = *m_position++;
        switch (escape) {
        case u'"':
        case u'\\':
        case u'/':
            result.append(QChar(escape));
            break;
        case u'b':
            result.append(QLatin1Char('\b'));
            break;
        case u'f':
            result.append(QLatin1Char('\f'));
            break;
        case u'n':
            result.append(QLatin1Char('\n'));
            break;
        case u'r':
            result.append(QLatin1Char('\r'));
            break;
        case u't':
            result.append(QLatin1Char('\t'));
            break;
        case u'u': {
            // Checked once up front, as the loop reads four characters without testing for the
            // end.
            if (m_end - m_position < 4)
                return fail("illegal escape sequence");
            uint code = 0;
            for (int i = 0; i < 4; ++i) {
                const char16_t h = *m_position++;
                int digit;
                if (h >= u'0' && h <= u'9')
                    digit = h - u'0';
                else if (h >= u'a' && h <= u'f')
                    digit = h - u'a' + 10;
                else if (h >= u'A' && h <= u'F')
                    digit = h - u'A' + 10;
                else
                    return fail("illegal escape sequence");
                // Each digit shifts in four bits: 0041 gives 0x41, the letter A.
                code = (code << 4) | uint(digit);
            }
            // One escape gives one UTF-16 unit. A character written as two surrogate escapes comes
            // together again because the halves are appended in turn.
            result.append(QChar(char16_t(code)));
            break;
        }
        default:
            // As QJsonDocument: any other escaped character stands for itself.
            result.append(QChar(escape));
            break;
        }
    }
    if (m_position == m_end)
        return fail("unterminated string");
    ++m_position; // "
    *text = result;
    return true;
}

bool LiveMessageReader::parseNumber(QJsonValue *value)
{
    // The grammar of QJsonDocument's reader: an optional minus, digits without a leading zero,
    // an optional fraction and exponent; the text must then convert to a finite number.
    const char16_t *start = m_position;
    // parseValue() has made sure that a character is there, so this read needs no end test.
    if (*m_position == u'-')
        ++m_position;
    // A leading zero ends the integer part: in 012 the number is 0, and the caller then meets 1
    // where it wants a separator.
    if (m_position != m_end && *m_position == u'0') {
        ++m_position;
    } else {
        while (m_position != m_end && *m_position >= u'0' && *m_position <= u'9')
            ++m_position;
    }
    bool isInteger = true;
    if (m_position != m_end && *m_position == u'.') {
        isInteger = false;
        ++m_position;
        while (m_position != m_end && *m_position >= u'0' && *m_position <= u'9')
            ++m_position;
    }
    if (m_position != m_end && (*m_position == u'e' || *m_position == u'E')) {
        isInteger = false;
        ++m_position;
        if (m_position != m_end && (*m_position == u'-' || *m_position == u'+'))
            ++m_position;
        while (m_position != m_end && *m_position >= u'0' && *m_position <= u'9')
            ++m_position;
    }
    // Nothing was consumed, as with a stray letter. A lone minus passes this test and fails at the
    // conversion below.
    if (m_position == start)
        return fail("illegal value");
    QByteArray number;
    number.reserve(int(m_position - start));
    // Narrowing to char loses nothing, because the scan above let only ASCII characters through.
    for (const char16_t *c = start; c != m_position; ++c)
        number.append(char(*c));
    bool ok = false;
    // An integer beyond 64 bits, such as 99999999999999999999, fails here and is converted as a
    // double below.
    if (isInteger) {
        const qlonglong integer = number.toLongLong(&ok);
        if (ok) {
            *value = QJsonValue(qint64(integer));
            return true;
        }
    }
    const double d = number.toDouble(&ok);
    // A number like 1e999 is refused rather than stored as infinity.
    if (!ok || !qIsFinite(d))
        return fail("illegal number");
    *value = d;
    return true;
}

// Stops at the first wrong character, so the error offset points at it. What follows is left to
// the caller: "truex" passes here and fails there, as x is no separator.
bool LiveMessageReader::parseLiteral(const char *literal)
{
    for (; *literal; ++literal, ++m_position) {
        if (m_position == m_end || *m_position != char16_t(*literal))
            return fail("illegal value");
    }
    return true;
}

LiveMessage::LiveMessage(const QJsonObject &object)
    : m_object(object)
    , m_kind(kindOf(object))
{
}

LiveMessage LiveMessage::fromText(const QString &frame, QString *errorString)
{
    LiveMessageReader reader(frame);
    LiveMessage message;
    if (!reader.read(&message)) {
        if (errorString)
            *errorString = reader.errorString();
        // A fresh message, not the one being filled, so no half-read field gets out.
        return LiveMessage();
    }
    return message;
}

LiveMessage LiveMessage::fromUtf8(const QByteArray &json, QString *errorString)
{
    // The converted text is a temporary. Offsets into it stay valid because the reader stores a
    // shared copy in the message whenever a field needs it.
    return fromText(QString::fromUtf8(json), errorString);
}

// Puts each long string back as a copy, which costs what the reader saved; for a single field,
// text() or base64() is cheaper.
QJsonObject LiveMessage::object() const
{
    QJsonObject object = m_object;
    for (const LongString &string : m_longStrings)
        object.insert(string.key, m_frame.mid(string.offset, string.length));
    return object;
}

// Null means that the key is absent or its value is held in m_object. The pointer leads into the
// list and is good only while the list is unchanged.
const LiveMessage::LongString *LiveMessage::longString(QLatin1String key) const
{
    for (const LongString &string : m_longStrings) {
        if (string.key == key)
            return &string;
    }
    return nullptr;
}

bool LiveMessage::isMethod(const char *method) const
{
    return m_kind == Method && text(MethodKey) == QLatin1String(method);
}

QString LiveMessage::text(QLatin1String key) const
{
    if (const LongString *string = longString(key))
        return m_frame.mid(string->offset, string->length);
    // A missing key or a value that is not a string gives empty text.
    return m_object.value(key).toString();
}

bool LiveMessage::flag(const char *key) const
{
    // Such a flag travels as the text "true", the form boolText() writes. A JSON true gives false
    // here; boolean() reads that kind.
    return text(key) == QLatin1String("true");
}

QByteArray LiveMessage::base64(const char *key) const
{
    // Decodes from a view of the frame, so the long text is not copied first.
    if (const LongString *string = longString(QLatin1String(key)))
        return decodeBase64(QStringView(m_frame).mid(string->offset, string->length));
    return decodeBase64(text(key));
}

bool LiveMessage::boolean(const char *key) const
{
    return m_object.value(QLatin1String(key)).toBool();
}

int LiveMessage::integer(const char *key, int defaultValue) const
{
    // The default also stands in for a value of another type or one that is not whole, such as
    // 2.5.
    return m_object.value(QLatin1String(key)).toInt(defaultValue);
}

QByteArray LiveMessage::toJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray LiveMessage::connect(const Identity &identity, bool isMobileClient)
{
    QJsonObject object = clientEnvelope(identity, ConnectType, ProtocolVersion);
    object.insert(QLatin1String(IsMobileClientKey), isMobileClient);
    return toJson(object);
}

QByteArray LiveMessage::keepAlive()
{
    return toJson(QJsonObject {{QLatin1String(TypeKey), QLatin1String(KeepAliveType)}});
}

QByteArray LiveMessage::clientMethod(const Identity &identity, const char *method,
                                     int protocolVersion, const QJsonObject &parameters)
{
    // The envelope keys win over parameters of the same name.
    QJsonObject object = merged(parameters, clientEnvelope(identity, MethodType, protocolVersion));
    // Inserted last, so a parameter of the same name cannot replace the method.
    object.insert(QLatin1String(MethodKey), QLatin1String(method));
    return toJson(object);
}

QByteArray LiveMessage::logLine(const Identity &identity, int type, const QString &message,
                                const QString &url, int line, int column)
{
    return clientMethod(identity, QmlLogMethod, ProtocolVersion,
                        {{QLatin1String(LogTypeKey), type},
                         {QLatin1String(LogMsgKey), escapeHtml(message)},
                         {QLatin1String(LogUrlKey), url},
                         {QLatin1String(LogLineKey), line},
                         {QLatin1String(LogColumnKey), column}});
}

QByteArray LiveMessage::switchReport(const Identity &identity, const char *method, const char *key,
                                     bool value)
{
    return clientMethod(identity, method, SwitchProtocolVersion, {{QLatin1String(key), value}});
}

QByteArray LiveMessage::serverMethod(const char *method, const QJsonObject &parameters)
{
    // Starting from the parameters and inserting the envelope over them lets the envelope win on
    // equal keys, as in clientMethod().
    QJsonObject object = parameters;
    object.insert(QLatin1String(TypeKey), QLatin1String(MethodType));
    object.insert(QLatin1String(RoleKey), QLatin1String(ServerRole));
    object.insert(QLatin1String(ProtocolVersionKey), ProtocolVersion);
    object.insert(QLatin1String(MethodKey), QLatin1String(method));
    return toJson(object);
}

QByteArray LiveMessage::sendDocument(const QString &path, const QByteArray &content)
{
    // The file, most of the message, goes in as its base64 text, which needs no escapes: not
    // through a JSON value, which would widen it to UTF-16 and read it back character by
    // character. Its key is the first in the order the JSON writer puts the keys in.
    const QByteArray rest = serverMethod(SendDocumentMethod, {{QLatin1String(PathKey), path}});
    const QByteArray encoded = content.toBase64();
    QByteArray message;
    // The punctuation adds 2 + 3 + 2 characters, and the brace dropped from rest takes one away,
    // which makes the 6.
    message.reserve(rest.size() + encoded.size() + int(sizeof(ContentKey)) + 6);
    message.append("{\"").append(ContentKey).append("\":\"").append(encoded).append("\",");
    // Skips the opening brace of rest, as a new one is already written. The envelope keys mean
    // that rest is never an empty object, so a key always follows the comma.
    message.append(rest.constData() + 1, rest.size() - 1);
    return message;
}

QByteArray LiveMessage::newMatchId(const QString &matchId)
{
    return toJson(QJsonObject {{QLatin1String(TypeKey), QLatin1String(NewMatchIdType)},
                               {QLatin1String(MatchIdKey), matchId}});
}

QByteArray LiveMessage::refuseConnect(const QString &reason)
{
    return toJson(QJsonObject {{QLatin1String(TypeKey), QLatin1String(RefuseConnectType)},
                               {QLatin1String(ReasonKey), reason}});
}

QString LiveMessage::boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString LiveMessage::escapeHtml(const QString &text)
{
    // Replaces exactly &, <, > and " by their character references.
    return text.toHtmlEscaped();
}

// Decodes leniently: characters outside the alphabet, such as line breaks, are skipped without an
// error, and bits at the end that do not fill a byte are dropped.
QByteArray LiveMessage::decodeBase64(QStringView text)
{
    QByteArray result;
    // An upper bound, cut to the real length at the end: "TWE=" reserves 3 bytes and yields 2. The
    // product is formed in 64 bits so that a long text does not overflow it.
    result.resize(int((qint64(text.size()) * 3) / 4));
    char *out = result.data();
    const char16_t *in = reinterpret_cast<const char16_t *>(text.data());
    const char16_t *end = in + text.size();

    uint bits = 0;
    int bitCount = 0;
    while (in != end) {
        // Whole groups of four valid characters, the common case.
        while (end - in >= 4) {
            const int a = base64Value(in[0]);
            const int b = base64Value(in[1]);
            const int c = base64Value(in[2]);
            const int d = base64Value(in[3]);
            // Bits left from a group broken by junk mean that the next four characters do not
            // start on a byte boundary. The values are OR-ed because a single -1 makes the result
            // negative.
            if (bitCount != 0 || (a | b | c | d) < 0)
                break;
            // Four values of 6 bits make 24 bits: "TWFu" is 19, 22, 5 and 46, which gives
            // 0x4D616E, the bytes of "Man".
            const uint group = (uint(a) << 18) | (uint(b) << 12) | (uint(c) << 6) | uint(d);
            *out++ = char(group >> 16);
            *out++ = char(group >> 8);
            *out++ = char(group);
            in += 4;
        }
        // The groups may have used up the text; the read below would then go past its end.
        if (in == end)
            break;
        // Padding, junk, or a group broken up by junk: one character at a time.
        const int value = base64Value(*in++);
        if (value < 0)
            continue;
        bits = (bits << 6) | uint(value);
        bitCount += 6;
        // Traced for "TWE=": T and W give 12 bits, so one byte leaves and 4 bits stay; E makes it
        // 10, a second byte leaves and 2 bits stay, which are dropped at the end.
        if (bitCount >= 8) {
            bitCount -= 8;
            *out++ = char(bits >> bitCount);
            // Clears the bits already written, so at most 6 remain and the next character makes no
            // more than 12.
            bits &= (1u << bitCount) - 1;
        }
    }
    result.resize(int(out - result.constData()));
    return result;
}
