#ifndef LIVEMESSAGE_H
#define LIVEMESSAGE_H

#include <QtCore/qbytearray.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringview.h>
#include <QtCore/qvector.h>

#include "liveprotocol.h"

// One message of the live protocol: the reader of received frames and the writer of every
// message either peer sends. Shared by the live client, the live server and their tests.
class LiveMessage
{
public:
    enum Kind {
        Invalid, // not JSON
        Untyped, // JSON without a "type" key (arrays and other non-objects included)
        Connect,
        KeepAlive,
        Method,
        NewMatchId,
        RefuseConnect,
        OtherType
    };

    // Identity keys of every client message except Keep-Alive.
    struct Identity
    {
        QString userId;
        QString deviceId;
        QString udid;
    };

    LiveMessage() = default;
    explicit LiveMessage(const QJsonObject &object);

    // Reads one text frame. errorString receives the parse error of a frame that is not JSON.
    // Long string values are not copied: the message shares the frame and reads them from it.
    static LiveMessage fromText(const QString &frame, QString *errorString = nullptr);
    static LiveMessage fromUtf8(const QByteArray &json, QString *errorString = nullptr);

    Kind kind() const { return m_kind; }
    bool isValid() const { return m_kind != Invalid; }
    QJsonObject object() const;
    QString type() const { return text(LiveProtocol::TypeKey); }
    QString role() const { return text(LiveProtocol::RoleKey); }
    QString method() const { return text(LiveProtocol::MethodKey); }
    bool isMethod(const char *method) const;

    // Parameters as the server sends them: every value is a string.
    QString text(QLatin1String key) const;
    QString text(const char *key) const { return text(QLatin1String(key)); }
    bool flag(const char *key) const; // exactly "true"; anything else, a missing key included
    QByteArray base64(const char *key) const; // decoded, characters outside the alphabet skipped

    // Parameters as the client sends them: JSON booleans and numbers.
    bool boolean(const char *key) const;
    int integer(const char *key, int defaultValue = -1) const;

    // Writers: compact UTF-8 JSON, keys in ascending order.
    static QByteArray toJson(const QJsonObject &object);
    static QByteArray connect(const Identity &identity, bool isMobileClient);
    static QByteArray keepAlive();
    static QByteArray clientMethod(const Identity &identity, const char *method,
                                   int protocolVersion, const QJsonObject &parameters = {});
    static QByteArray logLine(const Identity &identity, int type, const QString &message,
                              const QString &url, int line, int column);
    static QByteArray switchReport(const Identity &identity, const char *method, const char *key,
                                   bool value);
    static QByteArray serverMethod(const char *method, const QJsonObject &parameters = {});
    static QByteArray sendDocument(const QString &path, const QByteArray &content);
    static QByteArray newMatchId(const QString &matchId);
    static QByteArray refuseConnect(const QString &reason);

    static QString boolText(bool value);
    static QString escapeHtml(const QString &text);
    static QByteArray decodeBase64(QStringView text);

private:
    friend class LiveMessageReader;

    struct LongString
    {
        QString key;
        int offset;
        int length;
    };
    const LongString *longString(QLatin1String key) const;

    QJsonObject m_object;
    QString m_frame; // what the long strings point into
    QVector<LongString> m_longStrings;
    Kind m_kind = Invalid;
};

#endif // LIVEMESSAGE_H
