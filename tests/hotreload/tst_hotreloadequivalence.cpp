#include <hotreloadharness.h>

#include <QtTest/qtest.h>

// Each case loads a project, saves a changed file through the store and the reload driver, and
// requires the running tree to equal a fresh load of the changed project, before and after an
// input that the bindings depend on changes. A case either must stay hot (no full reload) or
// may fall back to a full reload.
class tst_HotReloadEquivalence : public QObject
{
    Q_OBJECT
private slots:
    void edits_data();
    void edits();
};

namespace {
QByteArray window(const QByteArray &body)
{
    return "import QtQuick 2.12\nimport QtQuick.Window 2.12\n"
           "Window {\n    id: root\n    objectName: \"root\"\n    width: 200; height: 100\n"
           "    property int input: 1\n"
            + body + "\n}\n";
}

// The first lines where two dumps part, for the failure message.
QByteArray difference(const QString &live, const QString &fresh)
{
    const QStringList a = live.split('\n'), b = fresh.split('\n');
    int i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    return QStringLiteral("line %1\n  live:  %2\n  fresh: %3")
            .arg(i + 1)
            .arg(a.mid(i, 3).join(" | "), b.mid(i, 3).join(" | "))
            .toUtf8();
}

void setInput(QObject *root)
{
    root->setProperty("input", 7);
}
} // namespace

void tst_HotReloadEquivalence::edits_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("mustStayHot");

    QTest::newRow("whitespace only")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle {  objectName: \"r\";  width: root.input * 10 }") << true;
    QTest::newRow("literal changed")
            << window("    Rectangle { objectName: \"r\"; width: 10 }")
            << window("    Rectangle { objectName: \"r\"; width: 20 }") << false;
    QTest::newRow("binding replaced")
            << window("    Rectangle { objectName: \"r\"; width: root.input * 10 }")
            << window("    Rectangle { objectName: \"r\"; width: root.input + 1 }") << false;
    QTest::newRow("object added")
            << window("    Rectangle { objectName: \"a\" }")
            << window("    Rectangle { objectName: \"a\" }\n    Text { text: \"Grüße\" }") << false;
}

void tst_HotReloadEquivalence::edits()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, mustStayHot);

    HotReloadHarness harness;
    QVERIFY(harness.load({{"qml/Main.qml", before}}));
    const HotReloadHarness::Result result = harness.apply({{"qml/Main.qml", after}}, setInput);
    QVERIFY2(result.loaded, qPrintable(result.log));
    if (mustStayHot)
        QVERIFY2(result.hot, qPrintable(result.log));
    QVERIFY2(result.live == result.fresh, difference(result.live, result.fresh).constData());
    QVERIFY2(result.liveAfterInput == result.freshAfterInput,
             difference(result.liveAfterInput, result.freshAfterInput).constData());
}

QTEST_MAIN(tst_HotReloadEquivalence)
#include "tst_hotreloadequivalence.moc"
