/*
 * Drives a TypeWriterItem and checks what it shows after each step. Most tests call
 * updateTypeWriter() by hand, where one call stands for one timer tick; a few wait for the real
 * timer. A tick adds one visible character, and one further tick after the last character ends the
 * run, so a text of n characters takes n + 1 ticks. Setters that run before completion print a
 * warning, which has to be registered before the scene is loaded.
 */
#include "gameitemscene.h"
#include "typewriteritem.h"

#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

namespace {
const char NoTimer[] = "TypeWriterItem: The timer of this item was not available. The function "
                       "completed() may not be called before from the system.";

// A type writer with the text, created as QML creates it: the setters run before completion.
TypeWriterItem *createWriter(GameItemScene &scene, const QString &text,
                             const QByteArray &properties = QByteArray())
{
    // The text setter warns before completion, but an empty text gives no warning, so none is
    // registered for it: a registered message that fails to arrive would fail the test.
    if (!text.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, NoTimer);
    // Each colon is taken as one property assignment, and so as one warning: "typeDelay: 2" gives
    // one. A value that itself holds a colon would be counted twice.
    const int setters = properties.count(':');
    for (int i = 0; i < setters; ++i)
        QTest::ignoreMessage(QtWarningMsg, NoTimer);
    // The text goes into a QML string literal without escaping, so a quote or a backslash in it
    // would change the QML. The shown property follows typeWriterText through a binding, which is
    // refreshed by the change signal.
    scene.load("TypeWriterItem { objectName: \"writer\"; property string shown: typeWriterText; "
               "textSource: \""
               + text.toUtf8() + "\"; " + properties + " }");
    return scene.find<TypeWriterItem>("writer");
}
} // namespace

class tst_TypeWriterItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void typesOneCharacterPerTick();
    void typesWholeCharacters_data();
    void typesWholeCharacters();
    void timerTypesTheText();
    void finishedTextStaysShownUntilTypingStartsAgain();
    void pauseContinuesAndStopClears();
    void typeDelayBelowOneShowsTheWholeText();
    void typeDelayChangeContinuesWhereItWas();
    void newTextStopsAndClears();
    void slotsNeedCompletion();
};

void tst_TypeWriterItem::typesOneCharacterPerTick()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("Hello"));
    QVERIFY(writer);
    QVERIFY(writer->running());
    QCOMPARE(writer->typeDelay(), 100);
    QSignalSpy text(writer, &TypeWriterItem::typeWriterTextChanged);
    QSignalSpy finished(writer, &TypeWriterItem::typeWriterFinished);
    for (int i = 1; i <= 5; ++i) {
        writer->updateTypeWriter();
        QCOMPARE(writer->typeWriterText(), QStringLiteral("Hello").left(i));
        QCOMPARE(finished.count(), 0);
    }
    // The fifth tick showed the last character; this sixth one finishes without changing the text,
    // so the text spy stays at 5.
    writer->updateTypeWriter();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(text.count(), 5);
    QVERIFY(writer->finished());
    QVERIFY(!writer->running());
}

void tst_TypeWriterItem::typesWholeCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("steps");
    // This one character takes two QChar units, so a + face + b has 4 units but 3 steps. The e
    // with its combining accent is also 2 units and one step; cutting by unit would show half a
    // pair or a bare e for a tick.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80"); // outside the 16-bit range
    const QString accent = QStringLiteral("e\u0301");
    QTest::newRow("surrogate pair")
            << QStringLiteral("a") + face + QStringLiteral("b")
            << QStringList {QStringLiteral("a"), QStringLiteral("a") + face,
                            QStringLiteral("a") + face + QStringLiteral("b")};
    QTest::newRow("pair first") << face + face << QStringList {face, face + face};
    QTest::newRow("combining accent")
            << accent + QStringLiteral("x") << QStringList {accent, accent + QStringLiteral("x")};
}

void tst_TypeWriterItem::typesWholeCharacters()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QString());
    writer->setTextSource(text);
    // A text set after completion does not start typing by itself.
    writer->start();
    for (const QString &step : qAsConst(steps)) {
        writer->updateTypeWriter();
        QCOMPARE(writer->typeWriterText(), step);
    }
    QSignalSpy finished(writer, &TypeWriterItem::typeWriterFinished);
    writer->updateTypeWriter();
    QCOMPARE(finished.count(), 1);
}

void tst_TypeWriterItem::timerTypesTheText()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("Hi there"), "typeDelay: 2");
    QCOMPARE(writer->typeDelay(), 2);
    QSignalSpy finished(writer, &TypeWriterItem::typeWriterFinished);
    // Eight characters and the finishing tick at 2 ms take about 18 ms, so 5000 ms is just a limit
    // for a failing run.
    QVERIFY(finished.wait(5000));
    QCOMPARE(writer->typeWriterText(), QStringLiteral("Hi there"));
    QVERIFY(!writer->running());
}

void tst_TypeWriterItem::finishedTextStaysShownUntilTypingStartsAgain()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("ab"));
    for (int i = 0; i < 3; ++i)
        writer->updateTypeWriter();
    QVERIFY(writer->finished());
    // What a binding shows and what the property says stay the same.
    QCOMPARE(writer->property("shown").toString(), QStringLiteral("ab"));
    QCOMPARE(writer->typeWriterText(), QStringLiteral("ab"));

    QSignalSpy text(writer, &TypeWriterItem::typeWriterTextChanged);
    writer->start();
    // Starting after the end clears the old text at once, with one signal; the first new character
    // waits for the next tick.
    QCOMPARE(text.count(), 1);
    QCOMPARE(writer->property("shown").toString(), QString());
    QVERIFY(!writer->finished());
    writer->updateTypeWriter();
    QCOMPARE(writer->property("shown").toString(), QStringLiteral("a"));
}

void tst_TypeWriterItem::pauseContinuesAndStopClears()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("abc"));
    writer->updateTypeWriter();
    writer->pause();
    QVERIFY(!writer->running());
    QCOMPARE(writer->typeWriterText(), QStringLiteral("a"));
    writer->start();
    QVERIFY(writer->running());
    writer->updateTypeWriter();
    QCOMPARE(writer->typeWriterText(), QStringLiteral("ab"));

    QSignalSpy text(writer, &TypeWriterItem::typeWriterTextChanged);
    // Unlike pause(), stop() drops the position as well as the text, so the next run begins at "a"
    // again.
    writer->stop();
    QCOMPARE(text.count(), 1);
    QCOMPARE(writer->property("shown").toString(), QString());
    QVERIFY(!writer->running());
    writer->start();
    writer->updateTypeWriter();
    QCOMPARE(writer->typeWriterText(), QStringLiteral("a"));
}

void tst_TypeWriterItem::typeDelayBelowOneShowsTheWholeText()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("abc"));
    writer->updateTypeWriter();
    QSignalSpy finished(writer, &TypeWriterItem::typeWriterFinished);
    QSignalSpy delay(writer, &TypeWriterItem::typeDelayChanged);
    // A delay below 1 completes the text inside the setter, so the finished signal needs neither a
    // tick nor the event loop.
    writer->setTypeDelay(0);
    QCOMPARE(writer->typeWriterText(), QStringLiteral("abc"));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(delay.count(), 1);
    QVERIFY(writer->finished());
    QVERIFY(!writer->running());

    GameItemScene atOnce;
    writer = createWriter(atOnce, QStringLiteral("xyz"), "typeDelay: 0");
    QCOMPARE(writer->typeWriterText(), QStringLiteral("xyz"));
    QVERIFY(writer->finished());
}

void tst_TypeWriterItem::typeDelayChangeContinuesWhereItWas()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("abcd"));
    writer->updateTypeWriter();
    writer->setTypeDelay(1);
    QVERIFY(writer->running());
    QSignalSpy finished(writer, &TypeWriterItem::typeWriterFinished);
    QVERIFY(finished.wait(5000));
    QCOMPARE(writer->typeWriterText(), QStringLiteral("abcd"));

    // A paused writer only takes the new interval.
    writer->setTextSource(QStringLiteral("ef"));
    writer->setTypeDelay(50);
    QVERIFY(!writer->running());
}

void tst_TypeWriterItem::newTextStopsAndClears()
{
    GameItemScene s;
    TypeWriterItem *writer = createWriter(s, QStringLiteral("abc"));
    writer->updateTypeWriter();
    QSignalSpy text(writer, &TypeWriterItem::typeWriterTextChanged);
    QSignalSpy source(writer, &TypeWriterItem::textSourceChanged);
    // The "a" shown so far is cleared with one signal, and the new text waits for start().
    writer->setTextSource(QStringLiteral("xyz"));
    QCOMPARE(text.count(), 1);
    QCOMPARE(source.count(), 1);
    QCOMPARE(writer->typeWriterText(), QString());
    QVERIFY(!writer->running());
    QVERIFY(!writer->finished());
    writer->start();
    writer->updateTypeWriter();
    QCOMPARE(writer->typeWriterText(), QStringLiteral("x"));
}

void tst_TypeWriterItem::slotsNeedCompletion()
{
    // Built directly in C++, the item gets no completion call from the QML engine and so has no
    // timer. Each of the three slots warns once.
    TypeWriterItem writer;
    for (int i = 0; i < 3; ++i)
        QTest::ignoreMessage(QtWarningMsg, NoTimer);
    writer.start();
    writer.pause();
    writer.stop();
    QVERIFY(!writer.running());
    QTest::ignoreMessage(QtWarningMsg, NoTimer);
    QSignalSpy delay(&writer, &TypeWriterItem::typeDelayChanged);
    // The new delay is stored and signalled even without a timer, in addition to the warning.
    writer.setTypeDelay(20);
    QCOMPARE(writer.typeDelay(), 20);
    QCOMPARE(delay.count(), 1);
}

QTEST_MAIN(tst_TypeWriterItem)
#include "tst_typewriteritem.moc"
