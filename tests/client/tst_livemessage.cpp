/*
 * Checks the reading and writing of the live protocol's JSON frames. Most tests are driven by
 * tables: a _data function fills rows, Qt Test runs the function of the same name once per row,
 * and QFETCH picks up the columns by name and type. The reading tests pass text through
 * LiveMessage::fromText or fromUtf8 and compare what the typed accessors return; the writing tests
 * compare exact bytes. Two tests hold the reader against Qt's own decoders on pseudo-random input,
 * with fixed seeds so that a failure repeats on the next run.
 */
#include <QtCore/qjsondocument.h>
#include <QtCore/qrandom.h>
#include <QtTest/qtest.h>

#include "livemessage.h"

using namespace LiveProtocol;

class tst_LiveMessage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds its tests by these private slots and calls a slot ending in _data before the
    // test it belongs to. The class has no data members, so no test depends on another having run
    // first.
    void readKind_data();
    void readKind();
    void flagParameter_data();
    void flagParameter();
    void textParameter_data();
    void textParameter();
    void base64Parameter_data();
    void base64Parameter();
    void base64SkipsJunkLikeQt();
    void longStrings();
    void readsAsQJsonDocument();
    void writerBytes_data();
    void writerBytes();
    void escapeHtml_data();
    void escapeHtml();
    void serverWriterRoundTrip();
    void documentAsTheJsonWriterWritesIt_data();
    void documentAsTheJsonWriterWritesIt();
};

// Three outcomes that are easy to mix up are kept apart: Invalid for text that is no JSON
// document, Untyped for valid JSON without a type key at the top, and OtherType for a type that is
// present but unknown or no string. The kind travels as an int, so the column does not need the
// enum to be a registered metatype.
void tst_LiveMessage::readKind_data()
{
    QTest::addColumn<QString>("frame");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("method");

    QTest::newRow("lone opening brace") << "{" << int(LiveMessage::Invalid) << "";
    QTest::newRow("plain text") << "hello" << int(LiveMessage::Invalid) << "";
    QTest::newRow("empty frame") << "" << int(LiveMessage::Invalid) << "";
    QTest::newRow("trailing garbage")
            << "{\"type\":\"Method\"}x" << int(LiveMessage::Invalid) << "";
    // A top-level array is valid JSON but no object, so the type inside its first element does not
    // count.
    QTest::newRow("array") << "[{\"type\":\"Method\"}]" << int(LiveMessage::Untyped) << "";
    QTest::newRow("empty object") << "{}" << int(LiveMessage::Untyped) << "";
    // Kind and method are read independently: without a type the method name is still reported.
    QTest::newRow("method without type")
            << "{\"method\":\"beginBulkSend()\"}" << int(LiveMessage::Untyped) << "beginBulkSend()";
    QTest::newRow("keep-alive") << "{\"type\":\"Keep-Alive\"}" << int(LiveMessage::KeepAlive) << "";
    QTest::newRow("connect") << "{\"role\":\"LiveClient\",\"type\":\"Connect\"}"
                             << int(LiveMessage::Connect) << "";
    QTest::newRow("new match id") << "{\"matchId\":\"42\",\"type\":\"New-MatchId\"}"
                                  << int(LiveMessage::NewMatchId) << "";
    QTest::newRow("refuse") << "{\"content\":\"full\",\"type\":\"Refuse-Connect\"}"
                            << int(LiveMessage::RefuseConnect) << "";
    QTest::newRow("method, keys in any order")
            << "{\"method\":\"endBulkSend()\",\"protocolVersion\":10,\"type\":\"Method\","
               "\"role\":\"LiveServer\"}"
            << int(LiveMessage::Method) << "endBulkSend()";
    QTest::newRow("method with a blank")
            << "{\"type\":\"Method\",\"method\":\"sendDocument(QString, QByteArray)\"}"
            << int(LiveMessage::Method) << "sendDocument(QString, QByteArray)";
    // A method of the wrong JSON type reads as an empty name, while the frame stays a Method.
    QTest::newRow("method not a string")
            << "{\"type\":\"Method\",\"method\":7}" << int(LiveMessage::Method) << "";
    QTest::newRow("unknown type") << "{\"type\":\"Hello\"}" << int(LiveMessage::OtherType) << "";
    // Types are compared with regard to case, so "method" is an unknown type, and again the method
    // name is still reported.
    QTest::newRow("type in other case") << "{\"type\":\"method\",\"method\":\"disconnect()\"}"
                                        << int(LiveMessage::OtherType) << "disconnect()";
    QTest::newRow("type not a string") << "{\"type\":1}" << int(LiveMessage::OtherType) << "";
    // A reader that recursed once for each of the 100000 brackets without a limit could use up the
    // stack before it came to report Invalid.
    QTest::newRow("deeply nested")
            << QString(100000, QLatin1Char('[')) << int(LiveMessage::Invalid) << "";
    // The compiler turns \t into a real tab, so the frame holds a raw control character and not a
    // JSON escape. The JSON standard forbids that inside a string; the reader has to accept it and
    // keep the tab.
    QTest::newRow("unescaped control character, as QJsonDocument reads it")
            << "{\"type\":\"Method\",\"method\":\"a\tb\"}" << int(LiveMessage::Method) << "a\tb";
    // 5000 letters must still end as OtherType and not as a parse failure.
    QTest::newRow("long type") << QStringLiteral("{\"type\":\"%1\"}").arg(QString(5000, 'M'))
                               << int(LiveMessage::OtherType) << "";
    QTest::newRow("non-ASCII text") << "{\"type\":\"Method\",\"method\":\"\u00e9\u20ac\"}"
                                    << int(LiveMessage::Method) << QString::fromUtf8("é€");
}

void tst_LiveMessage::readKind()
{
    QFETCH(QString, frame);
    QFETCH(int, kind);
    QFETCH(QString, method);

    QString error;
    const LiveMessage message = LiveMessage::fromText(frame, &error);
    QCOMPARE(int(message.kind()), kind);
    QCOMPARE(message.method(), method);
    // The error text is set exactly when the kind is Invalid. Untyped and OtherType frames did
    // parse, so they must leave it empty.
    QCOMPARE(error.isEmpty(), kind != LiveMessage::Invalid);
}

// The json column is raw JSON that is pasted behind the key, which is why the strings bring their
// own quotes. A flag counts as set for the exact string "true" alone; other case, a leading blank
// and other JSON types read as false.
void tst_LiveMessage::flagParameter_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("value");

    QTest::newRow("\"true\"") << "\"true\"" << true;
    QTest::newRow("\"false\"") << "\"false\"" << false;
    QTest::newRow("\"TRUE\"") << "\"TRUE\"" << false;
    QTest::newRow("\"True\"") << "\"True\"" << false;
    QTest::newRow("\" true\"") << "\" true\"" << false;
    // The server's switches travel as strings, so a JSON boolean is no flag. The client's switch
    // reports do carry real booleans, and those are read with boolean().
    QTest::newRow("JSON true") << "true" << false;
    QTest::newRow("number 1") << "1" << false;
    QTest::newRow("null") << "null" << false;
    QTest::newRow("missing") << "" << false;
}

void tst_LiveMessage::flagParameter()
{
    QFETCH(QString, json);
    QFETCH(bool, value);

    // An empty column leaves the key out altogether. Pasting nothing behind the colon would make
    // the frame invalid JSON and test something else than a missing key.
    const QString frame = json.isEmpty()
            ? QStringLiteral("{\"type\":\"Method\",\"method\":\"enableSendLogs(bool)\"}")
            : QStringLiteral("{\"type\":\"Method\",\"method\":\"enableSendLogs(bool)\","
                             "\"enableSendLogs\":%1}")
                      .arg(json);
    const LiveMessage message = LiveMessage::fromText(frame);
    QVERIFY(message.isMethod(EnableSendLogsMethod));
    QCOMPARE(message.flag(EnableSendLogsKey), value);
}

// text() converts nothing: a number or an object reads as the empty string, just as a missing key
// does, so a caller cannot tell these cases apart by the result.
void tst_LiveMessage::textParameter_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("value");

    QTest::newRow("string") << "\"qml/Main.qml\""
                            << "qml/Main.qml";
    QTest::newRow("escaped") << "\"a\\\"b\\u00e9\\/c\"" << QString::fromUtf8("a\"bé/c");
    QTest::newRow("number") << "12"
                            << "";
    QTest::newRow("object") << "{\"a\":\"b\"}"
                            << "";
    QTest::newRow("missing") << ""
                             << "";
}

void tst_LiveMessage::textParameter()
{
    QFETCH(QString, json);
    QFETCH(QString, value);

    // As in flagParameter, an empty column stands for a frame without the key.
    const QString frame = json.isEmpty()
            ? QStringLiteral("{\"type\":\"Method\"}")
            : QStringLiteral("{\"type\":\"Method\",\"path\":%1}").arg(json);
    QCOMPARE(LiveMessage::fromText(frame).text(PathKey), value);
}

// The rows fix how lenient the decoding is: whatever lies outside the standard Base64 alphabet is
// skipped, so aGk= gives the two bytes of "hi" however much junk stands between its characters,
// and with or without its padding.
void tst_LiveMessage::base64Parameter_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("padded") << "aGk=" << QByteArray("hi");
    QTest::newRow("unpadded") << "aGk" << QByteArray("hi");
    QTest::newRow("empty") << "" << QByteArray();
    QTest::newRow("blanks and line breaks") << " aG\r\nk= " << QByteArray("hi");
    QTest::newRow("junk inside a group") << "a*G!k=" << QByteArray("hi");
    // The characters - and _ are digits in the URL-safe alphabet but junk here. Skipping them
    // leaves aGk=, whereas decoding them as digits would give other bytes.
    QTest::newRow("URL alphabet skipped") << "a-G_k=" << QByteArray("hi");
    // The euro sign lies beyond Latin-1, the accented letter beyond ASCII; both are skipped like
    // any other junk.
    QTest::newRow("non-Latin-1 junk") << QString::fromUtf8("a\u20acGk\u00e9=") << QByteArray("hi");
    // Padding does not end the data. With each = skipped, aGk=aGk= is read as aGkaGk: six
    // characters of 6 bits make 36 bits, which is four whole bytes with 4 bits left over.
    QTest::newRow("padding inside") << "aGk=aGk=" << QByteArray::fromBase64("aGkaGk");
    // Two lambdas, called on the spot, build the text and the expected bytes. The 256 bytes make
    // 85 groups of three and one byte over, so the text has 344 characters and ends in two padding
    // characters.
    QTest::newRow("all bytes") << QString::fromLatin1([] {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        return all.toBase64();
    }()) << [] {
        QByteArray all;
        for (int i = 0; i < 256; ++i)
            all.append(char(i));
        return all;
    }();
}

void tst_LiveMessage::base64Parameter()
{
    QFETCH(QString, content);
    QFETCH(QByteArray, bytes);

    // The frame is built by toJson and not pasted together, because the line breaks in some rows
    // have to be escaped to arrive in the content unchanged.
    const QByteArray frame
            = LiveMessage::toJson({{QStringLiteral("type"), QStringLiteral("Method")},
                                   {QStringLiteral("method"), QLatin1String(SendDocumentMethod)},
                                   {QStringLiteral("content"), content}});
    QCOMPARE(LiveMessage::fromUtf8(frame).base64(ContentKey), bytes);
}

void tst_LiveMessage::base64SkipsJunkLikeQt()
{
    // Random data with junk scattered through its Base64 text decodes as Qt's lenient decoder
    // does, whatever the position of the junk within a group.
    QRandomGenerator random(20240611);
    // The = is among the junk, so padding characters turn up in the middle of the text as well as
    // at its end.
    const QByteArray junk = " \n*-_.=!~";
    for (int round = 0; round < 200; ++round) {
        // The upper bound is left out, so sizes run from 0 to 299 and cover all three remainders
        // of a division by three. The bytes need no initial value, as the loop below sets each of
        // them.
        QByteArray data(random.bounded(0, 300), Qt::Uninitialized);
        for (char &c : data)
            c = char(random.bounded(256));
        QByteArray text = data.toBase64();
        // Up to 19 characters are inserted. The bound is the size plus one, so that junk can also
        // land behind the last character, and so that it is not zero when the data is empty.
        for (int i = random.bounded(0, 20); i > 0; --i)
            text.insert(random.bounded(text.size() + 1), junk.at(random.bounded(junk.size())));
        QCOMPARE(LiveMessage::decodeBase64(QString::fromLatin1(text)),
                 QByteArray::fromBase64(text));
    }
}

void tst_LiveMessage::longStrings()
{
    // Long values are read from the frame; they behave as any other value.
    const QString content = QString::fromLatin1(QByteArray(30000, '\x7f').toBase64());
    const QString path = QString(2000, QLatin1Char('p'));
    // Two keys come twice, and the later value has to win in both directions: path goes from 2000
    // letters to "short", note from "x" to the 2000 letters. The value of "escaped" ends in a JSON
    // escape, so a long value must be decoded there and not just copied.
    const QString frame
            = QStringLiteral("{\"content\":\"%1\",\"path\":\"%2\",\"path\":\"short\","
                             "\"method\":\"sendDocument(QString,QByteArray)\",\"type\":\"Method\","
                             "\"note\":\"%3\",\"note\":\"%2\",\"escaped\":\"%4\\n\"}")
                      .arg(content, path, QStringLiteral("x"), QString(3000, QLatin1Char('e')));
    const LiveMessage message = LiveMessage::fromText(frame);
    QVERIFY(message.isMethod(SendDocumentMethod));
    QCOMPARE(message.base64(ContentKey), QByteArray(30000, '\x7f'));
    QCOMPARE(message.text(ContentKey), content);
    QCOMPARE(message.text(PathKey), QStringLiteral("short"));
    QCOMPARE(message.text("note"), path);
    QCOMPARE(message.text("escaped"), QString(3000, QLatin1Char('e')) + QLatin1Char('\n'));
    // Eight pairs went in and six keys remain. QJsonObject returns its keys sorted, which is why
    // the expected list is in alphabetical order.
    const QJsonObject object = message.object();
    QCOMPARE(object.keys(), (QStringList {"content", "escaped", "method", "note", "path", "type"}));
    QCOMPARE(object.value(QLatin1String("note")).toString(), path);
    QCOMPARE(object, QJsonDocument::fromJson(frame.toUtf8()).object());
}

void tst_LiveMessage::readsAsQJsonDocument()
{
    // Frames made by mutating valid messages read the same as QJsonDocument reads them: both
    // accept or both refuse, with equal objects.
    const QList<QByteArray> seeds = {
            LiveMessage::sendDocument(QStringLiteral("qml/Main.qml"), "import QtQuick 2.0"),
            LiveMessage::connect(
                    {QStringLiteral("test"), QStringLiteral("Live Client"), QStringLiteral("12")},
                    true),
            "{\"a\":[1,-2.5e3,true,false,null,{\"b\":\"c\\u00e9\\n\"}],\"d\":0.25,\"e\":\"\\/\"}",
            "[{\"type\":\"Method\"},[],{}]",
    };
    // Punctuation, digits and the letters of true, false and null make edits hit JSON syntax
    // often, so that many texts come out nearly valid, where two parsers are most likely to
    // disagree.
    const QByteArray alphabet = "{}[]\":,0123456789-+.eEtrufalsn \\/ux\t";
    QRandomGenerator random(1234);
    int accepted = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray text = seeds.at(random.bounded(seeds.size()));
        for (int edits = random.bounded(1, 4); edits > 0; --edits) {
            // The position may be equal to the size. An insertion there appends; a removal or a
            // replacement needs an existing byte, so those two leave the text as it is.
            const int at = random.bounded(text.size() + 1);
            const char c = alphabet.at(random.bounded(alphabet.size()));
            switch (random.bounded(3)) {
            case 0:
                text.insert(at, c);
                break;
            case 1:
                if (at < text.size())
                    text.remove(at, 1);
                break;
            default:
                if (at < text.size())
                    text[at] = c;
                break;
            }
        }
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text, &error);
        const LiveMessage message = LiveMessage::fromUtf8(text);
        const bool valid = error.error == QJsonParseError::NoError;
        // The mutated text is the failure message, because the round number would not show what
        // was read.
        QVERIFY2(message.isValid() == valid, text.constData());
        if (valid) {
            ++accepted;
            QVERIFY2(message.object() == document.object(), text.constData());
        }
    }
    // Without this the test could pass while comparing next to nothing: objects are compared for
    // accepted texts only, so a certain number of them must have been valid.
    QVERIFY(accepted > 100);
}

// The expected values are whole messages, so the order of the keys (alphabetical) and the lack of
// blanks between tokens are checked along with the values. Connect, log lines and documents carry
// protocol version 10, the switch report and the clear log message 11.
void tst_LiveMessage::writerBytes_data()
{
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QByteArray>("expected");

    const LiveMessage::Identity desktop {QStringLiteral("Desktop"), QStringLiteral("Desktop"),
                                         QStringLiteral("OrvixLiveClientDesktop")};
    // The three members are userId, deviceId and udid in this order, as the expected bytes show.
    // They all differ here, so a mix-up would be noticed; the desktop identity has the first two
    // equal.
    const LiveMessage::Identity found {QStringLiteral("test"), QStringLiteral("Live Client"),
                                       QStringLiteral("1234567")};

    QTest::newRow("Connect, desktop client")
            << LiveMessage::connect(desktop, false)
            << QByteArray("{\"deviceId\":\"Desktop\",\"isMobileClient\":false,"
                          "\"protocolVersion\":10,\"role\":\"LiveClient\",\"type\":\"Connect\","
                          "\"udid\":\"OrvixLiveClientDesktop\",\"userId\":\"Desktop\"}");
    QTest::newRow("Connect, discovered server")
            << LiveMessage::connect(found, true)
            << QByteArray("{\"deviceId\":\"Live Client\",\"isMobileClient\":true,"
                          "\"protocolVersion\":10,\"role\":\"LiveClient\",\"type\":\"Connect\","
                          "\"udid\":\"1234567\",\"userId\":\"test\"}");
    QTest::newRow("Keep-Alive") << LiveMessage::keepAlive()
                                << QByteArray("{\"type\":\"Keep-Alive\"}");
    // The message text is HTML-escaped by the writer, a<b becoming a&lt;b. A null URL and
    // positions of -1 are written out as "" and -1 instead of being left out.
    QTest::newRow("log line")
            << LiveMessage::logLine(found, 1, QStringLiteral("a<b"), QString(), -1, -1)
            << QByteArray("{\"deviceId\":\"Live Client\",\"logColumn\":-1,\"logLine\":-1,"
                          "\"logMsg\":\"a&lt;b\",\"logType\":1,\"logUrl\":\"\","
                          "\"method\":\"qmlLog(QtMsgType, QString, QUrl, int, int)\","
                          "\"protocolVersion\":10,\"role\":\"LiveClient\",\"type\":\"Method\","
                          "\"udid\":\"1234567\",\"userId\":\"test\"}");
    // The value is a JSON boolean, unlike the strings in which the server sends its switches.
    QTest::newRow("switch report")
            << LiveMessage::switchReport(found, HotReloadEnabledMethod, HotReloadEnabledKey, false)
            << QByteArray("{\"deviceId\":\"Live Client\",\"hotReloadEnabled\":false,"
                          "\"method\":\"hotReloadEnabled(bool)\",\"protocolVersion\":11,"
                          "\"role\":\"LiveClient\",\"type\":\"Method\",\"udid\":\"1234567\","
                          "\"userId\":\"test\"}");
    QTest::newRow("clear log")
            << LiveMessage::clientMethod(found, ClearLogMethod, SwitchProtocolVersion)
            << QByteArray("{\"deviceId\":\"Live Client\",\"method\":\"clearLog()\","
                          "\"protocolVersion\":11,\"role\":\"LiveClient\",\"type\":\"Method\","
                          "\"udid\":\"1234567\",\"userId\":\"test\"}");
    // The parameters try to change the role. The envelope's own value stays, while "extra", which
    // the envelope does not use, gets through.
    QTest::newRow("client envelope wins over parameters")
            << LiveMessage::clientMethod(found, ClearLogMethod, SwitchProtocolVersion,
                                         {{QStringLiteral("role"), QStringLiteral("LiveServer")},
                                          {QStringLiteral("extra"), 1}})
            << QByteArray("{\"deviceId\":\"Live Client\",\"extra\":1,\"method\":\"clearLog()\","
                          "\"protocolVersion\":11,\"role\":\"LiveClient\",\"type\":\"Method\","
                          "\"udid\":\"1234567\",\"userId\":\"test\"}");
    // The server's envelope has no userId, deviceId or udid; those belong to client messages.
    QTest::newRow("server document")
            << LiveMessage::sendDocument(QStringLiteral("qml/a.txt"), "hi")
            << QByteArray("{\"content\":\"aGk=\",\"method\":\"sendDocument(QString,QByteArray)\","
                          "\"path\":\"qml/a.txt\",\"protocolVersion\":10,\"role\":\"LiveServer\","
                          "\"type\":\"Method\"}");
    QTest::newRow("relay match id") << LiveMessage::newMatchId(QStringLiteral("77"))
                                    << QByteArray("{\"matchId\":\"77\",\"type\":\"New-MatchId\"}");
}

void tst_LiveMessage::writerBytes()
{
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, expected);
    QCOMPARE(written, expected);
}

void tst_LiveMessage::escapeHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("less-than") << "a<b"
                               << "a&lt;b";
    QTest::newRow("all four") << "<a href=\"x\">&</a>"
                              << "&lt;a href=&quot;x&quot;&gt;&amp;&lt;/a&gt;";
    // An ampersand is escaped even where it begins an entity, so text must be escaped once only:
    // a<b would turn into a&lt;b and then into a&amp;lt;b.
    QTest::newRow("already escaped") << "&lt;"
                                     << "&amp;lt;";
    QTest::newRow("apostrophe kept") << "it's"
                                     << "it's";
    QTest::newRow("non-ASCII kept") << QString::fromUtf8("é€") << QString::fromUtf8("é€");
}

void tst_LiveMessage::escapeHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(LiveMessage::escapeHtml(text), escaped);
}

void tst_LiveMessage::serverWriterRoundTrip()
{
    // Parameters reach the reader as strings; the envelope keys cannot be overridden.
    const QByteArray written = LiveMessage::serverMethod(
            SetOnTopMethod,
            {{QLatin1String(OnTopKey), LiveMessage::boolText(true)},
             {QLatin1String(EnableHotReloadKey), LiveMessage::boolText(false)},
             {QStringLiteral("type"), QStringLiteral("Connect")}});
    const LiveMessage message = LiveMessage::fromUtf8(written);
    QCOMPARE(message.kind(), LiveMessage::Method);
    QVERIFY(message.isMethod(SetOnTopMethod));
    QCOMPARE(message.role(), QStringLiteral("LiveServer"));
    QCOMPARE(message.integer(ProtocolVersionKey), 10);
    QVERIFY(message.flag(OnTopKey));
    // The text is compared because flag() would return false for a missing key too; this shows
    // that "false" was really sent.
    QCOMPARE(message.text(EnableHotReloadKey), QStringLiteral("false"));
    // Neither the names nor the values used here contain a blank, so one found in the bytes could
    // only come from the formatting.
    QVERIFY(!written.contains(' '));
}

void tst_LiveMessage::documentAsTheJsonWriterWritesIt_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QByteArray everyByte;
    for (int i = 0; i < 256; ++i)
        everyByte.append(char(i));
    QTest::newRow("empty file") << QStringLiteral("qml/Empty.qml") << QByteArray();
    QTest::newRow("every byte") << QStringLiteral("assets/all.bin") << everyByte;
    // Quotes, backslash and line break must be escaped in the path. The content never needs this,
    // as the Base64 alphabet has none of these characters.
    QTest::newRow("path to escape")
            << QStringLiteral("qml/\"quoted\" \\ caf\u00e9\n.qml") << QByteArray("Item {}\n");
    QTest::newRow("large file") << QStringLiteral("qml/Main.qml")
                                << QByteArray(300 * 1024, 'x').replace(1000, 3, "\0\"\n");
}

void tst_LiveMessage::documentAsTheJsonWriterWritesIt()
{
    // The file's text is written into the message as it is; the message is the JSON writer's,
    // byte for byte, and reads back the file and its path.
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    const QByteArray written = LiveMessage::sendDocument(path, content);
    // Here serverMethod is the reference: given the path and the Base64 text as ordinary
    // parameters, it must produce the same bytes as sendDocument. A difference in key order,
    // escaping or padding shows up at once.
    QCOMPARE(written,
             LiveMessage::serverMethod(SendDocumentMethod,
                                       {{QLatin1String(PathKey), path},
                                        {QLatin1String(ContentKey),
                                         QString::fromLatin1(content.toBase64())}}));
    const LiveMessage message = LiveMessage::fromUtf8(written);
    QVERIFY(message.isMethod(SendDocumentMethod));
    QCOMPARE(message.text(PathKey), path);
    QCOMPARE(message.base64(ContentKey), content);
}

// A core application is enough, as nothing here needs a GUI. The moc file is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_LiveMessage)
#include "tst_livemessage.moc"
