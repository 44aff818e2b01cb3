/*
 * Cuts pieces out of short QML texts and compares their content, position and equality with tables
 * of expected values. A data slot fills a table, and the slot of the same name runs once per row
 * of it. The last two tests look at ownership instead: whether a piece outlives changes to the
 * string it came from, and when its string shares memory with that string.
 */
#include "reader/sourcetext.h"

#include <QtTest/QtTest>

class tst_SourceText : public QObject
{
    Q_OBJECT

private slots:
    void piece_data();
    void piece();
    void equality_data();
    void equality();
    void keepsItsTextWhenTheOwnerChangesIt();
    void wholeTextIsShared();
};

void tst_SourceText::piece_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("midPosition");
    QTest::addColumn<int>("midLength");
    QTest::addColumn<int>("rightLength");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("expectedMid");
    QTest::addColumn<QString>("expectedRight");

    // The text is "Item { Text { } }".
    QTest::newRow("inner object") << 7 << 8 << 5 << 3 << 3 << "Text { }"
                                  << "{ }"
                                  << "{ }";
    QTest::newRow("whole text") << 0 << 17 << 0 << -1 << 17 << "Item { Text { } }"
                                << "Item { Text { } }"
                                << "Item { Text { } }";
    // An empty piece stays empty: mid() and right() ask for 2 and 1 characters but may not reach
    // into the text around it.
    QTest::newRow("empty piece") << 4 << 0 << 0 << 2 << 1 << ""
                                 << ""
                                 << "";
    // Offset 12 leaves 5 of the 17 characters, so the length 40 shrinks to 5. mid(3, 9) then has 2
    // characters left, and right(9) gives the whole piece.
    QTest::newRow("clamped to the text") << 12 << 40 << 3 << 9 << 9 << "{ } }"
                                         << " }"
                                         << "{ } }";
    QTest::newRow("offset past the end") << 30 << 3 << 0 << -1 << 1 << ""
                                         << ""
                                         << "";
    // A negative offset counts as 0 and does not shorten the length: -3 with length 4 gives
    // "Item", where QString::mid() would give "I". A negative length means the rest for mid(), but
    // nothing for right().
    QTest::newRow("negative values") << -3 << 4 << -2 << -1 << -1 << "Item"
                                     << "Item"
                                     << "";
}

void tst_SourceText::piece()
{
    QFETCH(int, offset);
    QFETCH(int, length);
    QFETCH(int, midPosition);
    QFETCH(int, midLength);
    QFETCH(int, rightLength);
    QFETCH(QString, expected);
    QFETCH(QString, expectedMid);
    QFETCH(QString, expectedRight);

    const QString text = QStringLiteral("Item { Text { } }");
    const SourceText piece(text, offset, length);
    QCOMPARE(piece.toString(), expected);
    QCOMPARE(piece.view().toString(), expected);
    QCOMPARE(piece.size(), expected.size());
    QCOMPARE(piece.isEmpty(), expected.isEmpty());
    // Where the piece stands in the whole text.
    QCOMPARE(text.mid(piece.offset(), piece.size()), expected);

    // The offset of a nested piece still counts from the start of the whole text: in the first row
    // it is 7 + 5 = 12.
    const SourceText mid = piece.mid(midPosition, midLength);
    QCOMPARE(mid.toString(), expectedMid);
    QCOMPARE(text.mid(mid.offset(), mid.size()), expectedMid);
    QCOMPARE(piece.right(rightLength).toString(), expectedRight);
}

void tst_SourceText::equality_data()
{
    QTest::addColumn<QString>("firstText");
    QTest::addColumn<int>("firstOffset");
    QTest::addColumn<int>("firstLength");
    QTest::addColumn<QString>("secondText");
    QTest::addColumn<int>("secondOffset");
    QTest::addColumn<int>("secondLength");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same place") << "a { } b { }" << 0 << 5 << "a { } b { }" << 0 << 5 << true;
    QTest::newRow("same text at other places")
            << "a { } a { }" << 0 << 5 << "a { } a { }" << 6 << 5 << true;
    QTest::newRow("same text in other texts") << "x a { }" << 2 << 5 << "a { } y" << 0 << 5 << true;
    QTest::newRow("other text, same length")
            << "a { } b { }" << 0 << 5 << "a { } b { }" << 6 << 5 << false;
    QTest::newRow("one a start of the other")
            << "a { } b { }" << 0 << 5 << "a { } b { }" << 0 << 6 << false;
    // Offset 1 is the end of "b"; empty pieces are equal whatever text they come from.
    QTest::newRow("empty pieces") << "a" << 0 << 0 << "b" << 1 << 0 << true;
}

void tst_SourceText::equality()
{
    QFETCH(QString, firstText);
    QFETCH(int, firstOffset);
    QFETCH(int, firstLength);
    QFETCH(QString, secondText);
    QFETCH(int, secondOffset);
    QFETCH(int, secondLength);
    QFETCH(bool, equal);

    const SourceText first(firstText, firstOffset, firstLength);
    const SourceText second(secondText, secondOffset, secondLength);
    QCOMPARE(first == second, equal);
    QCOMPARE(first != second, !equal);
    QCOMPARE(second == first, equal);
}

// A piece holds the text it was cut from: its owner changing or dropping its copy leaves the
// piece as it was.
void tst_SourceText::keepsItsTextWhenTheOwnerChangesIt()
{
    QString text = QStringLiteral("Item { id: \"a1\" }");
    const SourceText piece(text, 5, 12);
    const SourceText whole(text);

    // Both writes detach the string from the data it shares with the pieces, which keep the old
    // characters.
    text.replace(QStringLiteral("a1"), QStringLiteral("b2"));
    text[0] = QLatin1Char('X');
    QCOMPARE(piece.toString(), QStringLiteral("{ id: \"a1\" }"));
    QCOMPARE(whole.toString(), QStringLiteral("Item { id: \"a1\" }"));

    // The view points into the characters held by the piece, so it must stay valid once the owner
    // has let go of its string.
    text = QString();
    QCOMPARE(piece.view(), QStringView(u"{ id: \"a1\" }"));
}

void tst_SourceText::wholeTextIsShared()
{
    const QString text = QStringLiteral("Rectangle { }");
    QVERIFY(SourceText(text).toString().isSharedWith(text));
    QVERIFY(SourceText(text, 0, text.size()).toString().isSharedWith(text));
    // The 9 characters of "Rectangle" are a real part of the text, so they need a string of their
    // own.
    QVERIFY(!SourceText(text, 0, 9).toString().isSharedWith(text));
    QVERIFY(SourceText().toString().isNull());
    QVERIFY(SourceText().isEmpty());
}

QTEST_APPLESS_MAIN(tst_SourceText)

#include "tst_sourcetext.moc"
