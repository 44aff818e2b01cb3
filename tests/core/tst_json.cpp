/*
 * Tests the conversion of JSON text to QVariant trees, of trees to text, and the round trip of
 * both. The parser table fixes what is tolerated, such as missing commas, and what value remains
 * after a failure; the serializer table fixes the exact bytes, down to spaces and digits. Parsed
 * results are compared through sameTyped(), since the type of a number matters as much as its
 * value. Both directions report success in a flag, and the tests start it with the wrong value
 * where they check that it gets set.
 */
#include "json.h"

#include <QtCore/qdatetime.h>
#include <QtCore/qpoint.h>
#include <QtCore/qurl.h>
#include <QtGui/qcolor.h>
#include <QtTest/qtest.h>

using QtJson::Json;

namespace {
// Equal values of equal types, all the way down.
bool sameTyped(const QVariant &a, const QVariant &b)
{
    // Comes first because QVariant's own comparison can convert between number types, so that an
    // unsigned 1 would equal a double 1.0.
    if (a.userType() != b.userType())
        return false;
    if (a.userType() == QMetaType::QVariantList) {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        // Also keeps the index below within the second list.
        if (la.size() != lb.size())
            return false;
        for (int i = 0; i < la.size(); ++i) {
            if (!sameTyped(la.at(i), lb.at(i)))
                return false;
        }
        return true;
    }
    if (a.userType() == QMetaType::QVariantMap) {
        const QVariantMap ma = a.toMap();
        const QVariantMap mb = b.toMap();
        // A map lists its keys in sorted order, so equal lists mean the same set of keys and each
        // lookup below finds its entry.
        if (ma.keys() != mb.keys())
            return false;
        for (auto it = ma.cbegin(); it != ma.cend(); ++it) {
            if (!sameTyped(it.value(), mb.value(it.key())))
                return false;
        }
        return true;
    }
    // Reached by everything except lists and maps; two invalid values are equal here.
    return a == b;
}

// The type the parser gives to whole numbers without a sign. A bare 7 in the table would make an
// int and fail the type check.
QVariant u(qulonglong value)
{
    return QVariant(value);
}

// The type the parser gives to negative whole numbers.
QVariant s(qlonglong value)
{
    return QVariant(value);
}

// Builds lists inside one another, the innermost one empty: a depth of 2 gives "[[]]".
QString nested(int depth)
{
    return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']'));
}
} // namespace

class tst_Json : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void parseNullString();
    void nestingLimit();
    void hostileNestingFails();

    void serialize_data();
    void serialize();
    void roundTrip_data();
    void roundTrip();
};

void tst_Json::parse_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<bool>("success");

    QTest::newRow("list without commas") << "[1 2]" << QVariant(QVariantList {u(1), u(2)}) << true;
    QTest::newRow("extra commas ignored") << "[,1,,]" << QVariant(QVariantList {u(1)}) << true;
    QTest::newRow("white space") << " \t\r\n[ 1 ,\n 2 ]" << QVariant(QVariantList {u(1), u(2)})
                                 << true;
    QTest::newRow("empty object") << "{}" << QVariant(QVariantMap()) << true;
    // Parsing ends after the first complete value, so what follows it does not count as an error.
    QTest::newRow("trailing text ignored") << "{} trailing" << QVariant(QVariantMap()) << true;
    QTest::newRow("repeated key keeps the last")
            << R"({"a":1,"a":"two"})"
            << QVariant(QVariantMap {{QStringLiteral("a"), QStringLiteral("two")}}) << true;
    QTest::newRow("nested values")
            << R"({"b":[true,false,null],"a":{"x":"y"}})"
            << QVariant(QVariantMap {{QStringLiteral("a"),
                                      QVariantMap {{QStringLiteral("x"), QStringLiteral("y")}}},
                                     {QStringLiteral("b"), QVariantList {true, false, QVariant()}}})
            << true;
    // A parsed null is an invalid QVariant, just as some failures are; only the flag tells them
    // apart.
    QTest::newRow("null") << "null" << QVariant() << true;
    QTest::newRow("unsigned") << "7" << u(7) << true;
    QTest::newRow("largest unsigned")
            << "18446744073709551615" << u(Q_UINT64_C(18446744073709551615)) << true;
    QTest::newRow("signed") << "-7" << s(-7) << true;
    QTest::newRow("double") << "2.5" << QVariant(2.5) << true;
    QTest::newRow("double with exponent") << "1.5e3" << QVariant(1500.0) << true;
    // An exponent alone makes the number a double, even when its value is whole.
    QTest::newRow("exponent without point") << "1e5" << QVariant(100000.0) << true;
    QTest::newRow("capital exponent") << "2E3" << QVariant(2000.0) << true;
    QTest::newRow("negative exponent") << "-25e-1" << QVariant(-2.5) << true;
    // The characters are taken together as one number. Its conversion fails and gives 0, but the
    // parse still succeeds.
    QTest::newRow("not a number gives 0") << "1-2" << u(0) << true;
    // One more than the largest unsigned 64-bit number in the row above.
    QTest::newRow("beyond 64 bits gives 0") << "18446744073709551616" << u(0) << true;
    QTest::newRow("double out of range gives 0") << "1e999" << QVariant(0.0) << true;
    QTest::newRow("escapes") << R"("\"\\\/\b\f\n\r\t")"
                             << QVariant(QStringLiteral("\"\\/\b\f\n\r\t")) << true;
    QTest::newRow("unicode escape")
            << R"("\u0041\u00fc")" << QVariant(QString::fromUtf8("A\xc3\xbc")) << true;
    // Each escape gives one UTF-16 unit; the two units together form a single character, four
    // bytes long in UTF-8.
    QTest::newRow("surrogate pair")
            << R"("\ud83d\ude00")" << QVariant(QString::fromUtf8("\xf0\x9f\x98\x80")) << true;
    // The four characters "00zz" are used up as the code and replaced by one NUL; the "!" after
    // them is read as usual.
    QTest::newRow("non-hex unicode escape gives NUL")
            << R"("\u00zz!")" << QVariant(QString(QChar(0)) + QLatin1Char('!')) << true;
    // "0x41" fills the four places of the code. A number conversion that allows a 0x prefix would
    // turn it into "A", but the expected result is NUL.
    QTest::newRow("prefixed hex is not hex")
            << R"("\u0x41")" << QVariant(QString(QChar(0))) << true;
    QTest::newRow("unknown escape dropped")
            << R"("a\xb")" << QVariant(QStringLiteral("ab")) << true;
    QTest::newRow("control characters kept")
            << "\"a\tb\x01\"" << QVariant(QStringLiteral("a\tb\x01")) << true;

    // Empty text is a failure, unlike the null string in parseNullString().
    QTest::newRow("empty text") << "" << QVariant() << false;
    QTest::newRow("white space only") << "  \n" << QVariant() << false;
    QTest::newRow("capital True") << "True" << QVariant() << false;
    QTest::newRow("truncated word") << "nul" << QVariant() << false;
    QTest::newRow("word") << "hello" << QVariant() << false;
    // A failure inside an object or list leaves an empty container of the outermost kind.
    QTest::newRow("key without colon") << R"({"a" 1})" << QVariant(QVariantMap()) << false;
    QTest::newRow("unquoted key") << "{a:1}" << QVariant(QVariantMap()) << false;
    QTest::newRow("unclosed object") << R"({"a":1)" << QVariant(QVariantMap()) << false;
    QTest::newRow("unclosed list") << "[1, 2" << QVariant(QVariantList()) << false;
    // The 1 had already been read, but it is dropped together with the broken inner list.
    QTest::newRow("failure empties the outer list")
            << "[1, [2, x]]" << QVariant(QVariantList()) << false;
    QTest::newRow("failure empties the outer object")
            << R"({"a":{"b":tru}})" << QVariant(QVariantMap()) << false;
    // Outside a container, a failure leaves an invalid value.
    QTest::newRow("unterminated string") << "\"abc" << QVariant() << false;
    QTest::newRow("backslash at the end") << "\"abc\\" << QVariant() << false;
    QTest::newRow("short unicode escape") << R"("\u12")" << QVariant() << false;
    QTest::newRow("lone quote") << "\"" << QVariant() << false;
}

void tst_Json::parse()
{
    QFETCH(QString, json);
    QFETCH(QVariant, expected);
    QFETCH(bool, success);

    // Starts as the opposite of the expected flag, so a parser that never sets it fails the test.
    bool ok = !success;
    const QVariant result = Json::parse(json, ok);
    QCOMPARE(ok, success);
    QVERIFY2(sameTyped(result, expected),
             qPrintable(QStringLiteral("got %1 (%2)").arg(result.toString(), result.typeName())));
    // The overload without the flag has to give the same value, for failures too.
    QVERIFY(sameTyped(Json::parse(json), expected));
}

void tst_Json::parseNullString()
{
    bool ok = false;
    // A null QString counts as a successful parse with an invalid result.
    QVERIFY(!Json::parse(QString(), ok).isValid());
    QVERIFY(ok);
}

void tst_Json::nestingLimit()
{
    bool ok = false;
    QVariant result = Json::parse(nested(Json::MaxDepth), ok);
    QVERIFY(ok);
    // Takes off all lists but the innermost: with a limit of 3, "[[[]]]" is opened twice and "[]"
    // remains. value(0) gives an invalid QVariant if a list is empty too early, and the type check
    // then fails.
    for (int depth = 1; depth < Json::MaxDepth; ++depth) {
        QCOMPARE(result.userType(), int(QMetaType::QVariantList));
        result = result.toList().value(0);
    }
    QCOMPARE(result, QVariant(QVariantList()));

    // One level beyond the limit fails the whole parse and leaves only the empty outer list.
    result = Json::parse(nested(Json::MaxDepth + 1), ok);
    QVERIFY(!ok);
    QVERIFY(sameTyped(result, QVariantList()));

    // Objects count towards the same limit. Each brace turns into an opening with a key, and
    // replaced text is not searched again; two levels would read {"k":{"k":1}}.
    const QString objects = QString(Json::MaxDepth + 1, QLatin1Char('{'))
                                    .replace(QLatin1String("{"), QLatin1String(R"({"k":)"));
    result = Json::parse(
            objects + QLatin1String("1") + QString(Json::MaxDepth + 1, QLatin1Char('}')), ok);
    QVERIFY(!ok);
    QVERIFY(sameTyped(result, QVariantMap()));
}

void tst_Json::hostileNestingFails()
{
    // Far deeper than any stack would take without the limit.
    bool ok = true;
    // This text is balanced, so its depth is the only reason to fail; the second text also lacks
    // its closing brackets.
    QVERIFY(sameTyped(Json::parse(nested(1000000), ok), QVariantList()));
    QVERIFY(!ok);
    QVERIFY(sameTyped(Json::parse(QString(1000000, QLatin1Char('[')), ok), QVariantList()));
    QVERIFY(!ok);
}

void tst_Json::serialize_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QByteArray>("expected");

    const QString base = QStringLiteral("file:///app/qml/");
    // Stands for a value without a JSON form; the last rows use it to make the serializer fail.
    const QVariant object = QVariant::fromValue(static_cast<QObject *>(this));

    QTest::newRow("invalid") << QVariant() << QString() << QByteArray("null");
    QTest::newRow("script null") << QVariant::fromValue(nullptr) << QString() << QByteArray("null");
    // The opening and closing brackets each bring their own space, so an empty list has two.
    QTest::newRow("empty list") << QVariant(QVariantList()) << QString() << QByteArray("[  ]");
    QTest::newRow("empty map") << QVariant(QVariantMap()) << QString() << QByteArray("{  }");
    QTest::newRow("empty hash") << QVariant(QVariantHash()) << QString() << QByteArray("{  }");
    QTest::newRow("list") << QVariant(QVariantList {1.0, true}) << QString()
                          << QByteArray("[ 1.0, true ]");
    QTest::newRow("string list") << QVariant(QStringList {QStringLiteral("a"), QStringLiteral("b")})
                                 << QString() << QByteArray(R"([ "a", "b" ])");
    // A QVariantMap is sorted by key, so the order of insertion does not show in the output.
    QTest::newRow("map in key order")
            << QVariant(QVariantMap {{QStringLiteral("b"), u(2)}, {QStringLiteral("a"), false}})
            << QString() << QByteArray(R"({ "a" : false, "b" : 2 })");
    QTest::newRow("hash") << QVariant(QVariantHash {{QStringLiteral("k"), QVariantList()}})
                          << QString() << QByteArray(R"({ "k" : [  ] })");
    QTest::newRow("nested") << QVariant(
            QVariantMap {{QStringLiteral("l"), QVariantList {u(1), QVariant()}}})
                            << QString() << QByteArray(R"({ "l" : [ 1, null ] })");
    // Twenty significant digits, more than the 17 that bring any double back unchanged.
    QTest::newRow("double 0.1") << QVariant(0.1) << QString()
                                << QByteArray("0.10000000000000000555");
    // Whole doubles get ".0", without which the parser would read them back as integers.
    QTest::newRow("double 100") << QVariant(100.0) << QString() << QByteArray("100.0");
    QTest::newRow("double 2.5") << QVariant(2.5) << QString() << QByteArray("2.5");
    // No ".0" is needed here, as the exponent already marks a double for the parser.
    QTest::newRow("double 1e21") << QVariant(1e21) << QString() << QByteArray("1e+21");
    QTest::newRow("negative double") << QVariant(-3.0) << QString() << QByteArray("-3.0");
    // JSON has no form for infinity or NaN, so both are written as null and still count as
    // success.
    QTest::newRow("infinity") << QVariant(qInf()) << QString() << QByteArray("null");
    QTest::newRow("not a number") << QVariant(qQNaN()) << QString() << QByteArray("null");
    QTest::newRow("unsigned") << u(Q_UINT64_C(18446744073709551615)) << QString()
                              << QByteArray("18446744073709551615");
    QTest::newRow("signed") << s(-7) << QString() << QByteArray("-7");
    QTest::newRow("int") << QVariant(42) << QString() << QByteArray("42");
    QTest::newRow("bool") << QVariant(true) << QString() << QByteArray("true");
    // The slash, the accented letter and the control character 0x01 are written as they are,
    // without an escape.
    QTest::newRow("escaped string")
            << QVariant(QString::fromUtf8("a\"b\\c\nd\te\b\f\r/\xc3\xa9\x01")) << QString()
            << QByteArray("\"a\\\"b\\\\c\\nd\\te\\b\\f\\r/\xc3\xa9\x01\"");
    QTest::newRow("byte array") << QVariant(QByteArray("bytes")) << QString()
                                << QByteArray(R"("bytes")");
    QTest::newRow("point") << QVariant(QPointF(1.5, 2)) << QString() << QByteArray(R"("1.5, 2.0")");
    QTest::newRow("colour without alpha")
            << QVariant(QColor(255, 0, 16, 128)) << QString() << QByteArray(R"("#ff0010")");
    QTest::newRow("url without base path")
            << QVariant(QUrl(QStringLiteral("file:///app/qml/img/a.png"))) << QString()
            << QByteArray(R"("file:///app/qml/img/a.png")");
    // The base path is cut from the front of the address, its final slash included, so the rest
    // has no leading slash.
    QTest::newRow("url below the base path")
            << QVariant(QUrl(QStringLiteral("file:///app/qml/img/a.png"))) << base
            << QByteArray(R"("img/a.png")");
    QTest::newRow("qrc url with base path") << QVariant(QUrl(QStringLiteral("qrc:/img/a.png")))
                                            << base << QByteArray(R"(":/img/a.png")");
    // Begins with the letters "qrc" but has no such scheme, so it stays unchanged.
    QTest::newRow("relative url starting with qrc")
            << QVariant(QUrl(QStringLiteral("qrcodes/a.png"))) << base
            << QByteArray(R"("qrcodes/a.png")");
    QTest::newRow("url in a list keeps the base path")
            << QVariant(QVariantList {QUrl(QStringLiteral("file:///app/qml/a.png"))}) << base
            << QByteArray(R"([ "a.png" ])");
    QTest::newRow("date") << QVariant(QDate(2023, 10, 9)) << QString()
                          << QByteArray(R"("2023-10-09")");

    // A null byte array in the expected column means that serialize() has to fail.
    QTest::newRow("object pointer") << object << QString() << QByteArray();
    // One value that cannot be written discards the whole output, including the entries before it.
    QTest::newRow("object pointer in a map")
            << QVariant(QVariantMap {{QStringLiteral("a"), 1.0}, {QStringLiteral("o"), object}})
            << QString() << QByteArray();
    QTest::newRow("object pointer in a list")
            << QVariant(QVariantList {1.0, object, 2.0}) << QString() << QByteArray();
}

void tst_Json::serialize()
{
    QFETCH(QVariant, data);
    QFETCH(QString, basePath);
    QFETCH(QByteArray, expected);

    bool ok = expected.isNull();
    const QByteArray text = Json::serialize(data, ok, basePath);
    QCOMPARE(text, expected);
    // A null and an empty byte array compare equal, so the line above cannot tell a failure from
    // empty output.
    QCOMPARE(text.isNull(), expected.isNull());
    QCOMPARE(ok, !expected.isNull());
    QCOMPARE(Json::serialize(data, basePath), expected);
}

void tst_Json::roundTrip_data()
{
    QTest::addColumn<QVariant>("data");

    // The numbers have the types the parser chooses: unsigned for 0, signed only below zero. The
    // null QString comes back empty, which compares as equal.
    QTest::newRow("scalars") << QVariant(
            QVariantList {u(0), s(-42), 0.1, -1e-300, 1e300, true, false, QVariant(), QString()});
    QTest::newRow("strings") << QVariant(QVariantList {
            QStringLiteral("quote \" backslash \\ slash /"), QStringLiteral("\b\f\n\r\t\x01"),
            QString::fromUtf8("\xc3\xbc \xe2\x82\xac \xf0\x9f\x98\x80"), QString(QChar(0))});
    // Covers empty containers at several depths, quotes inside a key and an empty key.
    QTest::newRow("nested containers") << QVariant(QVariantMap {
            {QStringLiteral("list"), QVariantList {QVariantMap(), QVariantList {QVariantList()}}},
            {QStringLiteral("key \"quoted\""), QVariantMap {{QString(), u(1)}}}});
}

void tst_Json::roundTrip()
{
    QFETCH(QVariant, data);

    bool ok = false;
    const QByteArray text = Json::serialize(data, ok);
    QVERIFY(ok);
    // The size is passed because the text can hold a raw NUL character, where a conversion without
    // it would stop.
    const QVariant back = Json::parse(QString::fromUtf8(text.constData(), text.size()), ok);
    QVERIFY(ok);
    QVERIFY2(sameTyped(back, data), text.constData());
}

QTEST_GUILESS_MAIN(tst_Json)
#include "tst_json.moc"
