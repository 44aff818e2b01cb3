#include <cataloguebundles.h>
#include <cataloguecheck.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <algorithm>

// The rules of the catalogue files, on the bundles the client carries and on broken copies.
class tst_CatalogueCheck : public QObject
{
    Q_OBJECT
private slots:
    void bundledCatalogueIsSound();
    void bundlesComeAndGo();
    void brokenCatalogue_data();
    void brokenCatalogue();
    void duplicateKeys_data();
    void duplicateKeys();
    void demoEntries_data();
    void demoEntries();
    void demoListOrder();
    void categoryExamples_data();
    void categoryExamples();
    void categoryComponents_data();
    void categoryComponents();
    void categoryRecordsComplete_data();
    void categoryRecordsComplete();
    void categoryTablesOfAFixture();

private:
    static QJsonObject readJson(const QString &path);
    static void addDemoTable();
};

QJsonObject tst_CatalogueCheck::readJson(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

void tst_CatalogueCheck::bundledCatalogueIsSound()
{
    const CatalogueBundles bundles;
    const QStringList problems = CatalogueCheck::problems(QStringLiteral(":/"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // An example with a main file other than "Example.qml".
    const QJsonObject examples = readJson(QStringLiteral(":/appexamples.json"))
                                         .value(QLatin1String("examples"))
                                         .toObject();
    QCOMPARE(examples.value("appcard-swipeable-basic").toObject().value("mainFile").toString(),
             QStringLiteral("SwipeableExample.qml"));
    QVERIFY(QFile::exists(":/appexamples/components/controls/appcard/SwipeableExample.qml"));
}

void tst_CatalogueCheck::bundlesComeAndGo()
{
    QVERIFY(!QFile::exists(":/appexamples.json"));
    {
        const CatalogueBundles bundles;
        QVERIFY(QFile::exists(":/appexamples.json"));
        QVERIFY(QFile::exists(":/appdemos.json"));
    }
    QVERIFY(!QFile::exists(":/appexamples.json"));
    QVERIFY(!QFile::exists(":/appdemos.json"));
}

namespace {
const char Examples[] = R"({"version": 1,
 "categories": {"controls": {"id": "controls", "name": "Controls", "description": "", "icon": ""}},
 "components": {"appbutton": {"id": "appbutton", "title": "AppButton", "categories": ["controls"]}},
 "examples": {"appbutton-basic": {"id": "appbutton-basic", "title": "AppButton Example",
   "baseDir": "components", "folder": "controls/appbutton", "mainFile": "Example.qml",
   "runnable": ["linux"], "usedComponents": ["appbutton"],
   "sourcePath": "appexamples/components/controls/appbutton/Example.qml"}},
 "collections": {}})";
const char Demos[] = R"({"version": 1, "demos": {"music-streaming": {"id": "music-streaming",
 "title": "Music", "sourcePath": "appdemos/music-streaming-app", "main": "qml/Main.qml",
 "runnable": ["linux", "wasm"], "usedComponents": ["appbutton"], "complexity": "Medium",
 "order": 30, "livePath": "", "cidePath": "-/ide/project/root/music-streaming/edit/",
 "desktopPath": {"folder": "examples/appdemos/music-streaming-app",
   "pro": "examples/appdemos/music-streaming-app/music-streaming-app.pro"}}}})";
} // namespace

void tst_CatalogueCheck::brokenCatalogue_data()
{
    // Each row replaces one piece of text of a sound catalogue and expects the problem named.
    QTest::addColumn<bool>("inDemos");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("problem");

    QTest::newRow("sound") << false << ""
                           << ""
                           << "";
    QTest::newRow("not JSON") << false << "\"version\": 1,"
                              << "\"version\": 1,,"
                              << "appexamples.json: not a JSON object";
    QTest::newRow("id differs from key") << false << "\"id\": \"appbutton\""
                                         << "\"id\": \"appbutton2\""
                                         << "\"appbutton\": \"id\" differs from its key";
    QTest::newRow("duplicate key")
            << false << "\"collections\": {}"
            << "\"collections\": {}, \"collections\": {}"
            << "appexamples.json: key \"collections\" appears twice in one object";
    QTest::newRow("id used twice") << true << "\"music-streaming\": {\"id\": \"music-streaming\""
                                   << "\"appbutton\": {\"id\": \"appbutton\""
                                   << "id \"appbutton\" is used more than once";
    QTest::newRow("missing example main file")
            << false << "\"mainFile\": \"Example.qml\""
            << "\"mainFile\": \"Other.qml\""
            << "\"appbutton-basic\": main file "
               "\"appexamples/components/controls/appbutton/Other.qml\" is missing";
    QTest::newRow("escaping main file") << false << "\"folder\": \"controls/appbutton\""
                                        << "\"folder\": \"../appbutton\""
                                        << "is not a plain relative path";
    QTest::newRow("missing demo main file")
            << true << "\"main\": \"qml/Main.qml\""
            << "\"main\": \"qml/Gone.qml\""
            << "\"music-streaming\": main file \"appdemos/music-streaming-app/qml/Gone.qml\" "
               "is missing";
    QTest::newRow("unknown category")
            << false << "\"categories\": [\"controls\"]"
            << "\"categories\": [\"gone\"]"
            << "\"appbutton\": \"categories\" names \"gone\", which does not exist";
    QTest::newRow("unknown component in example")
            << false << "\"usedComponents\": [\"appbutton\"]"
            << "\"usedComponents\": [\"gone\"]"
            << "\"appbutton-basic\": \"usedComponents\" names \"gone\", which does not exist";
    // A demo may name ids that are no component: the client ignores them.
    QTest::newRow("no component in demo") << true << "\"usedComponents\": [\"appbutton\"]"
                                          << "\"usedComponents\": [\"appbutton\", \"timer\"]"
                                          << "";
    QTest::newRow("demo components not texts")
            << true << "\"usedComponents\": [\"appbutton\"]"
            << "\"usedComponents\": [1]"
            << "\"music-streaming\": \"usedComponents\" is not a list of texts";
    QTest::newRow("demo without components") << true << ", \"usedComponents\": [\"appbutton\"]"
                                             << ""
                                             << "\"music-streaming\": \"usedComponents\" is not "
                                                "a list of texts";
    QTest::newRow("demo live path") << true << "\"livePath\": \"\""
                                    << "\"livePath\": \"x\""
                                    << "\"music-streaming\": \"livePath\" is \"x\", not \"\"";
    QTest::newRow("demo without live path") << true << "\"livePath\": \"\", "
                                            << ""
                                            << "\"music-streaming\": \"livePath\" is missing";
    QTest::newRow("demo cide path by id") << true << "root/music-streaming/edit/"
                                          << "root/music-streaming-app/edit/"
                                          << "\"music-streaming\": \"cidePath\" is "
                                             "\"-/ide/project/root/music-streaming-app/edit/\", "
                                             "not \"-/ide/project/root/music-streaming/edit/\"";
    QTest::newRow("demo desktop folder by folder")
            << true << "\"folder\": \"examples/appdemos/music-streaming-app\""
            << "\"folder\": \"examples/appdemos/music-streaming\""
            << "\"music-streaming\": \"desktopPath.folder\" is";
    QTest::newRow("demo desktop project file")
            << true << "music-streaming-app/music-streaming-app.pro"
            << "music-streaming-app/music-streaming.pro"
            << "\"music-streaming\": \"desktopPath.pro\" is";
    QTest::newRow("demo complexity") << true << "\"Medium\""
                                     << "\"medium\""
                                     << "\"music-streaming\": \"complexity\" is not Simple";
    QTest::newRow("demo order") << true << "\"order\": 30"
                                << "\"order\": \"30\""
                                << "\"music-streaming\": \"order\" is not a number";
    QTest::newRow("no usedComponents") << false << ", \"usedComponents\": [\"appbutton\"]"
                                       << ""
                                       << "\"appbutton-basic\": \"usedComponents\" is not a list";
    QTest::newRow("unknown platform") << true << "[\"linux\", \"wasm\"]"
                                      << "[\"linux\", \"amiga\"]"
                                      << "\"music-streaming\": unknown platform \"amiga\"";
    QTest::newRow("source path")
            << false << "\"sourcePath\": \"appexamples/components/"
            << "\"sourcePath\": \"elsewhere/components/"
            << "\"appbutton-basic\": \"sourcePath\" is not the main file's path";
    QTest::newRow("demo outside appdemos")
            << true << "\"sourcePath\": \"appdemos/music-streaming-app\""
            << "\"sourcePath\": \"music-streaming-app\""
            << "\"music-streaming\": \"sourcePath\" is not under \"appdemos/\"";
}

void tst_CatalogueCheck::brokenCatalogue()
{
    QFETCH(bool, inDemos);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, problem);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir dir(root.path());
    QVERIFY(dir.mkpath("appexamples/components/controls/appbutton"));
    QVERIFY(dir.mkpath("appdemos/music-streaming-app/qml"));
    for (const char *file : {"appexamples/components/controls/appbutton/Example.qml",
                             "appdemos/music-streaming-app/qml/Main.qml"}) {
        QFile main(dir.filePath(file));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write("import QtQuick 2.12\nItem {}\n");
    }
    QString examples = QString::fromUtf8(Examples);
    QString demos = QString::fromUtf8(Demos);
    QString &changed = inDemos ? demos : examples;
    if (!before.isEmpty()) {
        QVERIFY2(changed.contains(before), qPrintable(before));
        changed.replace(before, after);
    }
    for (const auto &[name, text] :
         {std::pair {"appexamples.json", examples}, std::pair {"appdemos.json", demos}}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    const QStringList problems = CatalogueCheck::problems(root.path());
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    QVERIFY2(!problems.filter(problem).isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void tst_CatalogueCheck::duplicateKeys_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("duplicates");

    QTest::newRow("none") << R"({"a": 1, "b": {"a": 2}})" << QStringList();
    QTest::newRow("top level") << R"({"a": 1, "a": 2})" << QStringList {"a"};
    QTest::newRow("nested") << R"({"m": {"x": {}, "y": [], "x": 3}})" << QStringList {"x"};
    QTest::newRow("in arrays of objects") << R"([{"k": 1}, {"k": 2}])" << QStringList();
    QTest::newRow("values are not keys") << R"({"a": "a", "b": ["a", "a"]})" << QStringList();
    QTest::newRow("escaped quote") << R"({"a\"b": 1, "a\"b": 2})" << QStringList {"a\\\"b"};
}

void tst_CatalogueCheck::duplicateKeys()
{
    QFETCH(QString, json);
    QFETCH(QStringList, duplicates);
    QCOMPARE(CatalogueCheck::duplicateKeys(json), duplicates);
}

namespace {
// The demos the bundle carries, as the start screen lists them (by order, then file position).
const QStringList BundledDemos {"qtws",
                                "component-showcase",
                                "music-streaming",
                                "time-tracking",
                                "workout-app",
                                "social-network",
                                "bike-sharing",
                                "messenger",
                                "bluetooth-heartrate",
                                "map-features",
                                "map-browser-communication",
                                "weather-dashboard",
                                "news-app",
                                "todo-list",
                                "coffee-machine",
                                "property-cross",
                                "youtube-player",
                                "shopping-list",
                                "input-validation",
                                "translation",
                                "cpp-qml-integration",
                                "cpp-backend-charts-qml",
                                "qtquick-zento-integration",
                                "basicapp"};
} // namespace

// The demo list as the start screen shows it, one row per demo in its order.
void tst_CatalogueCheck::addDemoTable()
{
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QStringList>("runnable");
    QTest::addColumn<QString>("complexity");
    QTest::addColumn<QStringList>("usedComponents");

    const QStringList allSix {"windows", "osx", "linux", "ios", "android", "wasm"};
    const auto row = [](int order, const char *id, const char *title, const char *folder,
                        const char *main, const QStringList &runnable, const char *complexity,
                        const char *components) {
        QTest::newRow(id) << order << QString::fromUtf8(id) << QString::fromUtf8(title)
                          << QString::fromUtf8(*folder ? folder : id) << QString::fromUtf8(main)
                          << runnable << QString::fromUtf8(complexity)
                          << QString::fromUtf8(components).split(QStringLiteral(", "));
    };
    row(10, "qtws", "Qt World Summit Conference App", "", "qml/QtWSMain.qml", allSix, "Complex",
        "amplitude, appbutton, appimage, appswitch, apptabbar, apptext, applistview, facebook, "
        "zentomultiplayer, zentogamenetwork, listpage, socialview, notification, "
        "notificationmanager, simplerow, simplesection, webstorage");
    row(20, "component-showcase", "Component Showcase App", "", "qml/ShowcaseMain.qml", allSix,
        "Simple",
        "appactivityindicator, appbutton, appcard, appcheckbox, appflickable, appimage, appmap, "
        "appmodal, apprangeslider, camera, datepicker, simplerow, appslider, appswitch, apptext, "
        "apptextfield, datepicker, mapquickitem, mediaplayer, floatingactionbutton, icon, "
        "iconbutton, simplesection, textfieldrow, scrollindicator, videooutput, video");
    row(30, "music-streaming", "Music Streaming App", "music-streaming-app", "qml/Main.qml", allSix,
        "Medium",
        "audio, appbutton, appimage, applistview, apptext, appflickable, appswitch, flickablepage, "
        "jsonlistmodel, listpage, iconbuttonbaritem, simplerow, storage");
    row(40, "time-tracking", "Time Tracking App", "", "qml/TimeTrackingMain.qml", allSix, "Medium",
        "appbutton, appimage, apptext, datepicker, apptextfield, sortfilterproxymodel, storage, "
        "navigation, floatingactionbutton, iconbutton, simplerow");
    row(50, "workout-app", "Workout & GPS-Tracker App", "", "qml/Main.qml", allSix, "Medium",
        "appbutton, appimage, applistview, appflickable, appmap, appmodal, appaper, appslider, "
        "apptext, apptextfield, nativeutils, chartview, iconbuttonbaritem, pieseries, pieslice, "
        "plugin, pluginparameter, storage");
    row(60, "social-network", "Social Network App", "", "qml/TwitterMain.qml", allSix, "Medium",
        "apptext, jsonlistmodel, navigationstack, listpage, icon, navigation");
    row(70, "bike-sharing", "Bike Sharing App", "", "qml/BikeSharingMain.qml", allSix, "Simple",
        "apptext, appmap, iconbutton, xmllistmodel");
    row(90, "messenger", "Messenger App", "", "qml/MessengerMain.qml", allSix, "Simple",
        "appbutton, apptextfield, jsonlistmodel, listpage, navigation");
    row(90, "bluetooth-heartrate", "Bluetooth LE Heartrate", "", "qml/Main.qml",
        QStringList {"ios", "android"}, "Simple",
        "appmodal, applistitem, bluetoothlecharacteristic, bluetoothledevice, bluetoothleservice, "
        "bluetoothlemanager");
    row(100, "map-features", "Map Features Showcase App", "", "qml/MapFeaturesMain.qml", allSix,
        "Medium",
        "appactivityindicator, appmap, apppaper, appmodal, apptext, apptextfield, icon, listpage, "
        "navigation, searchbar, mapquickitem, plugin, pluginparameter");
    row(105, "map-browser-communication", "Map Browser Communication", "", "qml/Main.qml",
        QStringList {"windows", "osx", "linux", "ios", "android"}, "Medium",
        "appmap, apptext, navigation, plugin, pluginparameter, webobject");
    row(110, "weather-dashboard", "Weather Dashboard App", "", "qml/WeatherDashboardMain.qml",
        allSix, "Simple", "apptext, icon, coloranimation, propertyanimation, timer");
    row(115, "news-app", "News App", "", "qml/Main.qml", allSix, "Simple",
        "flickablepage, column, image, apptext, page, applistview, jsonlistmodel, rectangle, "
        "mousearea, row, state, listmodel, navigation, sortfilterproxymodel, appslider");
    row(120, "todo-list", "ToDo List App", "", "qml/TodoListMain.qml", allSix, "Medium",
        "apptext, appactivityindicator, appcheckbox, applistview, apppaper, apptextfield, "
        "appbutton, listpage, navigation, simplerow, icon, iconbuttonbaritem, "
        "pulltorefreshhandler, storage");
    row(130, "coffee-machine", "Coffee Machine Embedded UI App", "", "qml/CoffeeMachineMain.qml",
        allSix, "Simple",
        "appslider, apptext, navigationstack, navigation, iconbutton, ripplemousearea");
    row(130, "property-cross", "Real Estate App", "", "qml/PropertyCrossMain.qml", allSix, "Medium",
        "apptext, apptextfield, appimage, appbutton, applistview, simplerow, iconbuttonbaritem, "
        "flickablepage");
    row(150, "youtube-player", "YouTube Video Player App", "", "qml/YouTubePlayerMain.qml",
        QStringList {"osx", "linux", "ios", "android"}, "Medium",
        "appbutton, appimage, applistview, apptext, listpage, icon, navigation, storage, "
        "youtubewebplayer");
    row(170, "shopping-list", "Shopping List App", "", "qml/ShoppingListMain.qml",
        QStringList {"ios", "android"}, "Complex",
        "apptextfield, appcheckbox, appbutton, firebase, firebaseauth, firebasedatabase, "
        "firebaseconfig, simplerow");
    row(180, "input-validation", "Input Form Validation App", "", "qml/InputValidationMain.qml",
        allSix, "Simple",
        "apptext, apptextfield, appcheckbox, appbutton, listpage, navigation, navigationitem, "
        "simplerow, textfieldrow");
    row(190, "translation", "Translation Example App", "", "qml/TranslationExampleMain.qml", allSix,
        "Simple", "apptext, appbutton, navigationstack, translation");
    row(190, "cpp-qml-integration", "C++ QML Integration Demo App", "", "qml/Main.qml",
        QStringList {}, "Complex", "appbutton, apptext, navigation");
    row(200, "cpp-backend-charts-qml", "C++ Backend Charts Demo App", "", "qml/Main.qml",
        QStringList {}, "Complex",
        "appbutton, apptext, camera, mediaplayer, navigation, barseries, chartview, barset, "
        "valuesaxis, barcategoryaxis");
    row(210, "qtquick-zento-integration", "Qt Quick Demo App with Zento Integration", "",
        "qml/main.qml", QStringList {}, "Simple",
        "storage, downloadableresource, amplitude, gamewindowitem");
    row(220, "basicapp", "MVC Architecture Demo App", "", "qml/Main.qml", allSix, "Simple",
        "apptext, apptextfield, storage, appbutton, listpage, navigation, navigationitem");
}

void tst_CatalogueCheck::demoEntries_data()
{
    addDemoTable();
}

// Each demo of the bundle as the table gives it, with the members that follow from its id
// and folder.
void tst_CatalogueCheck::demoEntries()
{
    QFETCH(int, order);
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QString, folder);
    QFETCH(QString, main);
    QFETCH(QStringList, runnable);
    QFETCH(QString, complexity);
    QFETCH(QStringList, usedComponents);

    const CatalogueBundles bundles;
    const QJsonObject demos
            = readJson(QStringLiteral(":/appdemos.json")).value(QLatin1String("demos")).toObject();
    if (!BundledDemos.contains(id)) {
        QVERIFY(!demos.contains(id));
        return;
    }
    QVERIFY2(demos.contains(id), qPrintable(id));
    const QJsonObject demo = demos.value(id).toObject();
    QCOMPARE(demo.value("id").toString(), id);
    QCOMPARE(demo.value("order").toDouble(), double(order));
    QCOMPARE(demo.value("title").toString(), title);
    QCOMPARE(demo.value("sourcePath").toString(), "appdemos/" + folder);
    QCOMPARE(demo.value("main").toString(), main);
    QCOMPARE(demo.value("runnable").toVariant().toStringList(), runnable);
    QCOMPARE(demo.value("complexity").toString(), complexity);
    QCOMPARE(demo.value("usedComponents").toVariant().toStringList(), usedComponents);
    QVERIFY(demo.contains("livePath"));
    QCOMPARE(demo.value("livePath").toString(), QString());
    QCOMPARE(demo.value("cidePath").toString(), "-/ide/project/root/" + id + "/edit/");
    const QJsonObject desktop = demo.value("desktopPath").toObject();
    QCOMPARE(desktop.value("folder").toString(), "examples/appdemos/" + folder);
    QCOMPARE(desktop.value("pro").toString(),
             "examples/appdemos/" + folder + "/" + folder + ".pro");
    QVERIFY(QFile::exists(":/appdemos/" + folder + "/" + main));
    QVERIFY(QFile::exists(":/appdemos/" + folder + "/qml/config.json"));
    const QString description = demo.value("description").toString();
    QVERIFY(description.startsWith("<html>") && description.endsWith("</html>"));
    QVERIFY(!demo.value("shortDescription").toString().isEmpty());
    QVERIFY(demo.value("linesOfCode").toDouble() > 0);
}

// The start screen lists the demos by ascending order, equal orders in the file's order: that
// is the table's order, and the file holds no demo outside the table. (Each group of demos may
// come as a block of its own in the file; only demos of equal order keep the file's order.)
void tst_CatalogueCheck::demoListOrder()
{
    const CatalogueBundles bundles;
    QFile file(QStringLiteral(":/appdemos.json"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QJsonObject demos
            = QJsonDocument::fromJson(text.toUtf8()).object().value("demos").toObject();

    for (const QString &id : BundledDemos)
        QVERIFY2(demos.contains(id), qPrintable(id));
    QCOMPARE(demos.size(), BundledDemos.size());

    // Each demo's order and where its record begins in the text, sorted as the start screen
    // sorts them.
    struct Listed
    {
        double order;
        int position;
        QString id;
    };
    QVector<Listed> listed;
    for (auto it = demos.begin(); it != demos.end(); ++it) {
        const int position = text.indexOf("\"" + it.key() + "\": {");
        QVERIFY2(position > 0, qPrintable(it.key()));
        listed.append({it.value().toObject().value("order").toDouble(), position, it.key()});
    }
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        return a.order != b.order ? a.order < b.order : a.position < b.position;
    });
    QStringList shown;
    for (const Listed &demo : qAsConst(listed))
        shown.append(demo.id);
    QCOMPARE(shown, BundledDemos);
}

namespace {

// The categories whose examples the bundle holds, and what their records must say.
const char *const BuiltCategories[] = {"controls",
                                       "styling-theming",
                                       "pages-layout",
                                       "animations",
                                       "threads-timers",
                                       "analytics-telemetry",
                                       "firebase-cloud-backend",
                                       "push-notifications",
                                       "ar",
                                       "sensors",
                                       "monetization",
                                       "multimedia-camera",
                                       "location-maps",
                                       "networking-connectivity-rest",
                                       "store-access-data-files",
                                       "charts",
                                       "lists-model-view",
                                       "native-code-components",
                                       "gesture-touch-click",
                                       "navigation",
                                       "dialogs-native-widgets",
                                       "social-gamification"};

const QStringList All {"windows", "osx", "linux", "ios", "android", "wasm"};
const QStringList Mobile {"ios", "android"};
const QStringList AllButWasm {"windows", "osx", "linux", "ios", "android"};
const QStringList WithWebView {"osx", "linux", "ios", "android"};
const QStringList OsxAndMobile {"osx", "ios", "android"};

struct ExpectedExample
{
    const char *id;
    const char *title;
    const char *folder;
    const char *mainFile;
    QStringList runnable;
    QStringList usedComponents;
};

// Every example of the built categories, in file order.
const QVector<ExpectedExample> &expectedExamples()
{
    static const QVector<ExpectedExample> rows {
            {"anchoranimation-basic",
             "AnchorAnimation Example",
             "animations/anchoranimation",
             "Example.qml",
             All,
             {"anchoranimation"}},
            {"animator-basic",
             "Animator Example",
             "animations/animator",
             "Example.qml",
             All,
             {"animator"}},
            {"behavior-basic",
             "Behavior Example",
             "animations/behavior",
             "Example.qml",
             All,
             {"behavior"}},
            {"coloranimation-basic",
             "ColorAnimation Example",
             "animations/coloranimation",
             "Example.qml",
             All,
             {"coloranimation"}},
            {"numberanimation-basic",
             "NumberAnimation Example",
             "animations/numberanimation",
             "Example.qml",
             All,
             {"numberanimation"}},
            {"parallelanimation-basic",
             "ParallelAnimation Example",
             "animations/parallelanimation",
             "Example.qml",
             All,
             {"parallelanimation"}},
            {"propertyanimation-basic",
             "PropertyAnimation Example",
             "animations/propertyanimation",
             "Example.qml",
             All,
             {"propertyanimation"}},
            {"sequentialanimation-basic",
             "SequentialAnimation Example",
             "animations/sequentialanimation",
             "Example.qml",
             All,
             {"sequentialanimation"}},
            {"animations-complex",
             "Complex Animations Example",
             "animations/complex",
             "Example.qml",
             All,
             {"sequentialanimation", "parallelanimation", "numberanimation"}},
            {"appbutton-basic",
             "AppButton Example",
             "controls/appbutton",
             "Example.qml",
             All,
             {"appbutton"}},
            {"appbutton-icons",
             "AppButton with Icons Example",
             "controls/appbutton",
             "IconsExample.qml",
             All,
             {"appbutton"}},
            {"appcard-basic",
             "AppCard Example",
             "controls/appcard",
             "Example.qml",
             All,
             {"appcard"}},
            {"appcard-swipeable-basic",
             "Swipeable AppCard Example",
             "controls/appcard",
             "SwipeableExample.qml",
             All,
             {"appcard"}},
            {"appcardswipearea-basic",
             "AppCardSwipeArea Example",
             "controls/appcardswipearea",
             "Example.qml",
             All,
             {"appcardswipearea"}},
            {"applistitem-basic",
             "AppListItem Example",
             "lists-model-view/applistitem",
             "Example.qml",
             All,
             {"applistitem"}},
            {"applistitem-advanced",
             "Advanced AppListItem Example",
             "lists-model-view/applistitem",
             "AdvancedExample.qml",
             All,
             {"applistitem"}},
            {"appcheckbox-basic",
             "AppCheckBox Example",
             "controls/appcheckbox",
             "Example.qml",
             All,
             {"appcheckbox"}},
            {"appimage-basic",
             "AppImage Example",
             "controls/appimage",
             "Example.qml",
             All,
             {"appimage"}},
            {"apppaper-basic",
             "AppPaper Example",
             "controls/apppaper",
             "Example.qml",
             All,
             {"apppaper"}},
            {"apprangeslider-basic",
             "AppRangeSlider Example",
             "controls/apprangeslider",
             "Example.qml",
             All,
             {"apprangeslider"}},
            {"appradio-basic",
             "AppRadio Example",
             "controls/appradio",
             "Example.qml",
             All,
             {"appradio"}},
            {"appslider-basic",
             "AppSlider Example",
             "controls/appslider",
             "Example.qml",
             All,
             {"appslider"}},
            {"apple-signin-basic",
             "Sign in with Apple Example",
             "social-gamification/applesignin",
             "Example.qml",
             {"osx", "ios", "android"},
             {"applesignin", "applesigninbutton"}},
            {"appswitch-basic",
             "AppSwitch Example",
             "controls/appswitch",
             "Example.qml",
             All,
             {"appswitch"}},
            {"appswitchupdatechecked-basic",
             "AppSwitch updateChecked Example",
             "controls/appswitchupdatechecked",
             "Example.qml",
             All,
             {"appswitch"}},
            {"apptabbar-basic",
             "AppTabBar Example",
             "controls/apptabbar",
             "Example.qml",
             All,
             {"apptabbar"}},
            {"apptext-basic",
             "AppText Example",
             "controls/apptext",
             "Example.qml",
             All,
             {"apptext"}},
            {"apptextedit-basic",
             "AppTextEdit Example",
             "controls/apptextedit",
             "Example.qml",
             All,
             {"apptextedit"}},
            {"apptexteditvisiblecursor-basic",
             "AppTextEdit Visible Cursor Example",
             "controls/apptexteditvisiblecursor",
             "Example.qml",
             All,
             {"apptextedit"}},
            {"apptextfield-basic",
             "AppTextField Example",
             "controls/apptextfield",
             "Example.qml",
             All,
             {"apptextfield"}},
            {"apptextfieldvalidator-basic",
             "AppTextField Validator Example",
             "controls/apptextfieldvalidator",
             "Example.qml",
             All,
             {"apptextfield"}},
            {"apptextfieldinputmode-basic",
             "AppTextField Input Modes Example",
             "controls/apptextfieldinputmode",
             "Example.qml",
             All,
             {"apptextfield"}},
            {"apptextfieldkeyboard-basic",
             "AppTextField Keyboard Example",
             "controls/apptextfieldkeyboard",
             "Example.qml",
             All,
             {"apptextfield"}},
            {"floatingactionbutton-basic",
             "FloatingActionButton Example",
             "controls/floatingactionbutton",
             "Example.qml",
             All,
             {"floatingactionbutton"}},
            {"icon-basic", "Icon Example", "controls/icon", "Example.qml", All, {"icon"}},
            {"iconbutton-basic",
             "IconButton Example",
             "controls/iconbutton",
             "Example.qml",
             All,
             {"iconbutton"}},
            {"imagepicker-basic",
             "ImagePicker Example",
             "controls/imagepicker",
             "Example.qml",
             {"ios", "android"},
             {"imagepicker"}},
            {"pagecontrol-basic",
             "PageControl Example",
             "controls/pagecontrol",
             "Example.qml",
             All,
             {"pagecontrol"}},
            {"pictureviewer-basic",
             "PictureViewer Example",
             "controls/pictureviewer",
             "Example.qml",
             All,
             {"pictureviewer"}},
            {"roundedimage-basic",
             "RoundedImage Example",
             "controls/roundedimage",
             "Example.qml",
             All,
             {"roundedimage"}},
            {"appactivityindicator-basic",
             "AppActivityIndicator Example",
             "controls/appactivityindicator",
             "Example.qml",
             All,
             {"appactivityindicator"}},
            {"searchbar-basic",
             "SearchBar Example",
             "controls/searchbar",
             "Example.qml",
             All,
             {"searchbar"}},
            {"searchbar-pull-to-refresh-basic",
             "SearchBar with Pull to Refresh Example",
             "controls/searchbar",
             "PullToRefreshExample.qml",
             All,
             {"searchbar"}},
            {"combobox-basic",
             "ComboBox Example",
             "controls/combobox",
             "Example.qml",
             All,
             {"combobox"}},
            {"dial-basic", "Dial Example", "controls/dial", "Example.qml", All, {"dial"}},
            {"flipable-basic",
             "Flipable Example",
             "controls/flipable",
             "Example.qml",
             All,
             {"flipable"}},
            {"radiobutton-basic",
             "RadioButton Example",
             "controls/radiobutton",
             "Example.qml",
             All,
             {"radiobutton"}},
            {"spinbox-basic",
             "SpinBox Example",
             "controls/spinbox",
             "Example.qml",
             All,
             {"spinbox"}},
            {"tumbler-basic",
             "Tumbler Example",
             "controls/tumbler",
             "Example.qml",
             All,
             {"tumbler"}},
            {"webview-basic",
             "WebView Example",
             "controls/webview",
             "Example.qml",
             {"osx", "linux", "ios", "android"},
             {"webview"}},
            {"webview-navigationdrawer-basic",
             "WebView with Navigation Drawer Example",
             "controls/webview",
             "NavigationDrawerExample.qml",
             {"osx", "linux", "ios", "android"},
             {"webview"}},
            {"workerscript-basic",
             "WorkerScript Example",
             "threads-timers/workerscript",
             "Example.qml",
             All,
             {"workerscript"}},
            {"workerscript-advanced",
             "WorkerScript Advanced Example",
             "threads-timers/workerscript",
             "AdvancedExample.qml",
             All,
             {"workerscript"}},
            {"timer-basic", "Timer Example", "threads-timers/timer", "Example.qml", All, {"timer"}},
            {"column-basic",
             "Column Example",
             "pages-layout/column",
             "Example.qml",
             All,
             {"column"}},
            {"flickablepage-basic",
             "FlickablePage Example",
             "pages-layout/flickablepage",
             "Example.qml",
             All,
             {"flickablepage"}},
            {"flow-basic", "Flow Example", "pages-layout/flow", "Example.qml", All, {"flow"}},
            {"grid-basic", "Grid Example", "pages-layout/grid", "Example.qml", All, {"grid"}},
            {"listpage-basic",
             "ListPage Example",
             "pages-layout/listpage",
             "Example.qml",
             All,
             {"listpage"}},
            {"dynamiclistpage-basic",
             "Dynamic ListPage Example",
             "pages-layout/dynamiclistpage",
             "Example.qml",
             All,
             {"listpage"}},
            {"listpageparsejson-basic",
             "ListPage with JSON Example",
             "pages-layout/listpageparsejson",
             "Example.qml",
             All,
             {"listpage"}},
            {"page-basic", "Page Example", "pages-layout/page", "Example.qml", All, {"page"}},
            {"pagenavbarhide-basic",
             "Page Hidden Navigation Bar Example",
             "pages-layout/pagenavbarhide",
             "Example.qml",
             All,
             {"page"}},
            {"pagenavbartitleitem-basic",
             "Page Title Item Example",
             "pages-layout/pagenavbartitleitem",
             "Example.qml",
             All,
             {"page"}},
            {"customtitle-basic",
             "Page Custom Title Example",
             "pages-layout/customtitle",
             "Example.qml",
             All,
             {"page"}},
            {"pagelayouts-basic",
             "Page Layouts Example",
             "pages-layout/pagelayouts",
             "Example.qml",
             All,
             {"page"}},
            {"repeater-basic",
             "Repeater Example",
             "pages-layout/repeater",
             "Example.qml",
             All,
             {"repeater"}},
            {"row-basic", "Row Example", "pages-layout/row", "Example.qml", All, {"row"}},
            {"layoutusingpositioners-basic",
             "Layout with Positioners Example",
             "pages-layout/layoutusingpositioners",
             "Example.qml",
             All,
             {"column", "row", "grid", "flow"}},
            {"theme-basic",
             "Theme Example",
             "styling-theming/theme",
             "Example.qml",
             All,
             {"theme"}},
            {"stylingblur-basic",
             "Blur Styling Example",
             "styling-theming/stylingblur",
             "Example.qml",
             All,
             {"theme"}},
            {"customiconfont-basic",
             "Custom Icon Font Example",
             "styling-theming/customiconfont",
             "Example.qml",
             All,
             {"theme"}},
            {"amplitude-basic",
             "Amplitude Example",
             "analytics-telemetry/amplitude",
             "Example.qml",
             All,
             {"amplitude"}},
            {"flurry-basic",
             "Flurry Example",
             "analytics-telemetry/flurry",
             "Example.qml",
             Mobile,
             {"flurry"}},
            {"googleanalytics-basic",
             "GoogleAnalytics Example",
             "analytics-telemetry/googleanalytics",
             "Example.qml",
             All,
             {"googleanalytics"}},
            {"wikitudearview-basic",
             "WikitudeArView Example",
             "ar/wikitudearview",
             "Example.qml",
             Mobile,
             {"wikitudearview"}},
            {"firebaseauth-basic",
             "FirebaseAuth Example",
             "firebase-cloud-backend/firebaseauth",
             "Example.qml",
             Mobile,
             {"firebaseauth"}},
            {"localnotifications-basic",
             "Local Notifications Example",
             "push-notifications/localnotifications",
             "Example.qml",
             Mobile,
             {"localnotifications"}},
            {"onesignal-basic",
             "OneSignal Example",
             "push-notifications/onesignal",
             "Example.qml",
             {},
             {"onesignal"}},
            {"accelerometer-basic",
             "Accelerometer Example",
             "sensors/accelerometer",
             "Example.qml",
             AllButWasm,
             {"accelerometer"}},
            {"simpleaccelerometer-basic",
             "Simple Accelerometer Example",
             "sensors/simpleaccelerometer",
             "Example.qml",
             AllButWasm,
             {"accelerometer"}},
            {"compass-basic",
             "Compass Example",
             "sensors/compass",
             "Example.qml",
             AllButWasm,
             {"compass"}},
            {"positionsource-basic",
             "PositionSource Example",
             "sensors/positionsource",
             "Example.qml",
             AllButWasm,
             {"positionsource"}},
            {"admobbanner-basic",
             "AdMobBanner Example",
             "monetization/admobbanner",
             "Example.qml",
             Mobile,
             {"admobbanner"}},
            {"admobbannernative-basic",
             "AdMobBannerNative Example",
             "monetization/admobbannernative",
             "Example.qml",
             Mobile,
             {"admobbannernative"}},
            {"admobinterstitial-basic",
             "AdMobInterstitial Example",
             "monetization/admobinterstitial",
             "Example.qml",
             Mobile,
             {"admobinterstitial"}},
            {"admobrewardedvideo-basic",
             "AdMobRewardedVideo Example",
             "monetization/admobrewardedvideo",
             "Example.qml",
             Mobile,
             {"admobrewardedvideo"}},
            {"chartboost-basic",
             "Chartboost Example",
             "monetization/chartboost",
             "Example.qml",
             Mobile,
             {"chartboost"}},
            {"store-basic", "Store Example", "monetization/store", "Example.qml", {}, {"store"}},
            {"alphavideo-basic",
             "AlphaVideo Example",
             "multimedia-camera/alphavideo",
             "Example.qml",
             All,
             {"alphavideo"}},
            {"audio-basic",
             "Audio Example",
             "multimedia-camera/audio",
             "Example.qml",
             All,
             {"audio"}},
            {"camera-basic",
             "Camera Example",
             "multimedia-camera/camera",
             "Example.qml",
             AllButWasm,
             {"camera"}},
            {"mediaplayer-basic",
             "MediaPlayer Example",
             "multimedia-camera/mediaplayer",
             "Example.qml",
             All,
             {"mediaplayer"}},
            {"soundeffect-basic",
             "SoundEffect Example",
             "multimedia-camera/soundeffect",
             "Example.qml",
             All,
             {"soundeffect"}},
            {"video-basic",
             "Video Example",
             "multimedia-camera/video",
             "Example.qml",
             All,
             {"video"}},
            {"videooutput-basic",
             "VideoOutput Example",
             "multimedia-camera/videooutput",
             "Example.qml",
             All,
             {"videooutput"}},
            {"youtubewebplayer-basic",
             "YouTubeWebPlayer Example",
             "multimedia-camera/youtubewebplayer",
             "Example.qml",
             WithWebView,
             {"youtubewebplayer"}},
            {"appmap-basic",
             "AppMap Example",
             "location-maps/appmap",
             "Example.qml",
             AllButWasm,
             {"appmap"}},
            {"mapquickitem-basic",
             "MapQuickItem Example",
             "location-maps/mapquickitem",
             "Example.qml",
             AllButWasm,
             {"mapquickitem"}},
            {"maproute-basic",
             "MapRoute Example",
             "location-maps/maproute",
             "Example.qml",
             AllButWasm,
             {"maproute"}},
            {"geocodemodel-basic",
             "GeocodeModel Example",
             "location-maps/geocodemodel",
             "Example.qml",
             AllButWasm,
             {"geocodemodel"}},
            {"placesearchmodel-basic",
             "PlaceSearchModel Example",
             "location-maps/placesearchmodel",
             "Example.qml",
             AllButWasm,
             {"placesearchmodel"}},
            {"plugin-basic",
             "Plugin Example",
             "location-maps/plugin",
             "Example.qml",
             AllButWasm,
             {"plugin"}},
            {"downloadableresource-basic",
             "DownloadableResource Example",
             "networking-connectivity-rest/downloadableresource",
             "Example.qml",
             AllButWasm,
             {"downloadableresource"}},
            {"network-service-discovery",
             "Network Service Discovery Example",
             "networking-connectivity-rest/zeroconf",
             "Example.qml",
             OsxAndMobile,
             {"zeroconf"}},
            {"httprequest-basic",
             "HttpRequest Example",
             "networking-connectivity-rest/httprequest",
             "Example.qml",
             All,
             {"httprequest"}},
            {"httprequest-advanced",
             "HttpRequest Advanced Example",
             "networking-connectivity-rest/httprequest",
             "AdvancedExample.qml",
             All,
             {"httprequest"}},
            {"websocket-basic",
             "WebSocket Example",
             "networking-connectivity-rest/websocket",
             "Example.qml",
             All,
             {"websocket"}},
            {"bt-battery-basic",
             "Bluetooth LE Battery Example",
             "networking-connectivity-rest/bt-battery",
             "Example.qml",
             Mobile,
             {"bluetoothlemanager", "bluetoothledevice", "bluetoothleservice",
              "bluetoothlecharacteristic"}},
            {"bt-notify-basic",
             "Bluetooth LE Notification Example",
             "networking-connectivity-rest/bt-notify",
             "Example.qml",
             Mobile,
             {"bluetoothlemanager", "bluetoothledevice", "bluetoothleservice",
              "bluetoothlecharacteristic"}},
            {"bt-readwrite-basic",
             "Bluetooth LE Read & Write Example",
             "networking-connectivity-rest/bt-readwrite",
             "Example.qml",
             Mobile,
             {"bluetoothlemanager", "bluetoothledevice", "bluetoothleservice",
              "bluetoothlecharacteristic"}},
            {"appsettings-basic",
             "App Settings Example",
             "store-access-data-files/appsettings",
             "Example.qml",
             All,
             {"appsettings"}},
            {"downloadableresource-basic-1",
             "Downloadable Package Example",
             "store-access-data-files/downloadableresource",
             "Example.qml",
             AllButWasm,
             {"downloadableresource"}},
            {"fileutils-basic",
             "FileUtils Example",
             "store-access-data-files/fileutils",
             "Example.qml",
             All,
             {"fileutils"}},
            {"labsettings-basic",
             "Settings Example",
             "store-access-data-files/labssettings",
             "Example.qml",
             All,
             {"labssettings"}},
            {"sqlite-basic",
             "SQLite Example",
             "store-access-data-files/sqlite",
             "Example.qml",
             All,
             {"sqlite"}},
            {"storage-basic",
             "Storage Example",
             "store-access-data-files/storage",
             "Example.qml",
             All,
             {"storage"}},
            {"areaseries-basic",
             "AreaSeries Example",
             "charts/areaseries",
             "Example.qml",
             All,
             {"areaseries"}},
            {"barseries-basic",
             "BarSeries Example",
             "charts/barseries",
             "Example.qml",
             All,
             {"barseries"}},
            {"lineseries-basic",
             "LineSeries Example",
             "charts/lineseries",
             "Example.qml",
             All,
             {"lineseries"}},
            {"pieseries-basic",
             "PieSeries Example",
             "charts/pieseries",
             "Example.qml",
             All,
             {"pieseries"}},
            {"percentbarseries-basic",
             "PercentBarSeries Example",
             "charts/percentbarseries",
             "Example.qml",
             All,
             {"percentbarseries"}},
            {"stackedbarseries-basic",
             "StackedBarSeries Example",
             "charts/stackedbarseries",
             "Example.qml",
             All,
             {"stackedbarseries"}},
            {"horizontalbarseries-basic",
             "HorizontalBarSeries Example",
             "charts/horizontalbarseries",
             "Example.qml",
             All,
             {"horizontalbarseries"}},
            {"horizontalpercentbarseries-basic",
             "HorizontalPercentBarSeries Example",
             "charts/horizontalpercentbarseries",
             "Example.qml",
             All,
             {"horizontalpercentbarseries"}},
            {"horizontalstackedbarseries-basic",
             "HorizontalStackedBarSeries Example",
             "charts/horizontalstackedbarseries",
             "Example.qml",
             All,
             {"horizontalstackedbarseries"}},
            {"scatterseries-basic",
             "ScatterSeries Example",
             "charts/scatterseries",
             "Example.qml",
             All,
             {"scatterseries"}},
            {"splineseries-basic",
             "SplineSeries Example",
             "charts/splineseries",
             "Example.qml",
             All,
             {"splineseries"}},
            {"boxplotseries-basic",
             "BoxPlotSeries Example",
             "charts/boxplotseries",
             "Example.qml",
             All,
             {"boxplotseries"}},
            {"polarchartview-basic",
             "PolarChartView Example",
             "charts/polarchartview",
             "Example.qml",
             All,
             {"polarchartview"}},
            {"candlestickseries-basic",
             "CandlestickSeries Example",
             "charts/candlestickseries",
             "Example.qml",
             All,
             {"candlestickseries"}},
            {"applistview-basic",
             "AppListView Example",
             "lists-model-view/applistview",
             "Example.qml",
             All,
             {"applistview"}},
            {"applistviewswipeable-basic",
             "Swipeable AppListView Example",
             "lists-model-view/applistviewswipeable",
             "Example.qml",
             All,
             {"applistview", "swipeoptionscontainer"}},
            {"addremoveitems-basic",
             "Add and Remove Items Example",
             "lists-model-view/addremoveitems",
             "Example.qml",
             All,
             {"applistview", "listmodel"}},
            {"addremoveitemsjsonlistmodel-basic",
             "Add and Remove Items with JsonListModel Example",
             "lists-model-view/addremoveitemsjsonlistmodel",
             "Example.qml",
             All,
             {"jsonlistmodel"}},
            {"customlistitems-basic",
             "Custom List Items Example",
             "lists-model-view/customlistitems",
             "Example.qml",
             All,
             {"applistview"}},
            {"foldablesubsections-basic",
             "Foldable Sections Example",
             "lists-model-view/foldablesubsections",
             "Example.qml",
             All,
             {"simplesection"}},
            {"draggablelistmodelitemsexample-advanced",
             "Draggable List Items Example",
             "lists-model-view/draggablelistmodelitems",
             "AdvancedExample.qml",
             All,
             {"listmodel"}},
            {"gridview-basic",
             "GridView Example",
             "lists-model-view/gridview",
             "Example.qml",
             All,
             {"gridview"}},
            {"jsonlistmodel-basic",
             "JsonListModel Example",
             "lists-model-view/jsonlistmodel",
             "Example.qml",
             All,
             {"jsonlistmodel"}},
            {"sorting-jsonlistmodel-basic",
             "Sorting a JsonListModel Example",
             "lists-model-view/jsonlistmodel",
             "SortingExample.qml",
             All,
             {"jsonlistmodel", "sortfilterproxymodel"}},
            {"listmodel-basic",
             "ListModel Example",
             "lists-model-view/listmodel",
             "Example.qml",
             All,
             {"listmodel"}},
            {"objectmodel-basic",
             "ObjectModel Example",
             "lists-model-view/objectmodel",
             "Example.qml",
             All,
             {"objectmodel"}},
            {"pathview-basic",
             "PathView Example",
             "lists-model-view/pathview",
             "Example.qml",
             All,
             {"pathview"}},
            {"pulltorefreshhandler-basic",
             "PullToRefreshHandler Example",
             "lists-model-view/pulltorefreshhandler",
             "Example.qml",
             All,
             {"pulltorefreshhandler"}},
            {"pulltorefreshhandler-appflickable",
             "PullToRefreshHandler on AppFlickable Example",
             "lists-model-view/pulltorefreshhandler",
             "AppFlickableExample.qml",
             All,
             {"pulltorefreshhandler"}},
            {"scrollindicator-basic",
             "ScrollIndicator Example",
             "lists-model-view/scrollindicator",
             "Example.qml",
             All,
             {"scrollindicator"}},
            {"sectionselect-basic",
             "SectionSelect Example",
             "lists-model-view/sectionselect",
             "Example.qml",
             All,
             {"sectionselect"}},
            {"simplerow-basic",
             "SimpleRow Example",
             "lists-model-view/simplerow",
             "Example.qml",
             All,
             {"simplerow"}},
            {"simplesection-basic",
             "SimpleSection Example",
             "lists-model-view/simplesection",
             "Example.qml",
             All,
             {"simplesection"}},
            {"sortfilterproxymodel-basic",
             "SortFilterProxyModel Example",
             "lists-model-view/sortfilterproxymodel",
             "Example.qml",
             All,
             {"sortfilterproxymodel", "expressionfilter", "stringsorter"}},
            {"sortfilterproxymodel-anyofallof",
             "AnyOf and AllOf Filters Example",
             "lists-model-view/sortfilterproxymodel",
             "AnyOfAllOfExample.qml",
             All,
             {"anyof", "allof"}},
            {"swipeoptionscontainer-basic",
             "SwipeOptionsContainer Example",
             "lists-model-view/swipeoptionscontainer",
             "Example.qml",
             All,
             {"swipeoptionscontainer"}},
            {"visibilityrefreshhandler-basic",
             "VisibilityRefreshHandler Example",
             "lists-model-view/visibilityrefreshhandler",
             "Example.qml",
             All,
             {"visibilityrefreshhandler"}},
            {"xmllistmodel-basic",
             "XmlListModel Example",
             "lists-model-view/xmllistmodel",
             "Example.qml",
             All,
             {"xmllistmodel"}},
            {"simplexmllistmodel-basic",
             "Simple XmlListModel Example",
             "lists-model-view/simplexmllistmodel",
             "Example.qml",
             All,
             {"xmllistmodel"}},
            {"native-components-button",
             "Native Button Example",
             "native-components/button",
             "Example.qml",
             Mobile,
             {"nativeview", "nativeviewbinding"}},
            {"native-components-api",
             "Native API Example",
             "native-components/api",
             "Example.qml",
             Mobile,
             {"nativeobjectutils", "nativeclass", "nativeobject"}},
            {"native-components-message",
             "Native Message Example",
             "native-components/message",
             "Example.qml",
             Mobile,
             {"nativeobjectutils", "nativeclass"}},
            {"native-components-mapview",
             "Native Map View Example",
             "native-components/mapview",
             "Example.qml",
             {},
             {"nativeview", "nativeviewbinding"}},
            {"native-components-webview",
             "Native Web View Example",
             "native-components/webview",
             "Example.qml",
             Mobile,
             {"nativeview", "nativeviewbinding"}},
            {"appflickable-basic",
             "AppFlickable Example",
             "gesture-touch-click/appflickable",
             "Example.qml",
             All,
             {"appflickable"}},
            {"drag-basic",
             "Drag Example",
             "gesture-touch-click/drag",
             "Example.qml",
             All,
             {"drag"}},
            {"draghandler-basic",
             "DragHandler Example",
             "gesture-touch-click/draghandler",
             "Example.qml",
             All,
             {"draghandler"}},
            {"droparea-basic",
             "DropArea Example",
             "gesture-touch-click/droparea",
             "Example.qml",
             All,
             {"droparea"}},
            {"flickable-basic",
             "Flickable Example",
             "gesture-touch-click/flickable",
             "Example.qml",
             All,
             {"flickable"}},
            {"hoverhandler-basic",
             "HoverHandler Example",
             "gesture-touch-click/hoverhandler",
             "Example.qml",
             All,
             {"hoverhandler"}},
            {"mousearea-basic",
             "MouseArea Example",
             "gesture-touch-click/mousearea",
             "Example.qml",
             All,
             {"mousearea"}},
            {"multipointtoucharea-basic",
             "MultiPointTouchArea Example",
             "gesture-touch-click/multipointtoucharea",
             "Example.qml",
             All,
             {"multipointtoucharea"}},
            {"pincharea-basic",
             "PinchArea Example",
             "gesture-touch-click/pincharea",
             "Example.qml",
             All,
             {"pincharea"}},
            {"pinchevent-basic",
             "PinchEvent Example",
             "gesture-touch-click/pinchevent",
             "Example.qml",
             All,
             {"pinchevent"}},
            {"pointhandler-basic",
             "PointHandler Example",
             "gesture-touch-click/pointhandler",
             "Example.qml",
             All,
             {"pointhandler"}},
            {"ripplemousearea-basic",
             "RippleMouseArea Example",
             "gesture-touch-click/ripplemousearea",
             "Example.qml",
             QStringList {"android"},
             {"ripplemousearea"}},
            {"taphandler-basic",
             "TapHandler Example",
             "gesture-touch-click/taphandler",
             "Example.qml",
             All,
             {"taphandler"}},
            {"activityindicatorbaritem-basic",
             "ActivityIndicatorBarItem Example",
             "navigation/activityindicatorbaritem",
             "Example.qml",
             All,
             {"activityindicatorbaritem"}},
            {"app-basic", "App Example", "navigation/app", "Example.qml", All, {"app"}},
            {"app-lifecycle",
             "App Life Cycle Example",
             "navigation/app",
             "LifecycleExample.qml",
             All,
             {"app"}},
            {"app-orientation",
             "App Orientation Example",
             "navigation/app",
             "OrientationExample.qml",
             Mobile,
             {"app"}},
            {"appdrawer-basic",
             "AppDrawer Example",
             "navigation/appdrawer",
             "Example.qml",
             All,
             {"appdrawer"}},
            {"drawerheaderfooter-basic",
             "Drawer Header and Footer Example",
             "navigation/drawerheaderfooter",
             "Example.qml",
             All,
             {"navigation", "appdrawer"}},
            {"drawerdisplayoptions-basic",
             "Drawer Display Options Example",
             "navigation/drawerdisplayoptions",
             "Example.qml",
             All,
             {"navigation", "appdrawer"}},
            {"iconbuttonbaritem-basic",
             "IconButtonBarItem Example",
             "navigation/iconbuttonbaritem",
             "Example.qml",
             All,
             {"iconbuttonbaritem"}},
            {"navigation-basic",
             "Navigation Example",
             "navigation/navigation",
             "Example.qml",
             All,
             {"navigation"}},
            {"navigation-bottom-android",
             "Navigation with Bottom Tabs Example",
             "navigation/navigation",
             "BottomAndroidExample.qml",
             All,
             {"navigation"}},
            {"navigationbar-basic",
             "NavigationBar Example",
             "navigation/navigationbar",
             "Example.qml",
             All,
             {"navigationbar"}},
            {"navigationbaritem-basic",
             "NavigationBarItem Example",
             "navigation/navigationbaritem",
             "Example.qml",
             All,
             {"navigationbaritem"}},
            {"navigationbarrow-basic",
             "NavigationBarRow Example",
             "navigation/navigationbarrow",
             "Example.qml",
             All,
             {"navigationbarrow"}},
            {"navigationitem-basic",
             "NavigationItem Example",
             "navigation/navigationitem",
             "Example.qml",
             All,
             {"navigationitem"}},
            {"navigationstack-basic",
             "NavigationStack Example",
             "navigation/navigationstack",
             "Example.qml",
             All,
             {"navigationstack"}},
            {"splitview-basic",
             "Split View Example",
             "navigation/splitview",
             "Example.qml",
             All,
             {"navigationstack"}},
            {"tabcontrol-basic",
             "TabControl Example",
             "navigation/tabcontrol",
             "Example.qml",
             All,
             {"tabcontrol"}},
            {"textbuttonbaritem-basic",
             "TextButtonBarItem Example",
             "navigation/textbuttonbaritem",
             "Example.qml",
             All,
             {"textbuttonbaritem"}},
            {"appmodal-basic",
             "AppModal Example",
             "dialogs-native-widgets/appmodal",
             "Example.qml",
             All,
             {"appmodal"}},
            {"appmodal-customheight-basic",
             "AppModal with Custom Height Example",
             "dialogs-native-widgets/appmodal",
             "CustomHeightExample.qml",
             All,
             {"appmodal"}},
            {"appmodal-modalwithnavigation-basic",
             "AppModal with Navigation Example",
             "dialogs-native-widgets/appmodal",
             "ModalWithNavigationExample.qml",
             All,
             {"appmodal"}},
            {"appoverlay-basic",
             "AppOverlay Example",
             "dialogs-native-widgets/appoverlay",
             "Example.qml",
             All,
             {"appoverlay"}},
            {"appoverlay-dialog",
             "AppOverlay Dialog Example",
             "dialogs-native-widgets/appoverlay",
             "DialogExample.qml",
             All,
             {"appoverlay"}},
            {"dialog-basic",
             "Dialog Example",
             "dialogs-native-widgets/dialog",
             "Example.qml",
             All,
             {"dialog"}},
            {"inputdialog-basic",
             "InputDialog Example",
             "dialogs-native-widgets/inputdialog",
             "Example.qml",
             All,
             {"inputdialog"}},
            {"inputdialog-advanced",
             "Advanced InputDialog Example",
             "dialogs-native-widgets/inputdialog",
             "AdvancedExample.qml",
             All,
             {"inputdialog"}},
            {"nativedialog-basic",
             "NativeDialog Example",
             "dialogs-native-widgets/nativedialog",
             "Example.qml",
             AllButWasm,
             {"nativeutils"}},
            {"nativeutils-complex",
             "NativeUtils Example",
             "dialogs-native-widgets/nativeutils",
             "Example.qml",
             AllButWasm,
             {"nativeutils"}},
            {"nativeutils-appmodal",
             "NativeUtils in AppModal Example",
             "dialogs-native-widgets/nativeutils",
             "AppModalExample.qml",
             AllButWasm,
             {"nativeutils", "appmodal"}},
            {"nativeutils-dialog",
             "NativeUtils Dialog Example",
             "dialogs-native-widgets/nativeutils",
             "DialogExample.qml",
             AllButWasm,
             {"nativeutils", "dialog"}},
            {"nativeutils-inputdialog",
             "NativeUtils Input Dialog Example",
             "dialogs-native-widgets/nativeutils",
             "InputDialogExample.qml",
             AllButWasm,
             {"nativeutils", "displaytextinput"}},
            {"nativeutils-displayalertdialog",
             "NativeUtils displayAlertDialog Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayAlertDialogExample.qml",
             AllButWasm,
             {"displayalertdialog"}},
            {"nativeutils-displayalertsheet",
             "NativeUtils displayAlertSheet Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayAlertSheetExample.qml",
             Mobile,
             {"displayalertsheet"}},
            {"nativeutils-displaycamerapicker",
             "NativeUtils displayCameraPicker Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayCameraPickerExample.qml",
             Mobile,
             {"displaycamerapicker"}},
            {"nativeutils-displaydatepicker",
             "NativeUtils displayDatePicker Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayDatePickerExample.qml",
             AllButWasm,
             {"displaydatepicker"}},
            {"nativeutils-displayimagepicker",
             "NativeUtils displayImagePicker Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayImagePickerExample.qml",
             AllButWasm,
             {"displayimagepicker"}},
            {"nativeutils-displaymessagebox",
             "NativeUtils displayMessageBox Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayMessageBoxExample.qml",
             AllButWasm,
             {"displaymessagebox"}},
            {"nativeutils-displaytextinput",
             "NativeUtils displayTextInput Example",
             "dialogs-native-widgets/nativeutils",
             "DisplayTextInputExample.qml",
             AllButWasm,
             {"displaytextinput"}},
            {"nativeutils-openurl",
             "NativeUtils openUrl Example",
             "dialogs-native-widgets/nativeutils",
             "OpenUrlExample.qml",
             All,
             {"openurl"}},
            {"nativeutils-sendemail",
             "NativeUtils sendEmail Example",
             "dialogs-native-widgets/nativeutils",
             "SendEmailExample.qml",
             All,
             {"sendemail"}},
            {"nativeutils-share",
             "NativeUtils share Example",
             "dialogs-native-widgets/nativeutils",
             "ShareExample.qml",
             Mobile,
             {"share"}},
            {"nativeutils-contacts-basic",
             "NativeUtils Contacts Example",
             "dialogs-native-widgets/nativeutils",
             "ContactsExample.qml",
             Mobile,
             {"contacts"}},
            {"nativeutils-connectiontype",
             "NativeUtils Connection Type Example",
             "dialogs-native-widgets/nativeutils",
             "ConnectionTypeExample.qml",
             Mobile,
             {"nativeutils"}},
            {"nativeutils-nfc",
             "NativeUtils NFC Example",
             "dialogs-native-widgets/nativeutils",
             "NfcExample.qml",
             Mobile,
             {"nativeutils"}},
            {"speechtotext-example",
             "Speech to Text Example",
             "dialogs-native-widgets/speechtotext",
             "Example.qml",
             QStringList {"osx", "ios", "android"},
             {"speechtotext"}},
            {"webstorage-basic",
             "WebStorage Example",
             "store-access-data-files/webstorage",
             "Example.qml",
             All,
             {"webstorage"}},
            {"syncedstore-basic",
             "SyncedStore Example",
             "monetization/syncedstore",
             "Example.qml",
             {},
             {"syncedstore"}},
            {"zentogamenetwork-basic",
             "ZentoGameNetwork Example",
             "social-gamification/zentogamenetwork",
             "Example.qml",
             All,
             {"zentogamenetwork"}},
            {"socialview-basic",
             "SocialView Example",
             "social-gamification/socialview",
             "Example.qml",
             All,
             {"socialview"}},
            {"datepicker-simple",
             "Simple DatePicker Example",
             "controls/datepicker",
             "SimpleExample.qml",
             All,
             {"datepicker"}},
            {"apptooltip-one-item",
             "AppToolTip Example",
             "controls/apptooltip",
             "Example.qml",
             All,
             {"apptooltip"}},
            {"apptooltip-onboarding-tour",
             "AppToolTip Onboarding Tour Example",
             "controls/apptooltip",
             "OnboardingTourExample.qml",
             All,
             {"apptooltip"}},
            {"nativeutils-keychain",
             "NativeUtils Keychain Example",
             "store-access-data-files/nativeutils",
             "KeychainExample.qml",
             AllButWasm,
             {"nativeutils"}},
            {"firebasedatabase-basic",
             "FirebaseDatabase Example",
             "store-access-data-files/firebasedatabase",
             "Example.qml",
             Mobile,
             {"firebasedatabase"}},
            {"firebasestorage-basic",
             "FirebaseStorage Example",
             "store-access-data-files/firebasestorage",
             "Example.qml",
             Mobile,
             {"firebasestorage"}},
            {"3d-basic",
             "3D Object with Rotation Sensor Example",
             "multimedia-camera/3d",
             "Example.qml",
             AllButWasm,
             {"scene3d", "cuboidmesh", "forwardrenderer"}},
            {"facebook-basic",
             "Facebook Example",
             "social-gamification/facebook",
             "Example.qml",
             Mobile,
             {"facebook"}},
            {"zentomultiplayer-basic",
             "ZentoMultiplayer Example",
             "social-gamification/zentomultiplayer",
             "Example.qml",
             All,
             {"zentomultiplayer"}},
    };
    return rows;
}

struct ExpectedComponent
{
    const char *category;
    const char *id;
    const char *title;
    bool qtComponent;
};

// Every component that names a built category (and the list row the controls' examples
// show), in file order.
const QVector<ExpectedComponent> &expectedComponents()
{
    static const QVector<ExpectedComponent> rows {
            {"controls", "appactivityindicator", "AppActivityIndicator", false},
            {"controls", "appbutton", "AppButton", false},
            {"controls", "appcard", "AppCard", false},
            {"controls", "appcardswipearea", "AppCardSwipeArea", false},
            {"controls", "appcheckbox", "AppCheckBox", false},
            {"controls", "appimage", "AppImage", false},
            {"controls", "apppaper", "AppPaper", false},
            {"controls", "appradio", "AppRadio", false},
            {"controls", "apprangeslider", "AppRangeSlider", false},
            {"social-gamification", "applesignin", "AppleSignIn", false},
            {"social-gamification", "applesigninbutton", "AppleSignInButton", false},
            {"controls", "appslider", "AppSlider", false},
            {"controls", "appswitch", "AppSwitch", false},
            {"controls", "apptabbar", "AppTabBar", false},
            {"controls", "apptext", "AppText", false},
            {"controls", "apptextedit", "AppTextEdit", false},
            {"controls", "apptextfield", "AppTextField", false},
            {"controls", "floatingactionbutton", "FloatingActionButton", false},
            {"controls", "icon", "Icon", false},
            {"controls", "iconbutton", "IconButton", false},
            {"controls", "imagepicker", "ImagePicker", false},
            {"controls", "pagecontrol", "PageControl", false},
            {"controls", "pictureviewer", "PictureViewer", false},
            {"controls", "roundedimage", "RoundedImage", false},
            {"controls", "searchbar", "SearchBar", false},
            {"controls", "combobox", "ComboBox", true},
            {"controls", "dial", "Dial", true},
            {"controls", "flipable", "Flipable", true},
            {"controls", "radiobutton", "RadioButton", true},
            {"controls", "spinbox", "SpinBox", true},
            {"controls", "tumbler", "Tumbler", true},
            {"controls", "webview", "WebView", true},
            {"styling-theming", "theme", "Theme", false},
            {"pages-layout", "page", "Page", false},
            {"pages-layout", "flickablepage", "FlickablePage", false},
            {"pages-layout", "listpage", "ListPage", false},
            {"pages-layout", "column", "Column", true},
            {"pages-layout", "row", "Row", true},
            {"pages-layout", "grid", "Grid", true},
            {"pages-layout", "flow", "Flow", true},
            {"pages-layout", "repeater", "Repeater", true},
            {"lists-model-view", "applistitem", "AppListItem", false},
            {"animations", "anchoranimation", "AnchorAnimation", true},
            {"animations", "propertyanimation", "PropertyAnimation", true},
            {"animations", "coloranimation", "ColorAnimation", true},
            {"animations", "numberanimation", "NumberAnimation", true},
            {"animations", "sequentialanimation", "SequentialAnimation", true},
            {"animations", "parallelanimation", "ParallelAnimation", true},
            {"animations", "animator", "Animator", true},
            {"animations", "behavior", "Behavior", true},
            {"threads-timers", "workerscript", "WorkerScript", true},
            {"threads-timers", "timer", "Timer", true},
            {"analytics-telemetry", "amplitude", "Amplitude", false},
            {"analytics-telemetry", "flurry", "Flurry", false},
            {"analytics-telemetry", "googleanalytics", "GoogleAnalytics", false},
            {"analytics-telemetry", "hockeyapp", "HockeyApp", false},
            {"firebase-cloud-backend", "firebaseauth", "FirebaseAuth", false},
            {"firebase-cloud-backend", "firebasedatabase", "FirebaseDatabase", false},
            {"firebase-cloud-backend", "firebasestorage", "FirebaseStorage", false},
            {"push-notifications", "localnotifications", "NotificationManager", false},
            {"push-notifications", "onesignal", "OneSignal", false},
            {"ar", "wikitudearview", "WikitudeArView", false},
            {"sensors", "positionsource", "PositionSource", true},
            {"sensors", "accelerometer", "Accelerometer", true},
            {"sensors", "compass", "Compass", true},
            {"monetization", "admobbanner", "AdMobBanner", false},
            {"monetization", "admobbannernative", "AdMobBannerNative", false},
            {"monetization", "admobinterstitial", "AdMobInterstitial", false},
            {"monetization", "admobrewardedvideo", "AdMobRewardedVideo", false},
            {"monetization", "chartboost", "Chartboost", false},
            {"monetization", "store", "Store", false},
            {"multimedia-camera", "alphavideo", "AlphaVideo", false},
            {"multimedia-camera", "youtubewebplayer", "YouTubeWebPlayer", false},
            {"multimedia-camera", "audio", "Audio", true},
            {"multimedia-camera", "camera", "Camera", true},
            {"multimedia-camera", "mediaplayer", "MediaPlayer", true},
            {"multimedia-camera", "soundeffect", "SoundEffect", false},
            {"multimedia-camera", "video", "Video", true},
            {"multimedia-camera", "videooutput", "VideoOutput", true},
            {"multimedia-camera", "scene3d", "Scene3D", true},
            {"multimedia-camera", "cuboidmesh", "CuboidMesh", true},
            {"multimedia-camera", "forwardrenderer", "ForwardRenderer", true},
            // Listed first: its record comes with the sensors' block.
            {"location-maps", "positionsource", "PositionSource", true},
            {"location-maps", "appmap", "AppMap", false},
            {"location-maps", "mapquickitem", "MapQuickItem", true},
            {"location-maps", "maproute", "MapRoute", true},
            {"location-maps", "geocodemodel", "GeocodeModel", true},
            {"location-maps", "placesearchmodel", "PlaceSearchModel", true},
            {"location-maps", "plugin", "Plugin", true},
            {"networking-connectivity-rest", "zeroconf", "ZeroConf", false},
            {"networking-connectivity-rest", "downloadableresource", "DownloadableResource", false},
            {"networking-connectivity-rest", "httprequest", "HttpRequest", false},
            {"networking-connectivity-rest", "bluetoothlecharacteristic",
             "BluetoothLeCharacteristic", false},
            {"networking-connectivity-rest", "bluetoothledevice", "BluetoothLeDevice", false},
            {"networking-connectivity-rest", "bluetoothleservice", "BluetoothLeService", false},
            {"networking-connectivity-rest", "bluetoothlemanager", "BluetoothLeManager", false},
            {"networking-connectivity-rest", "websocket", "WebSocket", false},
            {"store-access-data-files", "fileutils", "FileUtils", false},
            {"store-access-data-files", "appsettings", "App Settings", false},
            {"store-access-data-files", "labssettings", "Settings", true},
            {"store-access-data-files", "storage", "Storage", false},
            {"store-access-data-files", "webstorage", "WebStorage", false},
            {"store-access-data-files", "sqlite", "SQLite", true},
            {"charts", "areaseries", "AreaSeries", true},
            {"charts", "barseries", "BarSeries", true},
            {"charts", "lineseries", "LineSeries", true},
            {"charts", "pieseries", "PieSeries", true},
            {"charts", "percentbarseries", "PercentBarSeries", true},
            {"charts", "stackedbarseries", "StackedBarSeries", true},
            {"charts", "horizontalbarseries", "HorizontalBarSeries", true},
            {"charts", "horizontalpercentbarseries", "HorizontalPercentBarSeries", true},
            {"charts", "horizontalstackedbarseries", "HorizontalStackedBarSeries", true},
            {"charts", "scatterseries", "ScatterSeries", true},
            {"charts", "splineseries", "SplineSeries", true},
            {"charts", "boxplotseries", "BoxPlotSeries", true},
            {"charts", "polarchartview", "PolarChartView", true},
            {"charts", "candlestickseries", "CandlestickSeries", true},
            {"lists-model-view", "applistview", "AppListView", false},
            {"lists-model-view", "simplerow", "SimpleRow", false},
            {"lists-model-view", "swipeoptionscontainer", "SwipeOptionsContainer", false},
            {"lists-model-view", "simplesection", "SimpleSection", false},
            {"lists-model-view", "sectionselect", "SectionSelect", false},
            {"lists-model-view", "jsonlistmodel", "JsonListModel", false},
            {"lists-model-view", "scrollindicator", "ScrollIndicator", false},
            {"lists-model-view", "sortfilterproxymodel", "SortFilterProxyModel", false},
            {"lists-model-view", "allof", "AllOf", false},
            {"lists-model-view", "anyof", "AnyOf", false},
            {"lists-model-view", "expressionfilter", "ExpressionFilter", false},
            {"lists-model-view", "stringsorter", "StringSorter", false},
            {"lists-model-view", "pulltorefreshhandler", "PullToRefreshHandler", false},
            {"lists-model-view", "visibilityrefreshhandler", "VisibilityRefreshHandler", false},
            {"lists-model-view", "gridview", "GridView", true},
            {"lists-model-view", "listmodel", "ListModel", true},
            {"lists-model-view", "objectmodel", "ObjectModel", true},
            {"lists-model-view", "pathview", "PathView", true},
            {"lists-model-view", "xmllistmodel", "XmlListModel", true},
            {"native-code-components", "nativeclass", "NativeClass", false},
            {"native-code-components", "nativeobject", "NativeObject", false},
            {"native-code-components", "nativeobjectutils", "NativeObjectUtils", false},
            {"native-code-components", "nativeview", "NativeView", false},
            {"native-code-components", "nativeviewbinding", "NativeViewBinding", false},
            {"gesture-touch-click", "appflickable", "AppFlickable", false},
            {"gesture-touch-click", "ripplemousearea", "RippleMouseArea", false},
            {"gesture-touch-click", "drag", "Drag", true},
            {"gesture-touch-click", "draghandler", "DragHandler", true},
            {"gesture-touch-click", "droparea", "DropArea", true},
            {"gesture-touch-click", "flickable", "Flickable", true},
            {"gesture-touch-click", "mousearea", "MouseArea", true},
            {"gesture-touch-click", "taphandler", "TapHandler", true},
            {"gesture-touch-click", "multipointtoucharea", "MultiPointTouchArea", true},
            {"gesture-touch-click", "pincharea", "PinchArea", true},
            {"gesture-touch-click", "pinchevent", "PinchEvent", true},
            {"gesture-touch-click", "pointhandler", "PointHandler", true},
            {"gesture-touch-click", "hoverhandler", "HoverHandler", true},
            {"navigation", "app", "App", false},
            {"navigation", "activityindicatorbaritem", "ActivityIndicatorBarItem", false},
            {"navigation", "appdrawer", "AppDrawer", false},
            {"navigation", "iconbuttonbaritem", "IconButtonBarItem", false},
            {"navigation", "navigation", "Navigation", false},
            {"navigation", "navigationbar", "NavigationBar", false},
            {"navigation", "navigationbaritem", "NavigationBarItem", false},
            {"navigation", "navigationbarrow", "NavigationBarRow", false},
            {"navigation", "navigationitem", "NavigationItem", false},
            {"navigation", "navigationstack", "NavigationStack", false},
            {"navigation", "tabcontrol", "TabControl", false},
            {"navigation", "textbuttonbaritem", "TextButtonBarItem", false},
            {"dialogs-native-widgets", "nativeutils", "NativeUtils", false},
            {"dialogs-native-widgets", "speechtotext", "SpeechToText", false},
            {"dialogs-native-widgets", "appmodal", "AppModal", false},
            {"dialogs-native-widgets", "appoverlay", "AppOverlay", false},
            {"dialogs-native-widgets", "dialog", "Dialog", false},
            {"dialogs-native-widgets", "inputdialog", "InputDialog", false},
            {"dialogs-native-widgets", "contacts", "Contacts", false},
            {"dialogs-native-widgets", "displayalertdialog", "displayAlertDialog", false},
            {"dialogs-native-widgets", "displayalertsheet", "displayAlertSheet", false},
            {"dialogs-native-widgets", "displaycamerapicker", "displayCameraPicker", false},
            {"dialogs-native-widgets", "displaydatepicker", "displayDatePicker", false},
            {"dialogs-native-widgets", "displayimagepicker", "displayImagePicker", false},
            {"dialogs-native-widgets", "displaymessagebox", "displayMessageBox", false},
            {"dialogs-native-widgets", "displaytextinput", "displayTextInput", false},
            {"dialogs-native-widgets", "openurl", "openUrl", false},
            {"dialogs-native-widgets", "sendemail", "sendEmail", false},
            {"dialogs-native-widgets", "share", "share", false},
            {"monetization", "syncedstore", "SyncedStore", false},
            {"social-gamification", "zentogamenetwork", "ZentoGameNetwork", false},
            {"social-gamification", "socialview", "SocialView", false},
            {"controls", "apptooltip", "AppToolTip", false},
            {"controls", "datepicker", "DatePicker", false},
            {"social-gamification", "facebook", "Facebook", false},
            {"social-gamification", "zentomultiplayer", "ZentoMultiplayer", false},
            {"networking-connectivity-rest", "zentomultiplayer", "ZentoMultiplayer", false},
    };
    return rows;
}

QString describe(const CatalogueCheck::ExampleRow &row)
{
    return QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
            .arg(row.id, row.title, row.folder, row.mainFile, row.runnable.join(QLatin1Char(',')),
                 row.usedComponents.join(QLatin1Char(',')));
}

QString describe(const CatalogueCheck::ComponentRow &row)
{
    return QStringLiteral("%1 | %2 | %3").arg(row.id, row.title, row.qtComponent ? "Qt" : "SDK");
}

} // namespace

void tst_CatalogueCheck::categoryExamples_data()
{
    QTest::addColumn<QString>("category");
    for (const char *category : BuiltCategories)
        QTest::newRow(category) << QString::fromLatin1(category);
}

// The bundle's examples of each built category, read back as a table, are the listed ones with
// their titles, folders, main files, platforms and components, in the listed order.
void tst_CatalogueCheck::categoryExamples()
{
    QFETCH(QString, category);
    const CatalogueBundles bundles;
    // The one category whose folder is not its id.
    const QString folder = category == QLatin1String("native-code-components")
            ? QStringLiteral("native-components")
            : category;
    QStringList expected;
    for (const ExpectedExample &row : expectedExamples()) {
        if (QString::fromLatin1(row.folder).startsWith(folder + QLatin1Char('/')))
            expected.append(describe({row.id, row.title, row.folder, row.mainFile, row.runnable,
                                      row.usedComponents}));
    }
    QStringList actual;
    for (const CatalogueCheck::ExampleRow &row :
         CatalogueCheck::categoryExamples(QStringLiteral(":/"), category))
        actual.append(describe(row));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(actual, expected);
}

void tst_CatalogueCheck::categoryComponents_data()
{
    categoryExamples_data();
}

void tst_CatalogueCheck::categoryComponents()
{
    QFETCH(QString, category);
    const CatalogueBundles bundles;
    QStringList expected;
    for (const ExpectedComponent &row : expectedComponents()) {
        if (category == QLatin1String(row.category))
            expected.append(describe({row.id, row.title, row.qtComponent}));
    }
    QStringList actual;
    for (const CatalogueCheck::ComponentRow &row :
         CatalogueCheck::categoryComponents(QStringLiteral(":/"), category))
        actual.append(describe(row));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(actual, expected);
}

void tst_CatalogueCheck::categoryRecordsComplete_data()
{
    categoryComponents_data();
}

// Every record of the category has its texts, and every icon it names is drawn, with its
// thumbnail, in the bundle's asset folder.
void tst_CatalogueCheck::categoryRecordsComplete()
{
    QFETCH(QString, category);
    const CatalogueBundles bundles;
    const QStringList problems = CatalogueCheck::categoryRecordProblems(
            QStringLiteral(":/"), QStringLiteral(CATALOGUE_ASSET_FOLDER), category);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The category tables on a small catalogue: only the category's own folder and components, in
// the file's order (which is not the order of the keys), and the problems of its records.
void tst_CatalogueCheck::categoryTablesOfAFixture()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir dir(root.path());
    QFile file(dir.filePath("appexamples.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"version": 1,
 "categories": {"controls": {"id": "controls", "name": "Controls", "description": "d",
   "icon": "c.png"}},
 "components": {
  "zbutton": {"id": "zbutton", "title": "ZButton", "label": "l", "description": "d",
   "icon": "z.png", "docLink": "", "categories": ["controls"], "qtComponent": false},
  "abutton": {"id": "abutton", "title": "AButton", "label": "", "description": "d",
   "icon": "a.png", "docLink": "", "categories": ["controls"], "qtComponent": true},
  "other": {"id": "other", "title": "Other", "categories": ["pages-layout"]}},
 "examples": {
  "zbutton-basic": {"id": "zbutton-basic", "title": "Z", "description": "d", "icon": "z.png",
   "baseDir": "components", "folder": "controls/zbutton", "mainFile": "Example.qml",
   "desktopPath": "p", "docLink": "", "runnable": ["linux"], "usedComponents": ["zbutton"]},
  "abutton-basic": {"id": "abutton-basic", "title": "A", "description": "d", "icon": "a.png",
   "baseDir": "components", "folder": "controls/abutton", "mainFile": "AExample.qml",
   "desktopPath": "p", "docLink": "", "runnable": [], "usedComponents": []},
  "other-basic": {"id": "other-basic", "title": "O", "folder": "pages-layout/other",
   "mainFile": "Example.qml", "runnable": ["linux"], "usedComponents": ["other"]}},
 "collections": {}})");
    file.close();
    for (const char *picture : {"c.png", "thumb-300.c.png", "z.png", "thumb-300.z.png", "a.png"}) {
        QFile icon(dir.filePath(picture));
        QVERIFY(icon.open(QIODevice::WriteOnly));
    }

    QStringList examples;
    for (const CatalogueCheck::ExampleRow &row :
         CatalogueCheck::categoryExamples(root.path(), "controls"))
        examples.append(describe(row));
    QCOMPARE(examples,
             QStringList({"zbutton-basic | Z | controls/zbutton | Example.qml | linux | zbutton",
                          "abutton-basic | A | controls/abutton | AExample.qml |  | "}));
    QStringList components;
    for (const CatalogueCheck::ComponentRow &row :
         CatalogueCheck::categoryComponents(root.path(), "controls"))
        components.append(describe(row));
    QCOMPARE(components, QStringList({"zbutton | ZButton | SDK", "abutton | AButton | Qt"}));

    QStringList problems
            = CatalogueCheck::categoryRecordProblems(root.path(), root.path(), "controls");
    problems.sort();
    QCOMPARE(problems,
             QStringList({"\"abutton\": icon \"a.png\" has no thumbnail",
                          "\"abutton\": no \"label\"",
                          "\"abutton-basic\": icon \"a.png\" has no thumbnail"}));
}

QTEST_GUILESS_MAIN(tst_CatalogueCheck)
#include "tst_cataloguecheck.moc"
