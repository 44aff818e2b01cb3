/*
 * Tests which key presses in a Quick window reach a global handler written in QML. QTest sends key
 * events to a KeyWindow, where the focused item of the scene gets them first. What it leaves goes
 * through GlobalKeyForwarder to the Connections object in SceneQml, which records each event in
 * properties of the scene and accepts only Space and Escape. The tests compare those properties
 * with the text that the window saw accepted. A new forwarder, engine, scene and window for every
 * run keep records from carrying over.
 */
#include <globalkeyforwarder.h>
#include <orvixquickkeyevent.h>

#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

namespace {
// Records the text of every press that one of its items, or a global handler, took.
class KeyWindow : public QQuickWindow
{
public:
    QString taken;
    int releases = 0;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Delivery comes first, because only afterwards does the accepted flag tell whether an
        // item or the global handler took the press.
        QQuickWindow::keyPressEvent(event);
        if (event->isAccepted())
            taken += event->text();
    }
    void keyReleaseEvent(QKeyEvent *event) override
    {
        // Counts every release that reaches the window, whether or not anything takes it.
        ++releases;
        QQuickWindow::keyReleaseEvent(event);
    }
};

// A game's window: text fields, an item that takes no key, one that takes Escape, and a global
// handler that takes Space (to jump) and Escape (to quit), as game windows do.
const char SceneQml[] = R"(
import QtQuick 2.12
import QtQuick.Controls 2.12
Item {
    width: 300
    height: 200
    property string forwarded: ''
    property var forwardedKeys: []
    property bool arrivedAccepted: false
    property bool arrivedWithModifiers: false
    TextInput { objectName: 'textInput'; width: 100; height: 20 }
    TextField { objectName: 'textField'; y: 30; width: 100 }
    Item { objectName: 'deafItem'; y: 80; width: 10; height: 10 }
    Item {
        objectName: 'escapeItem'
        y: 100; width: 10; height: 10
        Keys.onEscapePressed: {}
    }
    Connections {
        target: globalKeyForwarder
        function onPressed(event) {
            forwarded += event.text
            forwardedKeys = forwardedKeys.concat([event.key])
            arrivedAccepted = arrivedAccepted || event.accepted
            arrivedWithModifiers = arrivedWithModifiers || event.modifiers !== 0
            event.accepted = event.key === Qt.Key_Space || event.key === Qt.Key_Escape
        }
    }
}
)";

// Gives the key code for a typed character. Besides Space and Escape it handles only lower-case
// letters, counted from Key_A: 'b' is 1 after 'a' and gives Key_B.
int keyOf(QChar typed)
{
    if (typed == QLatin1Char(' '))
        return Qt::Key_Space;
    if (typed == QChar(0x1b))
        return Qt::Key_Escape;
    return Qt::Key_A + (typed.unicode() - 'a');
}
} // namespace

class tst_GlobalKeyForwarder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void forwardsWhatNoFocusedItemTakes_data();
    void forwardsWhatNoFocusedItemTakes();
    void releasesAreNotForwarded();

private:
    QQmlEngine *m_engine = nullptr;
    GlobalKeyForwarder *m_forwarder = nullptr;
    KeyWindow *m_window = nullptr;
    QQuickItem *m_scene = nullptr;
};

void tst_GlobalKeyForwarder::initTestCase()
{
    qRegisterMetaType<OrvixQuickKeyEvent *>();
}

void tst_GlobalKeyForwarder::init()
{
    m_forwarder = new GlobalKeyForwarder;
    m_engine = new QQmlEngine;
    // Set before the scene is created, since its Connections object looks the name up as its
    // target. The context does not take ownership of the forwarder.
    m_engine->rootContext()->setContextProperty(QStringLiteral("globalKeyForwarder"), m_forwarder);
    QQmlComponent component(m_engine);
    component.setData(SceneQml, QUrl());
    m_scene = qobject_cast<QQuickItem *>(component.create());
    QVERIFY2(m_scene, qPrintable(component.errorString()));

    m_window = new KeyWindow;
    m_window->resize(300, 200);
    // Makes the scene visible in the window but does not hand over ownership, so cleanup() deletes
    // it separately.
    m_scene->setParentItem(m_window->contentItem());
    m_window->show();
    m_window->requestActivate();
    // Items get active focus only in an active window, so the tests cannot start before this.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    // With no item focused, the content item holds the focus; rows with an empty focus column
    // start from this state.
    QCOMPARE(m_window->activeFocusItem(), m_window->contentItem());
}

void tst_GlobalKeyForwarder::cleanup()
{
    // The scene goes while its window and engine still exist. The forwarder goes last, because the
    // engine's root context refers to it.
    delete m_scene;
    m_scene = nullptr;
    delete m_window;
    m_window = nullptr;
    delete m_engine;
    m_engine = nullptr;
    delete m_forwarder;
    m_forwarder = nullptr;
}

void tst_GlobalKeyForwarder::forwardsWhatNoFocusedItemTakes_data()
{
    QTest::addColumn<QString>("focus"); // the object name of the focused item, if any
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("forwarded");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("fieldText");

    const auto row = [](const char *name, const QString &focus, const QString &typed,
                        const QString &forwarded, const QString &taken, const QString &fieldText) {
        QTest::newRow(name) << focus << typed << forwarded << taken << fieldText;
    };
    const QString escape(QChar(0x1b));
    row("text input: its text keeps the space", "textInput", "a b", "", "a b", "a b");
    row("text field: its text keeps the space", "textField", "a b", "", "a b", "a b");
    // The handler is given "a", " " and "b" but accepts only the space, so that alone counts as
    // taken.
    row("nothing focused: every press, the handler takes the space", "", "a b", "a b", " ", "");
    row("focused item that takes no key: every press", "deafItem", "a b", "a b", " ", "");
    // The field leaves Escape to the handler, which accepts it, and then takes the "x" itself. So
    // only Escape is forwarded, yet both count as taken.
    row("escape in a text input", "textInput", escape + "x", escape, escape + "x", "x");
    row("escape in a text field", "textField", escape + "x", escape, escape + "x", "x");
    // Here the item takes Escape before the handler can see it, and the handler takes the space.
    row("focused item that takes escape", "escapeItem", escape + " ", " ", escape + " ", "");
}

// Real presses in the window: a global handler sees only the presses that reach the window's
// root item, after the focused item and its parents let them pass; with nothing focused, all.
void tst_GlobalKeyForwarder::forwardsWhatNoFocusedItemTakes()
{
    QFETCH(QString, focus);
    QFETCH(QString, typed);
    QFETCH(QString, forwarded);
    QFETCH(QString, taken);
    QFETCH(QString, fieldText);

    QQuickItem *focused = nullptr;
    if (!focus.isEmpty()) {
        focused = m_scene->findChild<QQuickItem *>(focus);
        QVERIFY(focused);
        focused->forceActiveFocus();
        QVERIFY(focused->hasActiveFocus());
    }

    for (const QChar c : typed)
        QTest::keyClick(m_window, c.toLatin1());

    QCOMPARE(m_scene->property("forwarded").toString(), forwarded);
    QCOMPARE(m_window->taken, taken);
    // Items without a text property give an invalid value, which reads as the empty string their
    // rows expect.
    if (focused)
        QCOMPARE(focused->property("text").toString(), fieldText);
    // The expected key codes come from the expected text: "a b" gives Key_A, Key_Space and Key_B.
    QVariantList keys;
    for (const QChar c : forwarded)
        keys.append(keyOf(c));
    QCOMPARE(m_scene->property("forwardedKeys").toList(), keys);
    // The handler gets each press not yet accepted by anyone.
    QVERIFY(!m_scene->property("arrivedAccepted").toBool());
    QVERIFY(!m_scene->property("arrivedWithModifiers").toBool());
}

void tst_GlobalKeyForwarder::releasesAreNotForwarded()
{
    QTest::keyRelease(m_window, Qt::Key_B);
    // Shows that the release did reach the window, so the empty record below is not due to a lost
    // event.
    QCOMPARE(m_window->releases, 1);
    QCOMPARE(m_scene->property("forwarded").toString(), QString());
}

QTEST_MAIN(tst_GlobalKeyForwarder)
#include "tst_globalkeyforwarder.moc"
