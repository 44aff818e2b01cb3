// The lobby filter of random matchmaking: the grammar it accepts and refuses, and how it
// compares the rooms' listed properties.
#include <lobbyfilter.h>

#include <QtCore/qjsondocument.h>
#include <QtTest/qtest.h>

class tst_LobbyFilter : public QObject
{
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void matches_data();
    void matches();
};

// A filter is a list of terms, each a name, an operator and a value, joined by AND in either case.
// Text needs single quotes, with a doubled quote standing for one, so mode = easy is refused while
// mode = 'it''s' passes.
void tst_LobbyFilter::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("ranking search") << "C1 = 1  AND C0 >= 700 AND C0 <= 900" << true;
    QTest::newRow("text and bool") << "C1 = 1 AND mode = 'it''s' AND hard = true" << true;
    QTest::newRow("lower-case and") << "a = 1 and b <> 2" << true;
    QTest::newRow("or is not part of it") << "C1 = 1 OR 1 = 1" << false;
    QTest::newRow("name expected") << "= 1" << false;
    QTest::newRow("value expected") << "C1 =" << false;
    QTest::newRow("open text") << "mode = 'abc" << false;
    QTest::newRow("statement") << "C1 = 1; DROP TABLE rooms" << false;
    QTest::newRow("word value") << "mode = easy" << false;
    QTest::newRow("parentheses") << "(C1 = 1)" << false;
    QTest::newRow("trailing and") << "C1 = 1 AND" << false;
}

void tst_LobbyFilter::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const LobbyFilter filter = LobbyFilter::parse(text);
    QCOMPARE(filter.isValid(), valid);
    // A refused filter must carry an error text and a valid one must not, so each row checks both.
    QCOMPARE(filter.error().isEmpty(), valid);
}

void tst_LobbyFilter::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<bool>("expected");
    // C0 is 800, so the range 700 to 900 fits and >= 801 does not.
    const QString room
            = QStringLiteral("{\"C0\": 800, \"C1\": 1, \"mode\": \"it's\", \"hard\": true}");
    QTest::newRow("in range") << "C1 = 1  AND C0 >= 700 AND C0 <= 900" << room << true;
    QTest::newRow("below range") << "C1 = 1 AND C0 >= 801" << room << false;
    QTest::newRow("quoted text") << "mode = 'it''s'" << room << true;
    QTest::newRow("other text") << "mode <> 'it''s'" << room << false;
    QTest::newRow("bool") << "hard = true" << room << true;
    // Booleans can be compared for equality but have no order, so this fails even though hard is
    // true.
    QTest::newRow("bool order") << "hard > false" << room << false;
    QTest::newRow("missing property") << "level = 3" << room << false;
    // '800' is text and C0 a number; neither is converted to the other.
    QTest::newRow("kind mismatch") << "C0 = '800'" << room << false;
    QTest::newRow("negative") << "C0 > -5" << room << true;
    QTest::newRow("empty matches all") << "" << room << true;
    // An empty filter matches the room, but one that failed to parse does not, so a refused filter
    // can't widen a search.
    QTest::newRow("invalid matches none") << "C1 = 1 OR 1 = 1" << room << false;
}

void tst_LobbyFilter::matches()
{
    QFETCH(QString, text);
    QFETCH(QString, properties);
    QFETCH(bool, expected);
    // Malformed JSON would not stop the test here: fromJson() gives a null document, and object()
    // then an empty object.
    const QJsonObject props = QJsonDocument::fromJson(properties.toUtf8()).object();
    QCOMPARE(LobbyFilter::parse(text).matches(props), expected);
}

QTEST_GUILESS_MAIN(tst_LobbyFilter)
#include "tst_lobbyfilter.moc"
