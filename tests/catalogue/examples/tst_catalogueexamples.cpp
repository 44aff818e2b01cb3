#include <cataloguebundles.h>
#include <soundserver.h>
#include <visualtree.h>
#include <zentoapplication.h>
#include <zentoliveclient.h>
#include <zentoliveengine.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qmutex.h>
#include <QtCore/qpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qtemporarydir.h>
#include <QtWidgets/qapplication.h>
#include <QtGui/qimage.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

// Every catalogue example of the walked categories that is runnable on this platform, loaded
// one after the other in one client process through the start screen's own launch path (the
// record from the client's catalogue, handed to its "loadExample"): each must load without a
// QML warning or error in the two seconds after it shows, draw something, and close again with
// a clean log once the dev menu leaves it.
class tst_CatalogueExamples : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void exampleRuns_data();
    void exampleRuns();
    void exampleResponds_data();
    void exampleResponds();
    void exampleFormStaysUsable_data();
    void exampleFormStaysUsable();
    void exampleShowsTexts_data();
    void exampleShowsTexts();
    void exampleStaysInWindow_data();
    void exampleStaysInWindow();
    void exampleTextsReadable_data();
    void exampleTextsReadable();
    void candlestickPerDay();

private:
    QQuickWindow *welcomeWindow() const;
    QVariantList catalogueExamples() const;
    QVariantMap catalogueExample(const QString &id) const;
    void clickItem(QQuickItem *item);
    bool showExample(const QVariantMap &example);
    bool leaveExample();
    QString runExample(const QVariantMap &example, qint64 *elapsed);

    CatalogueBundles *m_bundles = nullptr;
    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    ZentoLiveClient *m_client = nullptr;
    int m_ran = 0;
    qint64 m_totalMs = 0;
    // Examples that play sounds reach a sound server of the walk's own, as they would reach the
    // desktop's.
    QTemporaryDir m_soundFolder;
    std::unique_ptr<SoundServer> m_soundServer;
};

namespace {

// The categories whose examples are walked: ZENTO_WALKED_CATEGORIES, comma-separated (each
// walk of the suite names its own group).
const QSet<QString> &walkedCategories()
{
    static const QSet<QString> categories = [] {
        QSet<QString> names;
        const QStringList listed = qEnvironmentVariable("ZENTO_WALKED_CATEGORIES")
                                           .split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &name : listed)
            names.insert(name.trimmed());
        return names;
    }();
    return categories;
}

// How long after an example shows its warnings still count.
constexpr int WatchMs = 2000;

QMutex messagesLock;
QStringList problemMessages;
QtMessageHandler previousHandler = nullptr;

void collectProblems(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg || type == QtFatalMsg) {
        QMutexLocker locker(&messagesLock);
        problemMessages.append(message);
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// The QML engine's own warnings, which the client sends to a server instead of printing them.
void collectEngineProblems(const QList<QQmlError> &errors)
{
    QMutexLocker locker(&messagesLock);
    for (const QQmlError &error : errors)
        problemMessages.append(error.toString());
}

QStringList takeProblems()
{
    QMutexLocker locker(&messagesLock);
    return std::exchange(problemMessages, {});
}

// True when every pixel of the picture has the colour of the first one.
bool isBlank(const QImage &picture)
{
    if (picture.isNull())
        return true;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] != first)
                return false;
        }
    }
    return true;
}

} // namespace

void tst_CatalogueExamples::initTestCase()
{
    const QtMessageHandler testHandler = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(testHandler);
    QCoreApplication::setApplicationName("tst_catalogueexamples");
    QVERIFY(m_soundFolder.isValid());
    m_soundServer = std::make_unique<SoundServer>(m_soundFolder.filePath(QStringLiteral("pulse")));
    if (!m_soundServer->isRunning())
        qInfo("no sound server: %s", qPrintable(m_soundServer->problem()));
    m_bundles = new CatalogueBundles;
    m_app = new ZentoApplication;
    m_app->setPreservePlatformFonts(true);
    m_engine = new QQmlApplicationEngine;
    m_app->initialize(m_engine);
    QCoreApplication::setApplicationName("tst_catalogueexamples");
    m_engine->setProperty(ZentoLiveClient::StartAsDevAppProperty, 1);
    m_client = new ZentoLiveClient(m_engine);
    previousHandler = testHandler;
    qInstallMessageHandler(collectProblems);
    // A quit asked for by an example is not carried out.
    QObject::disconnect(m_engine, &QQmlEngine::quit, nullptr, nullptr);
    QTRY_VERIFY(welcomeWindow() && welcomeWindow()->isExposed());
}

void tst_CatalogueExamples::cleanupTestCase()
{
    qInfo("%d examples ran, %lld ms until shown in all", m_ran, m_totalMs);
    delete m_client;
    delete m_engine;
    delete m_app;
    delete m_bundles;
    m_soundServer.reset();
    qInstallMessageHandler(previousHandler);
}

QQuickWindow *tst_CatalogueExamples::welcomeWindow() const
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->objectName() == QLatin1String("welcomeWindow"))
            return qobject_cast<QQuickWindow *>(window);
    }
    return nullptr;
}

// The example records of the client's own catalogue, as its screens hand them on.
QVariantList tst_CatalogueExamples::catalogueExamples() const
{
    QObject *logic = welcomeWindow()->property("exampleData").value<QObject *>();
    auto *examples = logic ? logic->property("examples").value<QObject *>() : nullptr;
    if (!examples
        || !QTest::qWaitFor([examples] { return examples->property("count").toInt() > 0; }))
        return {};
    return examples->property("source").toList();
}

// Loads an example as the start screen does, and waits until its window shows.
bool tst_CatalogueExamples::showExample(const QVariantMap &example)
{
    const QUrl document(QStringLiteral("qrc:/appexamples/%1/%2/%3")
                                .arg(example.value("baseDir").toString(),
                                     example.value("folder").toString(),
                                     example.value("mainFile").toString()));
    ZentoLiveEngine *engine = m_client->liveEngine();
    QMetaObject::invokeMethod(welcomeWindow(), "loadExample", Q_ARG(QVariant, example));
    return QTest::qWaitFor(
            [&] {
                return engine->activeDocument() == document && engine->liveObject()
                        && engine->activeWindow() && engine->activeWindow()->isExposed()
                        && engine->activeWindow() != welcomeWindow();
            },
            10000);
}

// Back to the start screen, as the dev menu does; done when the example's objects are gone.
// While it closes, the QML engine's own warnings count too.
bool tst_CatalogueExamples::leaveExample()
{
    ZentoLiveEngine *engine = m_client->liveEngine();
    const QPointer<QObject> root = engine->liveObject();
    // Qt's sample cache deadlocks when one sound effect is destroyed while another one's sample
    // is still loading (the cache waits for its loading thread, which waits for the GUI thread):
    // an example is left once its sound effects have loaded, as a user leaves it. A sound effect
    // reports itself loading until the sound server has also opened its stream; on a loaded
    // machine the walk's sound server answers late, so the wait has the time of a server's.
    if (root) {
        const QList<QObject *> objects = root->findChildren<QObject *>();
        QString loading;
        const bool loaded = QTest::qWaitFor(
                [&] {
                    for (const QObject *object : objects) {
                        if (object->inherits("QSoundEffect")
                            && object->property("status").toInt() == 1 /* Loading */) {
                            loading = object->property("source").toUrl().fileName();
                            return false;
                        }
                    }
                    return true;
                },
                20000);
        if (!loaded)
            qWarning("A sound effect of the example (%s) is still loading as it is left.",
                     qPrintable(loading));
    }
    const QMetaObject::Connection engineLog
            = connect(engine, &ZentoLiveEngine::logErrors, this, &collectEngineProblems);
    QMetaObject::invokeMethod(m_client, "shakeDetected");
    const bool back = QTest::qWaitFor(
            [&] { return !root && welcomeWindow() && welcomeWindow()->isExposed(); }, 5000);
    QTest::qWait(50);
    disconnect(engineLog);
    return back;
}

// Loads one example and watches it; returns what went wrong, or an empty text.
QString tst_CatalogueExamples::runExample(const QVariantMap &example, qint64 *elapsed)
{
    takeProblems();
    QElapsedTimer timer;
    timer.start();
    const bool shown = showExample(example);
    *elapsed = timer.elapsed();
    QString failure;
    if (!shown) {
        failure = QStringLiteral("did not show");
    } else {
        QTest::qWait(WatchMs);
        QQuickWindow *window = m_client->liveEngine()->activeWindow();
        if (window && isBlank(window->grabWindow()))
            failure = QStringLiteral("its window is blank");
        // Every control the first page shows can be pressed where it is drawn (but a search bar
        // that waits behind its list until the list is pulled down is not shown).
        const bool controlsHidden = example.value("id").toString()
                == QLatin1String("searchbar-pull-to-refresh-basic");
        const QStringList unusable
                = window && !controlsHidden ? unusableControls(window) : QStringList();
        if (!unusable.isEmpty())
            failure += QStringLiteral("\n    ") + unusable.join(QStringLiteral("\n    "));
        // And every text it shows is whole.
        const QStringList cut = window ? cutTexts(window) : QStringList();
        if (!cut.isEmpty())
            failure += QStringLiteral("\n    ") + cut.join(QStringLiteral("\n    "));
    }
    const QStringList problems = takeProblems();
    if (!problems.isEmpty())
        failure += QStringLiteral("\n    ") + problems.join(QStringLiteral("\n    "));
    if (!leaveExample())
        failure += QStringLiteral("\n    the start screen did not come back");
    const QStringList leaving = takeProblems();
    if (!leaving.isEmpty())
        failure += QStringLiteral("\n    while leaving: ") + leaving.join(QStringLiteral("\n    "));
    return failure.isEmpty() ? QString()
                             : example.value("id").toString() + QStringLiteral(": ") + failure;
}

void tst_CatalogueExamples::exampleRuns_data()
{
    QTest::addColumn<QVariantMap>("example");
    int rows = 0;
    for (const QVariant &value : catalogueExamples()) {
        const QVariantMap example = value.toMap();
        const QString category = example.value("folder").toString().section('/', 0, 0);
        if (walkedCategories().contains(category)
            && example.value("runnableCurrentPlatform").toBool()) {
            QTest::newRow(qPrintable(example.value("id").toString())) << example;
            ++rows;
        }
    }
    QVERIFY(rows > 0);
}

void tst_CatalogueExamples::exampleRuns()
{
    QFETCH(QVariantMap, example);
    qint64 elapsed = 0;
    const QString failure = runExample(example, &elapsed);
    ++m_ran;
    m_totalMs += elapsed;
    qInfo("%s: shown after %lld ms", qPrintable(example.value("id").toString()), elapsed);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void tst_CatalogueExamples::exampleResponds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("after");

    QTest::newRow("button with an icon counts") << "appbutton-icons"
                                                << "likeButton"
                                                << "likes" << QVariant(1);
    QTest::newRow("icon button counts") << "iconbutton-basic"
                                        << "thumbsUpButton"
                                        << "taps" << QVariant(1);
    QTest::newRow("theme takes the next tint") << "theme-basic"
                                               << "nextTintButton"
                                               << "tintIndex" << QVariant(1);
    QTest::newRow("worker thread answers")
            << "workerscript-basic"
            << "countButton"
            << "result" << QVariant(QStringLiteral("17984 primes below 200000"));
    QTest::newRow("analytics event counted") << "amplitude-basic"
                                             << "addToCartButton"
                                             << "events" << QVariant(1);
    QTest::newRow("sound effect example collects a coin") << "soundeffect-basic"
                                                          << "collectButton"
                                                          << "coins" << QVariant(1);
    QTest::newRow("mouse area counts clicks") << "mousearea-basic"
                                              << "clickArea"
                                              << "clicks" << QVariant(1);
    QTest::newRow("bar button starts editing") << "textbuttonbaritem-basic"
                                               << "editBarButton"
                                               << "editing" << QVariant(true);
    QTest::newRow("overlay opens") << "appoverlay-basic"
                                   << "showOverlayButton"
                                   << "opened" << QVariant(1);
}

// A click on an example's control has its visible effect: the value its text shows changes.
void tst_CatalogueExamples::exampleResponds()
{
    QFETCH(QString, id);
    QFETCH(QString, control);
    QFETCH(QString, property);
    QFETCH(QVariant, after);

    QVariantMap example;
    for (const QVariant &value : catalogueExamples()) {
        if (value.toMap().value("id").toString() == id)
            example = value.toMap();
    }
    QVERIFY(!example.isEmpty());
    // Each walk clicks the examples of its own categories.
    if (!walkedCategories().contains(example.value("folder").toString().section('/', 0, 0)))
        QSKIP("another walk's category");
    QVERIFY(showExample(example));
    QObject *root = m_client->liveEngine()->liveObject();
    auto *item = root->findChild<QQuickItem *>(control);
    QVERIFY(item);
    QTRY_VERIFY(item->isVisible() && item->width() > 0);
    QQuickWindow *window = item->window();
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window, Qt::LeftButton, {}, centre.toPoint());
    QTRY_COMPARE_WITH_TIMEOUT(root->property(qPrintable(property)), after, 10000);
    QVERIFY(leaveExample());
    takeProblems();
}

QVariantMap tst_CatalogueExamples::catalogueExample(const QString &id) const
{
    for (const QVariant &value : catalogueExamples()) {
        if (value.toMap().value("id").toString() == id)
            return value.toMap();
    }
    return {};
}

// A press at the item's centre, wherever it lands, as a user's finger would.
void tst_CatalogueExamples::clickItem(QQuickItem *item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, centre.toPoint());
}

namespace {

// The number a root property holds: its length for a list.
int countOf(const QVariant &value)
{
    return value.canConvert<QVariantList>() && value.userType() != QMetaType::Int
            ? value.toList().size()
            : value.toInt();
}

// Shows the example of the row as the start screen does; skips the rows of the other walks'
// categories.
#define SHOW_WALKED_EXAMPLE(id) \
    do { \
        const QVariantMap example = catalogueExample(id); \
        QVERIFY(!example.isEmpty()); \
        if (!walkedCategories().contains(example.value("folder").toString().section('/', 0, 0))) \
            QSKIP("another walk's category"); \
        QVERIFY(showExample(example)); \
    } while (false)

} // namespace

void tst_CatalogueExamples::exampleFormStaysUsable_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("count");

    QTest::newRow("sqlite notes") << "sqlite-basic"
                                  << "noteField"
                                  << "insertButton"
                                  << "noteCount";
    QTest::newRow("stored to-dos") << "storage-basic"
                                   << "todoField"
                                   << "addButton"
                                   << "todos";
}

// Entering two rows through a form above a list: each press reaches the form's field and
// button (not a row of the list that grows below them), and each adds a row.
void tst_CatalogueExamples::exampleFormStaysUsable()
{
    QFETCH(QString, id);
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(QString, count);

    SHOW_WALKED_EXAMPLE(id);
    QObject *root = m_client->liveEngine()->liveObject();
    auto *fieldItem = root->findChild<QQuickItem *>(field);
    auto *buttonItem = root->findChild<QQuickItem *>(button);
    QVERIFY(fieldItem && buttonItem);
    QQuickWindow *window = fieldItem->window();
    const int before = countOf(root->property(qPrintable(count)));
    for (int row = 1; row <= 2; ++row) {
        clickItem(fieldItem);
        QTRY_VERIFY(fieldItem->hasActiveFocus());
        for (const QChar letter : QStringLiteral("row%1").arg(row))
            QTest::keyClick(window, letter.toLatin1());
        QTRY_VERIFY(buttonItem->isEnabled());
        clickItem(buttonItem);
        QTRY_COMPARE(countOf(root->property(qPrintable(count))), before + row);
        const QStringList unusable = unusableControls(window);
        QVERIFY2(unusable.isEmpty(), qPrintable(unusable.join('\n')));
    }
    QVERIFY(leaveExample());
    takeProblems();
}

void tst_CatalogueExamples::exampleShowsTexts_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QStringList>("shownAfter");

    QTest::newRow("list model rows show their role")
            << "listmodel-basic" << QStringList {"Milk", "Eggs", "\u2713 Flour"}
            << QStringList {"null"} << QString() << QStringList();
    QTest::newRow("foldable sections show their rows")
            << "foldablesubsections-basic"
            << QStringList {"Apple", "Banana", "Cherry", "Carrot", "Leek"} << QStringList()
            << QString() << QStringList();
    QTest::newRow("switch shows the hidden navigation item")
            << "navigationitem-basic" << QStringList {"Show the secret tab"}
            << QStringList {"Secret"} << "secretSwitch" << QStringList {"Secret"};
    QTest::newRow("switch adds tabs to the drawer")
            << "drawerdisplayoptions-basic" << QStringList {"Drawer Options"}
            << QStringList {"About"} << "tabsSwitch" << QStringList {"About"};
}

// What the first page shows: texts a user sees (apart, not drawn over one another) and texts
// that must not show; after a click on a control, the texts it brings.
void tst_CatalogueExamples::exampleShowsTexts()
{
    QFETCH(QString, id);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QString, control);
    QFETCH(QStringList, shownAfter);

    SHOW_WALKED_EXAMPLE(id);
    QQuickWindow *window = m_client->liveEngine()->activeWindow();
    auto seen = [window](const QStringList &texts) {
        QList<QRectF> areas;
        for (const QString &text : texts) {
            QQuickItem *item = shownText(window, text);
            if (!item) {
                qWarning("'%s' is not shown", qPrintable(text));
                return false;
            }
            const QRectF area = item->mapRectToScene(
                    QRectF(0, 0, item->width(), std::max(item->height(), item->implicitHeight())));
            for (const QRectF &other : qAsConst(areas)) {
                if (other.intersected(area).height() > 2) {
                    qWarning("'%s' is drawn over another text", qPrintable(text));
                    return false;
                }
            }
            areas << area;
        }
        return true;
    };
    QTRY_VERIFY(seen(shown));
    for (const QString &text : hidden)
        QVERIFY2(!shownText(window, text), qPrintable(text));
    if (!control.isEmpty()) {
        auto *item = m_client->liveEngine()->liveObject()->findChild<QQuickItem *>(control);
        QVERIFY(item);
        clickItem(item);
        QTRY_VERIFY(seen(shownAfter));
    }
    QVERIFY(leaveExample());
    takeProblems();
}

void tst_CatalogueExamples::exampleStaysInWindow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("item");

    QTest::newRow("plane flies across the page") << "propertyanimation-basic"
                                                 << "plane";
    QTest::newRow("dot bounces on the page") << "sequentialanimation-basic"
                                             << "dot";
}

// An animated item stays inside the window through a whole round of its animation.
void tst_CatalogueExamples::exampleStaysInWindow()
{
    QFETCH(QString, id);
    QFETCH(QString, item);

    SHOW_WALKED_EXAMPLE(id);
    auto *moving = m_client->liveEngine()->liveObject()->findChild<QQuickItem *>(item);
    QVERIFY(moving);
    QQuickWindow *window = moving->window();
    const QRectF windowArea = QRectF(QPointF(), window->size()).adjusted(-1, -1, 1, 1);
    QPointF first;
    // The animation starts once the page has its size.
    QTest::qWait(100);
    bool moved = false;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 3200) {
        const QRectF area = moving->mapRectToScene(QRectF(0, 0, moving->width(), moving->height()));
        QVERIFY2(windowArea.contains(area),
                 qPrintable(QStringLiteral("at (%1, %2) to (%3, %4)")
                                    .arg(area.left())
                                    .arg(area.top())
                                    .arg(area.right())
                                    .arg(area.bottom())));
        if (first.isNull())
            first = area.topLeft();
        moved = moved || (area.topLeft() - first).manhattanLength() > 20;
        QTest::qWait(40);
    }
    QVERIFY(moved);
    QVERIFY(leaveExample());
    takeProblems();
}

void tst_CatalogueExamples::exampleTextsReadable_data()
{
    QTest::addColumn<QString>("id");

    QTest::newRow("multiplayer on the game window") << "zentomultiplayer-basic";
}

// Every text the first page shows stands out from what lies behind it.
void tst_CatalogueExamples::exampleTextsReadable()
{
    QFETCH(QString, id);

    SHOW_WALKED_EXAMPLE(id);
    QTest::qWait(300);
    const QStringList unreadable = unreadableTexts(m_client->liveEngine()->activeWindow());
    QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join('\n')));
    QVERIFY(leaveExample());
    takeProblems();
}

// The candlestick chart draws one candle per day, and a new day adds one: the chart's category
// axis has a place for each.
void tst_CatalogueExamples::candlestickPerDay()
{
    SHOW_WALKED_EXAMPLE(QStringLiteral("candlestickseries-basic"));
    QQuickItem *content = m_client->liveEngine()->activeWindow()->contentItem();
    QQuickItem *chart = nullptr;
    QQuickItem *button = nullptr;
    QTRY_VERIFY((chart = findVisualItem(content, QStringLiteral("chart")))
                && (button = findVisualItem(content, QStringLiteral("addDayButton"))));
    QObject *series = nullptr;
    QMetaObject::invokeMethod(chart, "series", QGenericReturnArgument("QAbstractSeries*", &series),
                              Q_ARG(int, 0));
    QVERIFY(series);
    auto places = [chart, series] {
        QObject *axis = nullptr;
        QMetaObject::invokeMethod(chart, "axisX", QGenericReturnArgument("QAbstractAxis*", &axis),
                                  QGenericArgument("QAbstractSeries*", &series));
        return axis ? axis->property("count").toInt() : -1;
    };
    QTRY_COMPARE(places(), 4);
    clickItem(button);
    QTRY_COMPARE(series->property("count").toInt(), 5);
    QTRY_COMPARE(places(), 5);
    QVERIFY(leaveExample());
    takeProblems();
}

// Set up as the client program is, before the application object.
int main(int argc, char *argv[])
{
    ZentoLiveClient::prepareProcess();
    QApplication app(argc, argv);
    QTEST_SET_MAIN_SOURCE_PATH
    tst_CatalogueExamples test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_catalogueexamples.moc"
