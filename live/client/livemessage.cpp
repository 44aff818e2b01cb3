#include "livemessage.h"

#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonvalue.h>

using namespace LiveProtocol;

namespace {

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
constexpr Base64Table base64Table;

inline int base64Value(char16_t c)
{
    return c < 128 ? base64Table.values[c] : -1;
}

} // namespace

LiveMessage::LiveMessage(const QJsonObject &object)
    : m_object(object)
    , m_kind(kindOf(object))
{
}

LiveMessage LiveMessage::fromText(const QString &frame, QString *errorString)
{
    return fromUtf8(frame.toUtf8(), errorString);
}

LiveMessage LiveMessage::fromUtf8(const QByteArray &json, QString *errorString)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError) {
        if (errorString)
            *errorString = error.errorString();
        return LiveMessage();
    }
    // A document that is not an object reads as an empty object.
    return LiveMessage(document.object());
}

bool LiveMessage::isMethod(const char *method) const
{
    return m_kind == Method
            && m_object.value(QLatin1String(MethodKey)).toString() == QLatin1String(method);
}

QString LiveMessage::text(QLatin1String key) const
{
    return m_object.value(key).toString();
}

bool LiveMessage::flag(const char *key) const
{
    return text(key) == QLatin1String("true");
}

QByteArray LiveMessage::base64(const char *key) const
{
    return decodeBase64(text(key));
}

bool LiveMessage::boolean(const char *key) const
{
    return m_object.value(QLatin1String(key)).toBool();
}

int LiveMessage::integer(const char *key, int defaultValue) const
{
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
    QJsonObject object = merged(clientEnvelope(identity, MethodType, protocolVersion), parameters);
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
    QJsonObject object = parameters;
    object.insert(QLatin1String(TypeKey), QLatin1String(MethodType));
    object.insert(QLatin1String(RoleKey), QLatin1String(ServerRole));
    object.insert(QLatin1String(ProtocolVersionKey), ProtocolVersion);
    object.insert(QLatin1String(MethodKey), QLatin1String(method));
    return toJson(object);
}

QByteArray LiveMessage::sendDocument(const QString &path, const QByteArray &content)
{
    return serverMethod(SendDocumentMethod,
                        {{QLatin1String(PathKey), path},
                         {QLatin1String(ContentKey), QLatin1String(content.toBase64())}});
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

QByteArray LiveMessage::decodeBase64(QStringView text)
{
    QByteArray result;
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
            if (bitCount != 0 || (a | b | c | d) < 0)
                break;
            const uint group = (uint(a) << 18) | (uint(b) << 12) | (uint(c) << 6) | uint(d);
            *out++ = char(group >> 16);
            *out++ = char(group >> 8);
            *out++ = char(group);
            in += 4;
        }
        if (in == end)
            break;
        // Padding, junk, or a group broken up by junk: one character at a time.
        const int value = base64Value(*in++);
        if (value < 0)
            continue;
        bits = (bits << 6) | uint(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            *out++ = char(bits >> bitCount);
            bits &= (1u << bitCount) - 1;
        }
    }
    result.resize(int(out - result.constData()));
    return result;
}
