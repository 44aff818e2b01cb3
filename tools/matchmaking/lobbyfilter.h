#ifndef LOBBYFILTER_H
#define LOBBYFILTER_H

#include <QtCore/qjsonobject.h>
#include <QtCore/qstring.h>
#include <QtCore/qvector.h>

// The SQL-like filter of random matchmaking: conditions "name op value" joined by AND, with
// op one of = <> != < <= > >= and value a number, true, false or a text in single quotes
// (a quote inside doubled). Names are identifiers. The text is parsed, never executed: a
// filter outside this grammar is refused as a whole.
class LobbyFilter
{
public:
    // Parses `text`; an empty text matches every room. isValid() tells whether it parsed.
    static LobbyFilter parse(const QString &text);

    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    // Whether the properties satisfy every condition; a missing property or a value of another
    // kind fails its condition.
    bool matches(const QJsonObject &properties) const;

private:
    enum Op { Equal, NotEqual, Less, LessEqual, Greater, GreaterEqual };
    struct Condition
    {
        QString name;
        Op op;
        QJsonValue value;
    };

    bool m_valid = false;
    QString m_error;
    QVector<Condition> m_conditions;
};

#endif // LOBBYFILTER_H
