// The catalogue's level editor example, loaded as the live client loads a project: a crate is
// placed by clicking the field, all crates are resized with the property editor's slider, the
// level is saved, a new level clears the field, and clicking the saved level in the list brings
// the crate back with the edited size. The same again across two runs of the program that share
// one home folder.

#include <gameproject.h>
#include <processrunner.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtGui/qevent.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>
#include <QtWidgets/qapplication.h>

namespace {
// Set in a run of this program that the restart test starts: the step it takes ("save" or
// "load").
const char RestartStepVariable[] = "LEVELEDITOR_RESTART_STEP";
} // namespace

// Drives the game as a user does: finds its items and clicks and drags in its window.
class LevelEditorDriver : public QObject
{
    Q_OBJECT
protected:
    void loadGame(const QString &offlineStoragePath);
    QQuickItem *item(const char *objectName) const;
    QQuickItem *control(const QString &propertyName, const char *objectName) const;
    QVariantList entities(const QString &type) const;
    QPoint inWindow(const QQuickItem *item, QPointF point) const;
    void click(const QQuickItem *item, QPointF point);
    void click(const QQuickItem *item);
    void drag(QPoint from, QPoint to);
    // Places a crate and drags the property editor's size slider to its right end (64).
    void placeCrateAndMaximiseItsSize();
    // Clicks the button of the saved level in the level list.
    void clickSavedLevel(const QString &name);

    GameProject m_game;
    QQuickWindow *m_window = nullptr;
    QQuickItem *m_scene = nullptr;
    QObject *m_manager = nullptr;
};

class tst_LevelEditorExample : public LevelEditorDriver
{
    Q_OBJECT
private slots:
    void initTestCase();
    void placeEditSaveAndReload();
    void editedValuesSurviveARestart();

private:
    QTemporaryDir m_storage;
};

// One step of the restart test, in a program run of its own.
class LevelEditorRestartStep : public LevelEditorDriver
{
    Q_OBJECT
private slots:
    void initTestCase();
    void step();
};

void LevelEditorDriver::loadGame(const QString &offlineStoragePath)
{
    const QString failure = m_game.load(QStringLiteral(LEVELEDITOR_MAIN), offlineStoragePath);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_window = m_game.window();
    m_scene = m_game.scene();
    QVERIFY(m_scene);
    m_manager = m_game.entityManager();
    QVERIFY(m_manager);
}

void tst_LevelEditorExample::initTestCase()
{
    QVERIFY(m_storage.isValid());
    loadGame(m_storage.path());
}

// The items of the scene's visual tree with the object name, Repeater delegates included.
static void collect(QQuickItem *root, const QString &objectName, QList<QQuickItem *> *found)
{
    const QList<QQuickItem *> children = root->childItems();
    for (QQuickItem *child : children) {
        if (child->objectName() == objectName)
            found->append(child);
        collect(child, objectName, found);
    }
}

QQuickItem *LevelEditorDriver::item(const char *objectName) const
{
    QList<QQuickItem *> found;
    collect(m_scene, QLatin1String(objectName), &found);
    return found.isEmpty() ? nullptr : found.first();
}

// The child with the object name inside the property editor's control of the property.
QQuickItem *LevelEditorDriver::control(const QString &propertyName, const char *objectName) const
{
    QList<QQuickItem *> found;
    collect(m_scene, QLatin1String(objectName), &found);
    for (QQuickItem *candidate : qAsConst(found)) {
        for (QQuickItem *parent = candidate->parentItem(); parent; parent = parent->parentItem()) {
            if (parent->property("propName").toString() == propertyName)
                return candidate;
        }
    }
    return nullptr;
}

QVariantList LevelEditorDriver::entities(const QString &type) const
{
    QVariant result;
    QMetaObject::invokeMethod(m_manager, "getEntityArrayByType", Q_RETURN_ARG(QVariant, result),
                              Q_ARG(QVariant, type));
    return result.toList();
}

QPoint LevelEditorDriver::inWindow(const QQuickItem *item, QPointF point) const
{
    return item->mapToScene(point).toPoint();
}

void LevelEditorDriver::click(const QQuickItem *item, QPointF point)
{
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, inWindow(item, point));
}

// Presses the left button at from, moves with it held down in steps to to, and releases it.
void LevelEditorDriver::drag(QPoint from, QPoint to)
{
    const auto send = [this](QEvent::Type type, QPoint at, Qt::MouseButton button,
                             Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, m_window->mapToGlobal(at), button, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(m_window, &event);
    };
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 4; ++step)
        send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

void LevelEditorDriver::click(const QQuickItem *item)
{
    click(item, QPointF(item->width() / 2, item->height() / 2));
}

void LevelEditorDriver::placeCrateAndMaximiseItsSize()
{
    QQuickItem *field = item("fieldBackground");
    QVERIFY(field);
    QVERIFY(item("tool_crate") && item("saveLevel") && item("newLevel") && item("message"));
    click(item("tool_crate"));
    click(field, QPointF(60, 50));
    QCOMPARE(entities(QStringLiteral("crate")).size(), 1);
    auto *crate = entities(QStringLiteral("crate")).first().value<QQuickItem *>();
    QVERIFY(crate);
    // Placed where the field was clicked, in the scene's scale.
    const QPoint placed = inWindow(crate, QPointF(10, 10));
    QVERIFY(qAbs(placed.x() - inWindow(field, QPointF(60, 50)).x()) <= 2);
    QVERIFY(qAbs(placed.y() - inWindow(field, QPointF(60, 50)).y()) <= 2);
    QCOMPARE(crate->property("size").toReal(), 24.0);

    // The property editor makes its controls shortly after the first crate arrives.
    QQuickItem *slider = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((slider = control(QStringLiteral("size"), "control")), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(slider->isVisible(), 20000);
    // The crate's controls stacked in the panel once it is laid out: the slider, then the
    // colour picker and the switch below it.
    QQuickItem *heavySwitch = control(QStringLiteral("heavy"), "control");
    QVERIFY(heavySwitch);
    const auto inScene = [](const QQuickItem *item) {
        return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    };
    QTRY_VERIFY(inScene(heavySwitch).top() > inScene(slider).bottom());
    const QRectF sliderRect = inScene(slider);
    QVERIFY(sliderRect.left() >= field->mapRectToScene(QRectF(0, 0, field->width(), 1)).right());
    // Dragging the handle from its place to the right end: size 24 of 8 ... 64.
    const qreal handle = 30;
    const qreal travel = slider->width() - handle;
    const QPointF from(handle / 2 + travel * (24.0 - 8) / (64 - 8), slider->height() / 2);
    const QPointF to(slider->width() - 2, slider->height() / 2);
    drag(inWindow(slider, from), inWindow(slider, to));
    QCOMPARE(crate->property("size").toReal(), 64.0);
    QCOMPARE(crate->width(), 64.0);
}

void LevelEditorDriver::clickSavedLevel(const QString &name)
{
    QQuickItem *list = item("levelList");
    QVERIFY(list);
    // The list's button of the saved level.
    QQuickItem *button = nullptr;
    QTRY_VERIFY([&]() {
        QList<QQuickItem *> found;
        collect(list, QString(), &found);
        for (QQuickItem *child : qAsConst(found)) {
            if (child->property("text").toString() == name)
                button = child;
        }
        return button != nullptr;
    }());
    click(button);
}

void tst_LevelEditorExample::placeEditSaveAndReload()
{
    placeCrateAndMaximiseItsSize();
    QVERIFY(!QTest::currentTestFailed());
    QQuickItem *field = item("fieldBackground");
    auto *crate = entities(QStringLiteral("crate")).first().value<QQuickItem *>();

    const QPointF savedPosition = crate->position();
    click(item("saveLevel"));
    QCOMPARE(item("message")->property("text").toString(), QStringLiteral("Saved Level 1"));

    click(item("newLevel"));
    QTRY_COMPARE(entities(QStringLiteral("crate")).size(), 0);
    // A crate of the new level gets the size the editor shows.
    click(field, QPointF(120, 120));
    QCOMPARE(entities(QStringLiteral("crate")).size(), 1);

    clickSavedLevel(QStringLiteral("Level 1"));
    QCOMPARE(item("message")->property("text").toString(), QStringLiteral("Loaded Level 1"));
    const QVariantList crates = entities(QStringLiteral("crate"));
    QCOMPARE(crates.size(), 1);
    auto *loaded = crates.first().value<QQuickItem *>();
    QCOMPARE(loaded->property("size").toReal(), 64.0);
    QCOMPARE(loaded->position(), savedPosition);
}

// The level saved in one run of the game loads in the next with the edited values, in the
// entities and in the property editor.
void tst_LevelEditorExample::editedValuesSurviveARestart()
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const QStringList env {QStringLiteral("HOME=") + home.path(),
                           QStringLiteral("XDG_DATA_HOME=") + home.filePath(".local/share"),
                           QStringLiteral("XDG_CONFIG_HOME=") + home.filePath(".config")};
    // Started in the game's folder, as a game runs: its qml/config.json is found there.
    const QString gameFolder = QFileInfo(QStringLiteral(LEVELEDITOR_MAIN)).dir().filePath("..");
    for (const char *step : {"save", "load"}) {
        const ProcessResult run = ProcessRunner::run(
                QCoreApplication::applicationFilePath(), {},
                env + QStringList {QString::fromLatin1(RestartStepVariable) + '=' + step}, 60000,
                gameFolder);
        QVERIFY2(run.finished && run.exitCode == 0,
                 qPrintable(QStringLiteral("%1 step failed:\n%2\n%3")
                                    .arg(QLatin1String(step),
                                         QString::fromLocal8Bit(run.standardOutput),
                                         QString::fromLocal8Bit(run.standardError))));
    }
}

void LevelEditorRestartStep::initTestCase()
{
    // The engine's own offline storage folder, under the home folder both runs share.
    loadGame(QString());
}

void LevelEditorRestartStep::step()
{
    if (qgetenv(RestartStepVariable) == "save") {
        placeCrateAndMaximiseItsSize();
        QVERIFY(!QTest::currentTestFailed());
        // Darkens the crates with the colour picker's lightness slider.
        QQuickItem *lightness = control(QStringLiteral("tint"), "slider_lightness");
        QVERIFY(lightness);
        const qreal handle = 30;
        const qreal travel = lightness->width() - handle;
        const qreal y = lightness->height() / 2;
        drag(inWindow(lightness,
                      QPointF(handle / 2 + travel * lightness->property("value").toReal(), y)),
             inWindow(lightness, QPointF(handle / 2 + travel * 0.2, y)));
        const auto *crate = entities(QStringLiteral("crate")).first().value<QQuickItem *>();
        QVERIFY(crate->property("tint").value<QColor>().lightnessF() < 0.3);
        click(item("saveLevel"));
        QCOMPARE(item("message")->property("text").toString(), QStringLiteral("Saved Level 1"));
        return;
    }
    QCOMPARE(entities(QStringLiteral("crate")).size(), 0);
    clickSavedLevel(QStringLiteral("Level 1"));
    QCOMPARE(item("message")->property("text").toString(), QStringLiteral("Loaded Level 1"));
    const QVariantList crates = entities(QStringLiteral("crate"));
    QCOMPARE(crates.size(), 1);
    auto *crate = crates.first().value<QQuickItem *>();
    QCOMPARE(crate->property("size").toReal(), 64.0);
    QCOMPARE(crate->width(), 64.0);
    // The property editor shows the loaded size, and a crate placed next gets it too.
    QQuickItem *slider = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((slider = control(QStringLiteral("size"), "control")), 20000);
    QCOMPARE(slider->property("value").toReal(), 64.0);
    // The colour picker shows the loaded colour, from its preview to its sliders.
    const QColor tint = crate->property("tint").value<QColor>();
    QVERIFY(tint.lightnessF() < 0.3);
    QCOMPARE(control(QStringLiteral("tint"), "preview")->property("color").value<QColor>(), tint);
    QCOMPARE(qRound(control(QStringLiteral("tint"), "slider_lightness")->property("value").toReal()
                    * 100),
             qRound(tint.lightnessF() * 100));
    click(item("fieldBackground"), QPointF(150, 150));
    QCOMPARE(entities(QStringLiteral("crate")).size(), 2);
    for (const QVariant &placed : entities(QStringLiteral("crate"))) {
        QCOMPARE(placed.value<QQuickItem *>()->property("size").toReal(), 64.0);
        QCOMPARE(placed.value<QQuickItem *>()->property("tint").value<QColor>(), tint);
    }
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    if (qEnvironmentVariableIsSet(RestartStepVariable)) {
        LevelEditorRestartStep step;
        return QTest::qExec(&step, argc, argv);
    }
    tst_LevelEditorExample test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_leveleditorexample.moc"
