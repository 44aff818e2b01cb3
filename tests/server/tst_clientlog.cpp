/*
 * Checks how a line is added to a client's log of limited length. Each data row gives the log
 * before, the message, the limit and the exact log expected after, and one test function runs them
 * all through ClientLog::append. The rows place the cut at chosen positions in the markup, then
 * repeat the check with logs of 50000 characters and more.
 */
#include <clientlog.h>

#include <QtTest/qtest.h>

class tst_ClientLog : public QObject
{
    Q_OBJECT
private slots:
    void append_data();
    void append();
};

void tst_ClientLog::append_data()
{
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("expected");

    const QString two = "<br><span>one</span><br><span>two</span>"; // 40 characters
    QTest::newRow("first line") << ""
                                << "<span>a</span>" << 50 << "<br><span>a</span>";
    QTest::newRow("line feeds") << "<br>x"
                                << "a\nb\n"
                                << 50 << "<br>x<br>a<br>b<br>";
    // The new line takes 4 characters for its break and 5 for the word, so 40 + 9 = 49 just fits
    // and nothing is cut.
    QTest::newRow("exact fit") << two << "three" << 49 << two + "<br>three";
    // 49 - 45 = 4 characters are too many, which lands inside the first line's markup, so the cut
    // moves on to the break at position 20.
    QTest::newRow("cut inside markup moves to the next line break")
            << two << "three" << 45 << "<br><span>two</span><br>three";
    QTest::newRow("cut right on a line break")
            << two << "three" << 49 - 20 << "<br><span>two</span><br>three";
    // Without a line break past the cut, the cut falls inside the last line, never inside a
    // tag or a character reference.
    QTest::newRow("cut inside the last line keeps its tail")
            << two << "three" << 25 << "<span>two</span><br>three";
    QTest::newRow("cut inside a tag moves past it")
            << two << "three" << 22 << "two</span><br>three";
    // The total is 13 + 5 = 18, so the cut falls at 18 - 10 = 8, inside the reference that spans
    // positions 6 to 10, and moves to 11.
    QTest::newRow("cut inside a character reference moves past it") << "<br>a &amp; b"
                                                                    << "c" << 10 << " b<br>c";
    // Here the cut is at 18 - 12 = 6, right on the ampersand, so the whole reference stays.
    QTest::newRow("cut before a character reference keeps it") << "<br>a &amp; b"
                                                               << "c" << 12 << "&amp; b<br>c";
    // The cut counts the line as stored, with its line feeds turned into line breaks.
    QTest::newRow("cut with line feeds in the message")
            << two << "a\nb" << 49 << "<br><span>two</span><br>a<br>b";

    const QString big(60000, QLatin1Char('x'));
    QTest::newRow("60000 characters into an empty log") << "" << big << 50000 << "<br>" + big;
    QTest::newRow("60000 characters empty the log first") << two << big << 50000 << "<br>" + big;
    QTest::newRow("the line after an oversized one keeps its tail")
            << "<br>" + big << "next" << 50000 << QString(49992, QLatin1Char('x')) + "<br>next";

    QString full;
    // Each line is 4 + 6 + 983 + 7 = 1000 characters, so 50 of them fill the log exactly and
    // dropping the oldest means skipping 1000.
    for (int i = 0; i < 50; ++i)
        full += "<br><span>" + QString(983, QLatin1Char(char('a' + i % 26))) + "</span>";
    QCOMPARE(full.size(), 50000);
    QTest::newRow("a full log loses its oldest lines")
            << full << "new" << 50000 << full.mid(1000) + "<br>new";
}

void tst_ClientLog::append()
{
    QFETCH(QString, log);
    QFETCH(QString, message);
    QFETCH(int, maxLength);
    QFETCH(QString, expected);

    // The stored length: 4 for the leading break, and 3 more for each line feed, as one character
    // becomes the four of a break.
    const int lineLength = 4 + message.size() + 3 * message.count(QLatin1Char('\n'));
    ClientLog::append(&log, message, maxLength);
    QCOMPARE(log, expected);
    QVERIFY(log.endsWith(message.mid(message.lastIndexOf(QLatin1Char('\n')) + 1)));
    // The limit may be exceeded by the new line alone, as with the 60000 character message that is
    // kept whole under a limit of 50000.
    QVERIFY(log.size() <= qMax(maxLength, lineLength));
}

// No application object is created, since the tested function works on strings and needs no event
// loop.
QTEST_APPLESS_MAIN(tst_ClientLog)
#include "tst_clientlog.moc"
