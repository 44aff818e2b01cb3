#ifndef JSON_H
#define JSON_H

#include <QtCore/qbytearray.h>
#include <QtCore/qbytearraylist.h>
#include <QtCore/qstring.h>
#include <QtCore/qvariant.h>

namespace QtJson {

// Lenient JSON reader producing variants, and a writer of QML data with file URLs made
// relative to a base path. Both report failure through a success flag only.
class Json
{
public:
    // Containers nested deeper than this fail to read instead of exhausting the stack.
    static constexpr int MaxDepth = 512;

    static QVariant parse(const QString &json);
    static QVariant parse(const QString &json, bool &success);

    static QByteArray serialize(const QVariant &data, const QString &basePath = QString());
    static QByteArray serialize(const QVariant &data, bool &success,
                                const QString &basePath = QString());

private:
    enum Token {
        TokenNone = 0,
        TokenObjectOpen = 1,
        TokenObjectClose = 2,
        TokenArrayOpen = 3,
        TokenArrayClose = 4,
        TokenColon = 5,
        TokenComma = 6,
        TokenString = 7,
        TokenNumber = 8,
        TokenTrue = 9,
        TokenFalse = 10,
        TokenNull = 11
    };

    static QVariant parseValue(const QString &json, int &index, bool &success, int depth);
    static QVariant parseObject(const QString &json, int &index, bool &success, int depth);
    static QVariant parseArray(const QString &json, int &index, bool &success, int depth);
    static QVariant parseString(const QString &json, int &index, bool &success);
    static QVariant parseNumber(const QString &json, int &index);
    static int lastIndexOfNumber(const QString &json, int index);
    static void eatWhitespace(const QString &json, int &index);
    static Token lookAhead(const QString &json, int index);
    static Token nextToken(const QString &json, int &index);

    static QByteArray serializeValue(const QVariant &data, bool &success, const QString &basePath);
    static QByteArray serializeDouble(double value);
    static QByteArray serializeUrl(const QUrl &url, const QString &basePath);
    static QByteArray sanitizeString(QString text);
    static QByteArray join(const QByteArrayList &list, const QByteArray &separator);
};

} // namespace QtJson

#endif // JSON_H
