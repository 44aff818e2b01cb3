#include <globalkeyforwarder.h>
#include <orvixquickkeyevent.h>

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

namespace {
class KeyItem : public QQuickItem
{
public:
    int presses = 0;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        ++presses;
        event->accept();
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        ++releases;
        event->accept();
    }
};

struct Seen
{
    int key = 0;
    QString text;
    int modifiers = 0;
    bool acceptedAtEmit = true;
};
} // namespace

class tst_GlobalKeyForwarder : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void forwardsBeforeTheFocusedItem_data();
    void forwardsBeforeTheFocusedItem();
    void releasesAreNotForwarded();
    void qmlHandlerCanSwallow();

private:
    QQuickWindow *m_window = nullptr;
    KeyItem *m_item = nullptr;
};

void tst_GlobalKeyForwarder::init()
{
    m_window = new QQuickWindow;
    m_window->resize(100, 100);
    m_item = new KeyItem;
    m_item->setParentItem(m_window->contentItem());
    m_item->setFocus(true);
    m_window->show();
    m_window->requestActivate();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_item->hasActiveFocus());
}

void tst_GlobalKeyForwarder::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void tst_GlobalKeyForwarder::forwardsBeforeTheFocusedItem_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<int>("itemPresses");
    QTest::newRow("handler accepts: swallowed") << true << 0;
    QTest::newRow("handler ignores: delivered") << false << 1;
}

void tst_GlobalKeyForwarder::forwardsBeforeTheFocusedItem()
{
    QFETCH(bool, accept);
    QFETCH(int, itemPresses);

    GlobalKeyForwarder forwarder;
    QVector<Seen> seen;
    connect(&forwarder, &GlobalKeyForwarder::pressed, this, [&](OrvixQuickKeyEvent *event) {
        // The item has not seen the press yet.
        QCOMPARE(m_item->presses, 0);
        seen.append({event->key(), event->text(), event->modifiers(), event->isAccepted()});
        event->setAccepted(accept);
    });

    QTest::keyPress(m_window, Qt::Key_A);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first().key, int(Qt::Key_A));
    QCOMPARE(seen.first().text, QStringLiteral("a"));
    QCOMPARE(seen.first().modifiers, int(Qt::NoModifier));
    QCOMPARE(seen.first().acceptedAtEmit, false);
    QCOMPARE(m_item->presses, itemPresses);
}

void tst_GlobalKeyForwarder::releasesAreNotForwarded()
{
    GlobalKeyForwarder forwarder;
    int forwarded = 0;
    connect(&forwarder, &GlobalKeyForwarder::pressed, this, [&](OrvixQuickKeyEvent *event) {
        ++forwarded;
        event->setAccepted(true);
    });
    QTest::keyRelease(m_window, Qt::Key_B);
    QCOMPARE(forwarded, 0);
    QCOMPARE(m_item->releases, 1);
}

void tst_GlobalKeyForwarder::qmlHandlerCanSwallow()
{
    qRegisterMetaType<OrvixQuickKeyEvent *>();
    GlobalKeyForwarder forwarder;
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("globalKeyForwarder"), &forwarder);
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.12\n"
                      "QtObject {\n"
                      "    property string keys: ''\n"
                      "    property var connections: Connections {\n"
                      "        target: globalKeyForwarder\n"
                      "        function onPressed(event) {\n"
                      "            keys += event.text\n"
                      "            event.accepted = event.key === Qt.Key_X\n"
                      "        }\n"
                      "    }\n"
                      "}\n",
                      QUrl());
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QTest::keyClick(m_window, Qt::Key_X);
    QTest::keyClick(m_window, Qt::Key_Y);
    QCOMPARE(object->property("keys").toString(), QStringLiteral("xy"));
    QCOMPARE(m_item->presses, 1); // only "y" got through
}

QTEST_MAIN(tst_GlobalKeyForwarder)
#include "tst_globalkeyforwarder.moc"
