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

    // Three examples, one of them with a main file other than "Example.qml".
    const QJsonObject examples = readJson(QStringLiteral(":/appexamples.json"))
                                         .value(QLatin1String("examples"))
                                         .toObject();
    QCOMPARE(examples.size(), 3);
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
// The demos the bundle carries today, in the table's order; the other rows of the table are not
// built yet.
const QStringList BundledDemos {"component-showcase",
                                "music-streaming",
                                "time-tracking",
                                "social-network",
                                "messenger",
                                "weather-dashboard",
                                "news-app",
                                "todo-list",
                                "coffee-machine",
                                "property-cross",
                                "input-validation",
                                "translation",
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

// The file lists the demos in the table's order, so that equal orders keep the table's order
// on the start screen; it holds no demo outside the table.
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

    // Where each demo's record begins in the text, and its order.
    QVector<std::pair<int, QString>> inFile;
    for (auto it = demos.begin(); it != demos.end(); ++it) {
        const int position = text.indexOf("\"" + it.key() + "\": {");
        QVERIFY2(position > 0, qPrintable(it.key()));
        inFile.append({position, it.key()});
    }
    std::sort(inFile.begin(), inFile.end());
    QStringList fileOrder;
    double last = -1;
    for (const auto &[position, id] : inFile) {
        Q_UNUSED(position)
        const double order = demos.value(id).toObject().value("order").toDouble();
        QVERIFY2(order >= last, qPrintable(id + " comes before a demo of lower order"));
        last = order;
        fileOrder.append(id);
    }
    QCOMPARE(fileOrder, BundledDemos);
}

QTEST_GUILESS_MAIN(tst_CatalogueCheck)
#include "tst_cataloguecheck.moc"
