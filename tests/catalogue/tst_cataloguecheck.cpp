/*
 * Tests the rules of the example and demo catalogue files, first on the bundles the client carries
 * and then on small catalogues written to a temporary folder. A test of the carried files holds a
 * local CatalogueBundles object, which makes them readable below ":/" until the test returns, so
 * tests share no loaded state. The constant tables further down state what the files must hold;
 * the data functions turn them into rows, and the tests compare those rows with the raw JSON or
 * with the answers of CatalogueCheck. The fixture tests instead show that CatalogueCheck reports a
 * broken file and accepts a sound one. Tables, expected counts and bundled files belong together:
 * a change of the catalogue needs all of them changed in step.
 */
#include <cataloguebundles.h>
#include <cataloguecheck.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qmap.h>
#include <QtCore/qset.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <iterator>

// The rules of the catalogue files, on the bundles the client carries and on broken copies.
class tst_CatalogueCheck : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs the slots in the order of their declaration and takes a slot ending in "_data"
    // as the source of rows for the slot of the same name without that ending. Such a pair must
    // therefore keep matching names.
    void bundledCatalogueIsSound();
    void bundlesComeAndGo();
    void brokenCatalogue_data();
    void brokenCatalogue();
    void duplicateKeys_data();
    void duplicateKeys();
    void demoEntries_data();
    void demoEntries();
    void demoListOrder();
    void categoriesInListedOrder();
    void recordsInListedOrder();
    void categoryCounts_data();
    void categoryCounts();
    void typicalExamples_data();
    void typicalExamples();
    void addedComponents();
    void statedCounts_data();
    void statedCounts();
    void notableRecords();
    void categoryRecordsComplete_data();
    void categoryRecordsComplete();
    void categoryTablesOfAFixture();

private:
    // Gives the file's top-level object. A file that cannot be opened, text that is not JSON and a
    // top-level array all give an empty object, so a caller notices the failure only by the values
    // it then misses.
    static QJsonObject readJson(const QString &path);
    // Adds the columns and rows to the running data function, so it can be called only from one;
    // outside of it Qt Test has no table to fill.
    static void addDemoTable();
};

QJsonObject tst_CatalogueCheck::readJson(const QString &path)
{
    QFile file(path);
    // A missing file is no failure here: the caller gets an empty object, and its own comparisons
    // fail on it.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // fromJson() returns a null document for malformed text, and object() of that is empty. Of two
    // equal keys in one object the parser keeps a single one, which is why repeated keys are
    // tested on the raw text in duplicateKeys().
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Runs the whole check on the carried files and expects no problem at all; a failure prints the
// problems one per line. One record is then read by hand, so that the test does not rest on the
// check alone.
void tst_CatalogueCheck::bundledCatalogueIsSound()
{
    // The object must live as long as the paths below ":/" are read: when it goes out of scope the
    // files are gone again.
    const CatalogueBundles bundles;
    const QStringList problems = CatalogueCheck::problems(QStringLiteral(":/"));
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // An example with a main file other than "Example.qml".
    const QJsonObject examples = readJson(QStringLiteral(":/appexamples.json"))
                                         .value(QLatin1String("examples"))
                                         .toObject();
    // Most main files are called "Example.qml", so code that assumed this name would pass on
    // nearly every record. This record would expose it. A missing record gives an empty text here
    // and fails the comparison too.
    QCOMPARE(examples.value("appcard-swipeable-basic").toObject().value("mainFile").toString(),
             QStringLiteral("SwipeableExample.qml"));
    // The path is made of "appexamples", the record's base folder "components", its folder
    // "controls/appcard" and its main file.
    QVERIFY(QFile::exists(":/appexamples/components/controls/appcard/SwipeableExample.qml"));
}

// Shows that the catalogue files exist exactly while a CatalogueBundles object lives. The other
// tests depend on this, as each makes an object of its own and expects it to leave nothing behind.
void tst_CatalogueCheck::bundlesComeAndGo()
{
    // This holds only if no earlier test has left a bundle loaded. bundledCatalogueIsSound() has
    // run by now, so a bundle kept beyond its scope would already fail here.
    QVERIFY(!QFile::exists(":/appexamples.json"));
    {
        // The inner block ends the object's life in the middle of the test, so that the lines
        // after it can look at the state its destructor leaves.
        const CatalogueBundles bundles;
        QVERIFY(QFile::exists(":/appexamples.json"));
        QVERIFY(QFile::exists(":/appdemos.json"));
    }
    QVERIFY(!QFile::exists(":/appexamples.json"));
    QVERIFY(!QFile::exists(":/appdemos.json"));
}

namespace {
// A sound catalogue with one category, one component and one example. brokenCatalogue_data()
// searches it for exact pieces of text, so spaces, commas and the order of members matter:
// reformatting it makes rows fail on a piece that is no longer found. It has to stay free of
// problems itself, or the "sound" row fails.
const char Examples[] = R"({"version": 1,
 "categories": {"controls": {"id": "controls", "name": "Controls", "description": "", "icon": ""}},
 "components": {"appbutton": {"id": "appbutton", "title": "AppButton", "categories": ["controls"]}},
 "examples": {"appbutton-basic": {"id": "appbutton-basic", "title": "AppButton Example",
   "baseDir": "components", "folder": "controls/appbutton", "mainFile": "Example.qml",
   "runnable": ["linux"], "usedComponents": ["appbutton"],
   "sourcePath": "appexamples/components/controls/appbutton/Example.qml"}},
 "collections": {}})";
// The matching demo file. Its id "music-streaming" differs on purpose from its folder
// "music-streaming-app": "cidePath" follows the id while "desktopPath" follows the folder, and a
// check that mixed the two up would go unnoticed if both were equal.
const char Demos[] = R"({"version": 1, "demos": {"music-streaming": {"id": "music-streaming",
 "title": "Music", "sourcePath": "appdemos/music-streaming-app", "main": "qml/Main.qml",
 "runnable": ["linux", "wasm"], "usedComponents": ["appbutton"], "complexity": "Medium",
 "order": 30, "livePath": "", "cidePath": "-/ide/project/root/music-streaming/edit/",
 "desktopPath": {"folder": "examples/appdemos/music-streaming-app",
   "pro": "examples/appdemos/music-streaming-app/music-streaming-app.pro"}}}})";
} // namespace

// The columns are the file to change, the text to look for, its replacement and a part of the
// expected problem. An empty problem means the changed catalogue must still be sound.
void tst_CatalogueCheck::brokenCatalogue_data()
{
    // Each row replaces one piece of text of a sound catalogue and expects the problem named.
    QTest::addColumn<bool>("inDemos");
    // Each occurrence of this text is replaced, so it has to be long enough to hit one place only.
    // For example "\"id\": \"appbutton\"" with its closing quote leaves the id "appbutton-basic"
    // alone.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("problem");

    // The control row: with nothing replaced, both files must pass. It shows that the problems of
    // the other rows come from their replacement and not from the fixture.
    QTest::newRow("sound") << false << ""
                           << ""
                           << "";
    // The doubled comma makes the parser reject the whole text, so the problem names the file and
    // not a record in it.
    QTest::newRow("not JSON") << false << "\"version\": 1,"
                              << "\"version\": 1,,"
                              << "appexamples.json: not a JSON object";
    // The key stays "appbutton" and only the member changes. Records refer to one another by key,
    // so the two must not drift apart.
    QTest::newRow("id differs from key") << false << "\"id\": \"appbutton\""
                                         << "\"id\": \"appbutton2\""
                                         << "\"appbutton\": \"id\" differs from its key";
    // This text still parses, as the JSON parser accepts a repeated key and drops one of the
    // values. Only a look at the raw text can find it.
    QTest::newRow("duplicate key")
            << false << "\"collections\": {}"
            << "\"collections\": {}, \"collections\": {}"
            << "appexamples.json: key \"collections\" appears twice in one object";
    // Key and id are changed together, so they still agree with each other. What is wrong is that
    // the demo now has the id of a component in the other file: ids must be unique across both
    // files. The unchanged "cidePath" no longer fits the new id either, which is no obstacle, as
    // only one problem has to match.
    QTest::newRow("id used twice") << true << "\"music-streaming\": {\"id\": \"music-streaming\""
                                   << "\"appbutton\": {\"id\": \"appbutton\""
                                   << "id \"appbutton\" is used more than once";
    // The path in the message ends in "Other.qml" although "sourcePath" still says "Example.qml":
    // it is put together from base folder, folder and main file, not copied from "sourcePath".
    QTest::newRow("missing example main file")
            << false << "\"mainFile\": \"Example.qml\""
            << "\"mainFile\": \"Other.qml\""
            << "\"appbutton-basic\": main file "
               "\"appexamples/components/controls/appbutton/Other.qml\" is missing";
    // A folder with ".." would lead out of "appexamples/components". The problem must be about the
    // form of the path, not merely about a file that is missing there.
    QTest::newRow("escaping main file") << false << "\"folder\": \"controls/appbutton\""
                                        << "\"folder\": \"../appbutton\""
                                        << "is not a plain relative path";
    // The demo's main file is looked up below its "sourcePath", giving
    // "appdemos/music-streaming-app" followed by "qml/Gone.qml".
    QTest::newRow("missing demo main file")
            << true << "\"main\": \"qml/Main.qml\""
            << "\"main\": \"qml/Gone.qml\""
            << "\"music-streaming\": main file \"appdemos/music-streaming-app/qml/Gone.qml\" "
               "is missing";
    // The brackets keep this from matching the top-level "categories" object, which begins with a
    // brace. The category itself stays in the file; only the component's reference to it breaks.
    QTest::newRow("unknown category")
            << false << "\"categories\": [\"controls\"]"
            << "\"categories\": [\"gone\"]"
            << "\"appbutton\": \"categories\" names \"gone\", which does not exist";
    // For an example each used component must have a record. The demo row that follows shows the
    // looser rule for demos.
    QTest::newRow("unknown component in example")
            << false << "\"usedComponents\": [\"appbutton\"]"
            << "\"usedComponents\": [\"gone\"]"
            << "\"appbutton-basic\": \"usedComponents\" names \"gone\", which does not exist";
    // A demo may name ids that are no component: the client ignores them.
    QTest::newRow("no component in demo") << true << "\"usedComponents\": [\"appbutton\"]"
                                          << "\"usedComponents\": [\"appbutton\", \"timer\"]"
                                          << "";
    // Although a demo may name unknown ids, the list still has to hold texts: a number in it is a
    // problem.
    QTest::newRow("demo components not texts")
            << true << "\"usedComponents\": [\"appbutton\"]"
            << "\"usedComponents\": [1]"
            << "\"music-streaming\": \"usedComponents\" is not a list of texts";
    // The leading comma belongs to the removed piece, so the rest remains valid JSON. A missing
    // list gets the same message as one of the wrong type.
    QTest::newRow("demo without components") << true << ", \"usedComponents\": [\"appbutton\"]"
                                             << ""
                                             << "\"music-streaming\": \"usedComponents\" is not "
                                                "a list of texts";
    // The member has one permitted value, the empty text, and the message quotes the value that
    // was found.
    QTest::newRow("demo live path") << true << "\"livePath\": \"\""
                                    << "\"livePath\": \"x\""
                                    << "\"music-streaming\": \"livePath\" is \"x\", not \"\"";
    // A missing member and a wrong value are told apart: reading a missing one as text would give
    // "" and look correct. The trailing comma and space go with it to keep the JSON valid.
    QTest::newRow("demo without live path") << true << "\"livePath\": \"\", "
                                            << ""
                                            << "\"music-streaming\": \"livePath\" is missing";
    // The replacement puts the folder name where the id belongs. With an id of "music-streaming"
    // the path must contain "root/music-streaming/edit/", whatever the folder is called.
    QTest::newRow("demo cide path by id") << true << "root/music-streaming/edit/"
                                          << "root/music-streaming-app/edit/"
                                          << "\"music-streaming\": \"cidePath\" is "
                                             "\"-/ide/project/root/music-streaming-app/edit/\", "
                                             "not \"-/ide/project/root/music-streaming/edit/\"";
    // The opposite case to the row before: here the id stands where the folder name belongs. The
    // expected text stops after "is", so the wording that follows it is left open.
    QTest::newRow("demo desktop folder by folder")
            << true << "\"folder\": \"examples/appdemos/music-streaming-app\""
            << "\"folder\": \"examples/appdemos/music-streaming\""
            << "\"music-streaming\": \"desktopPath.folder\" is";
    // The project file repeats the folder's name: "music-streaming-app/music-streaming-app.pro".
    // Naming it after the id is the mistake shown here.
    QTest::newRow("demo desktop project file")
            << true << "music-streaming-app/music-streaming-app.pro"
            << "music-streaming-app/music-streaming.pro"
            << "\"music-streaming\": \"desktopPath.pro\" is";
    // Only the case of the first letter differs, so the value is compared case-sensitively.
    QTest::newRow("demo complexity") << true << "\"Medium\""
                                     << "\"medium\""
                                     << "\"music-streaming\": \"complexity\" is not Simple";
    // A number in quotes is a text. Read as a number it would give 0 and move the demo to the top
    // of the list, so the type itself is checked.
    QTest::newRow("demo order") << true << "\"order\": 30"
                                << "\"order\": \"30\""
                                << "\"music-streaming\": \"order\" is not a number";
    // The same removal as for the demo above, on the example file: the list is required in both
    // kinds of record.
    QTest::newRow("no usedComponents") << false << ", \"usedComponents\": [\"appbutton\"]"
                                       << ""
                                       << "\"appbutton-basic\": \"usedComponents\" is not a list";
    // "linux" stays in the list, so the check has to look at each platform and not stop at the
    // first known one.
    QTest::newRow("unknown platform") << true << "[\"linux\", \"wasm\"]"
                                      << "[\"linux\", \"amiga\"]"
                                      << "\"music-streaming\": unknown platform \"amiga\"";
    // The main file still exists and its parts are unchanged. The only thing wrong is the second
    // copy of the path in "sourcePath", which must agree with the parts.
    QTest::newRow("source path")
            << false << "\"sourcePath\": \"appexamples/components/"
            << "\"sourcePath\": \"elsewhere/components/"
            << "\"appbutton-basic\": \"sourcePath\" is not the main file's path";
    // Without the leading "appdemos/" the rest of the value is unchanged, so the problem must come
    // from the missing prefix.
    QTest::newRow("demo outside appdemos")
            << true << "\"sourcePath\": \"appdemos/music-streaming-app\""
            << "\"sourcePath\": \"music-streaming-app\""
            << "\"music-streaming\": \"sourcePath\" is not under \"appdemos/\"";
}

// Writes both catalogue files, with one of them altered, and the two main files they name into a
// fresh folder and runs the check on it. Each row gets its own folder, so no row sees what another
// one wrote.
void tst_CatalogueCheck::brokenCatalogue()
{
    QFETCH(bool, inDemos);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, problem);

    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir dir(root.path());
    // The folders mirror the paths in the two texts. If one of them changes in the texts, the
    // folders and files made here must change as well, or even the "sound" row reports a missing
    // main file.
    QVERIFY(dir.mkpath("appexamples/components/controls/appbutton"));
    QVERIFY(dir.mkpath("appdemos/music-streaming-app/qml"));
    for (const char *file : {"appexamples/components/controls/appbutton/Example.qml",
                             "appdemos/music-streaming-app/qml/Main.qml"}) {
        // The file object ends with each round of the loop, which closes the file and puts its
        // content on disk before the check looks for it.
        QFile main(dir.filePath(file));
        QVERIFY(main.open(QIODevice::WriteOnly));
        main.write("import QtQuick 2.12\nItem {}\n");
    }
    QString examples = QString::fromUtf8(Examples);
    QString demos = QString::fromUtf8(Demos);
    // A reference, so the replacement below changes one of the two texts in place while the other
    // stays sound. Any problem then stems from the file the row picked.
    QString &changed = inDemos ? demos : examples;
    if (!before.isEmpty()) {
        // Without this a piece that no longer occurs would change nothing. The row "no component
        // in demo", which expects no problem, would then pass without having tested anything.
        QVERIFY2(changed.contains(before), qPrintable(before));
        changed.replace(before, after);
    }
    // The pairs copy the texts, so the loop has to come after the replacement; copies made earlier
    // would write two sound files.
    for (const auto &[name, text] :
         {std::pair {"appexamples.json", examples}, std::pair {"appdemos.json", demos}}) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    const QStringList problems = CatalogueCheck::problems(root.path());
    // The empty case needs its own branch: a sound catalogue gives an empty list, and filtering
    // that finds nothing, so the last check would fail on it. Here the list must be empty as a
    // whole, so an unexpected extra problem fails too.
    if (problem.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        return;
    }
    // One problem that contains the expected text is enough. A replacement often breaks a second
    // rule as well, and those further problems are allowed.
    QVERIFY2(!problems.filter(problem).isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

// The columns are a JSON text and the repeated keys expected from it. An empty list means that no
// object repeats a key.
void tst_CatalogueCheck::duplicateKeys_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QStringList>("duplicates");

    QTest::newRow("none") << R"({"a": 1, "b": {"a": 2}})" << QStringList();
    QTest::newRow("top level") << R"({"a": 1, "a": 2})" << QStringList {"a"};
    // The repeated key comes after a nested object and an array. The keys seen in the outer object
    // must survive both, or the second "x" would look like a new one.
    QTest::newRow("nested") << R"({"m": {"x": {}, "y": [], "x": 3}})" << QStringList {"x"};
    // Keys are compared within one object only: the two objects of the array have one "k" each and
    // are no duplicates.
    QTest::newRow("in arrays of objects") << R"([{"k": 1}, {"k": 2}])" << QStringList();
    // A text in the place of a value or in an array must not be taken for a key, even if it is
    // spelled like one.
    QTest::newRow("values are not keys") << R"({"a": "a", "b": ["a", "a"]})" << QStringList();
    // The quote after the backslash does not end the key. The key is reported as it is written in
    // the text, so the expected value still has its backslash.
    QTest::newRow("escaped quote") << R"({"a\"b": 1, "a\"b": 2})" << QStringList {"a\\\"b"};
}

// Compares the whole list, so an extra key or another order fails as well as a missing one.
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
    // demoEntries() fetches these columns by name and type; a column renamed or retyped here has
    // to be changed there too.
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QStringList>("runnable");
    QTest::addColumn<QString>("complexity");
    QTest::addColumn<QStringList>("usedComponents");

    // The order of the names matters, since the list is compared with the file's as a whole: the
    // same six platforms in another order would fail.
    const QStringList allSix {"windows", "osx", "linux", "ios", "android", "wasm"};
    // Fills in what most demos share. An empty folder stands for the id: "qtws" gets the folder
    // "qtws", while "music-streaming" names "music-streaming-app" itself. The components come as
    // one text and are split at a comma followed by a space.
    const auto row = [](int order, const char *id, const char *title, const char *folder,
                        const char *main, const QStringList &runnable, const char *complexity,
                        const char *components) {
        QTest::newRow(id) << order << QString::fromUtf8(id) << QString::fromUtf8(title)
                          << QString::fromUtf8(*folder ? folder : id) << QString::fromUtf8(main)
                          << runnable << QString::fromUtf8(complexity)
                          << QString::fromUtf8(components).split(QStringLiteral(", "));
    };
    // The pieces of the component text are joined by the compiler. Each piece but the last must
    // end in a comma and a space, or two names merge into one and the comparison fails.
    row(10, "qtws", "Qt World Summit Conference App", "", "qml/QtWSMain.qml", allSix, "Complex",
        "amplitude, appbutton, appimage, appswitch, apptabbar, apptext, applistview, facebook, "
        "zentomultiplayer, zentogamenetwork, listpage, socialview, notification, "
        "notificationmanager, simplerow, simplesection, webstorage");
    // "datepicker" stands twice in this list because the list is compared as it is, repeats
    // included.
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
    // This demo and the next share the order 90, so their place in the list is decided by which
    // record comes first in the file.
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
    // Names such as "image", "rectangle" and "state" have no component record. That is allowed for
    // a demo, as brokenCatalogue_data() shows with "timer".
    row(115, "news-app", "News App", "", "qml/Main.qml", allSix, "Simple",
        "flickablepage, column, image, apptext, page, applistview, jsonlistmodel, rectangle, "
        "mousearea, row, state, listmodel, navigation, sortfilterproxymodel, appslider");
    row(120, "todo-list", "ToDo List App", "", "qml/TodoListMain.qml", allSix, "Medium",
        "apptext, appactivityindicator, appcheckbox, applistview, apppaper, apptextfield, "
        "appbutton, listpage, navigation, simplerow, icon, iconbuttonbaritem, "
        "pulltorefreshhandler, storage");
    // Another pair of equal orders, 130 for this demo and the next: the record of this one has to
    // come first in the file.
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
    // An empty platform list is a valid value and differs from a missing one. The demos with an
    // empty list here are the ones tst_NativeDemos starts as programs of their own.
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
    // The tag of each row is the demo's id, so a single demo can be run by giving its id after the
    // test's name.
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
    // BundledDemos decides which rows the file must have. A row whose id it lacks is checked the
    // other way round: the file must not contain it.
    if (!BundledDemos.contains(id)) {
        QVERIFY(!demos.contains(id));
        return;
    }
    // Checked first, because a missing demo would otherwise read as an empty object and fail on
    // its id with a less clear message.
    QVERIFY2(demos.contains(id), qPrintable(id));
    const QJsonObject demo = demos.value(id).toObject();
    QCOMPARE(demo.value("id").toString(), id);
    // JSON numbers are read as doubles. Converting the table's value keeps both sides of QCOMPARE
    // of one type, which the macro needs.
    QCOMPARE(demo.value("order").toDouble(), double(order));
    QCOMPARE(demo.value("title").toString(), title);
    // The folder and not the id is used here and for the desktop paths below. For
    // "music-streaming" this gives "appdemos/music-streaming-app".
    QCOMPARE(demo.value("sourcePath").toString(), "appdemos/" + folder);
    QCOMPARE(demo.value("main").toString(), main);
    QCOMPARE(demo.value("runnable").toVariant().toStringList(), runnable);
    QCOMPARE(demo.value("complexity").toString(), complexity);
    QCOMPARE(demo.value("usedComponents").toVariant().toStringList(), usedComponents);
    // The comparison after it cannot tell a missing member from an empty one, as both read as an
    // empty text, so the member's presence is checked on its own.
    QVERIFY(demo.contains("livePath"));
    QCOMPARE(demo.value("livePath").toString(), QString());
    // The one path built from the id: "-/ide/project/root/music-streaming/edit/" for the demo
    // whose folder is "music-streaming-app".
    QCOMPARE(demo.value("cidePath").toString(), "-/ide/project/root/" + id + "/edit/");
    const QJsonObject desktop = demo.value("desktopPath").toObject();
    QCOMPARE(desktop.value("folder").toString(), "examples/appdemos/" + folder);
    // The folder's name occurs twice, as the folder and as the project file in it.
    QCOMPARE(desktop.value("pro").toString(),
             "examples/appdemos/" + folder + "/" + folder + ".pro");
    // The record may be right while the demo's files are absent from the bundle, so the main file
    // and the configuration are looked up as files.
    QVERIFY(QFile::exists(":/appdemos/" + folder + "/" + main));
    QVERIFY(QFile::exists(":/appdemos/" + folder + "/qml/config.json"));
    const QString description = demo.value("description").toString();
    // The texts themselves are free; only their frame is tested. The long description must be a
    // whole HTML document text, since both its tags are looked for at the very ends.
    QVERIFY(description.startsWith("<html>") && description.endsWith("</html>"));
    QVERIFY(!demo.value("shortDescription").toString().isEmpty());
    // A missing or non-numeric member reads as 0 and fails here too.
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
    // The raw text is kept beside the parsed object because QJsonObject sorts its keys: the order
    // of the records in the file can only be found in the text.
    const QString text = QString::fromUtf8(file.readAll());
    const QJsonObject demos
            = QJsonDocument::fromJson(text.toUtf8()).object().value("demos").toObject();

    // Together with the comparison of the sizes this proves that both hold the same ids: no listed
    // demo is missing, and there is no room for another one.
    for (const QString &id : BundledDemos)
        QVERIFY2(demos.contains(id), qPrintable(id));
    QCOMPARE(demos.size(), BundledDemos.size());

    // Each demo's order and where its record begins in the text, sorted as the start screen
    // sorts them.
    struct Listed
    {
        // The first sorting key, read from the record; lower values come first.
        double order;
        // Where the record begins in the text, used only between equal orders. Two records cannot
        // begin at the same place, so the sorting has one possible result.
        int position;
        QString id;
    };
    QVector<Listed> listed;
    for (auto it = demos.begin(); it != demos.end(); ++it) {
        // Searches for the key with its colon and opening brace, such as "\"qtws\": {". The same
        // word in a list of components or as a value is not followed by these and does not match.
        // The file has to be written with exactly one space after the colon.
        const int position = text.indexOf("\"" + it.key() + "\": {");
        // indexOf() gives -1 if the text is not found. 0 is no possible place for a key either, as
        // the text has to begin with the outer brace.
        QVERIFY2(position > 0, qPrintable(it.key()));
        listed.append({it.value().toObject().value("order").toDouble(), position, it.key()});
    }
    // std::sort does not keep the order of equal elements. The comparison therefore falls back on
    // the position: of the two demos with order 90 "messenger" comes first because its record
    // does.
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        return a.order != b.order ? a.order < b.order : a.position < b.position;
    });
    QStringList shown;
    for (const Listed &demo : qAsConst(listed))
        shown.append(demo.id);
    // Compares the full sequence, so two swapped demos fail even if all are present.
    QCOMPARE(shown, BundledDemos);
}

namespace {

// The categories the start screen lists, in its order, with the number of components that name
// each and of examples stored in its folder.
struct ListedCategory
{
    // Both the key in the file and, but for the exception in folderOf(), the first part of the
    // folder of the category's examples. It also names the icon file.
    const char *id;
    const char *name;
    const char *description;
    // Counts only components from ListedComponents. categoryCounts_data() adds those of
    // AddedComponents, so they must not be included here.
    int components;
    // An example lies in one folder and counts for one category, so over all rows this adds up to
    // the 232 entries of ListedExamples.
    int examples;
};

// The order is compared with the file's. The component counts add up to 191 for 189 listed ids,
// since a component may name more than one category.
const ListedCategory ListedCategories[] = {
        {"controls", "Controls", "Buttons, sliders, checkboxes, text input and more...", 32, 42},
        {"dialogs-native-widgets", "Dialogs & Native Widgets",
         "Display dialogs and access native device features.", 17, 27},
        {"native-code-components", "Native Code Components",
         "Embed native views and work with native objects.", 5, 5},
        {"styling-theming", "Styling & Theming",
         "Change global styles of your app, also at runtime.", 1, 3},
        {"pages-layout", "Pages & Layout",
         "Base components for pages to display and layout content.", 8, 15},
        {"navigation", "Navigation & Menus",
         "Visual and functional components for routing and navigation in your app.", 12, 18},
        {"lists-model-view", "Lists & Model/View", "Manage, prepare and display data.", 20, 27},
        {"gesture-touch-click", "Gesture, Touch & Click",
         "Handle touch and mouse input from the user.", 13, 13},
        {"multimedia-camera", "Multimedia & Camera",
         "Display videos, use the camera and scan QR codes.", 11, 9},
        {"animations", "Animations", "Create smooth animation, from simple to complex, easily.", 8,
         9},
        {"store-access-data-files", "Store & Access Data and Files",
         "Use databases, open and store files and PDFs.", 6, 10},
        {"networking-connectivity-rest", "Networking, Connectivity & REST",
         "Connect to servers or other devices and transfer data.", 9, 8},
        {"threads-timers", "Threads & Timers",
         "Threads, Multithreading, Timers, delayed code execution, handlers at a specified "
         "interval.",
         2, 3},
        {"location-maps", "Location & Maps", "Use maps and location services.", 7, 6},
        {"charts", "Charts", "Display data with various charts.", 14, 14},
        {"sensors", "Sensors", "Use native device sensors, like gyroscope or GPS.", 3, 4},
        {"monetization", "Monetization", "Ads and in-app purchases.", 7, 7},
        {"analytics-telemetry", "Analytics and Telemetry",
         "Analyze user behavior and observe app functionality.", 4, 3},
        {"firebase-cloud-backend", "Firebase Cloud Backend",
         "Connect your app with Google Firebase services.", 3, 1},
        {"push-notifications", "Push Notifications", "Trigger remote and local push notifications.",
         2, 2},
        {"social-gamification", "Social & Gamification",
         "Authenticate, connect and engage your users.", 6, 5},
        {"ar", "Augmented Reality (AR)", "Add Augmented Reality to your app.", 1, 1},
};

// clang-format off
const char *const ListedComponents[] = {
        "appactivityindicator", "appbutton", "appcard", "appcardswipearea", "appcheckbox",
        "appimage", "apppaper", "appradio", "apprangeslider", "applesignin", "applesigninbutton",
        "appslider", "appswitch", "apptabbar", "apptext", "apptextedit", "apptextfield",
        "apptooltip", "datepicker", "floatingactionbutton", "icon", "iconbutton", "imagepicker",
        "pagecontrol", "pictureviewer", "roundedimage", "searchbar", "combobox", "dial",
        "flipable", "radiobutton", "spinbox", "tumbler", "webview", "nativeutils", "speechtotext",
        "zeroconf", "appmodal", "appoverlay", "dialog", "inputdialog", "nativeclass",
        "nativeobject", "nativeobjectutils", "nativeview", "nativeviewbinding", "contacts",
        "displayalertdialog", "displayalertsheet", "displaycamerapicker", "displaydatepicker",
        "displayimagepicker", "displaymessagebox", "displaytextinput", "openurl", "sendemail",
        "share", "page", "flickablepage", "listpage", "column", "row", "grid", "flow", "repeater",
        "app", "activityindicatorbaritem", "appdrawer", "iconbuttonbaritem", "navigation",
        "navigationbar", "navigationbaritem", "navigationbarrow", "navigationitem",
        "navigationstack", "tabcontrol", "textbuttonbaritem", "applistview", "applistitem",
        "simplerow", "swipeoptionscontainer", "simplesection", "sectionselect", "jsonlistmodel",
        "scrollindicator", "sortfilterproxymodel", "allof", "anyof", "expressionfilter",
        "stringsorter", "pulltorefreshhandler", "visibilityrefreshhandler", "gridview",
        "listmodel", "objectmodel", "pathview", "xmllistmodel", "appflickable", "ripplemousearea",
        "drag", "draghandler", "droparea", "flickable", "mousearea", "taphandler",
        "multipointtoucharea", "pincharea", "pinchevent", "pointhandler", "hoverhandler",
        "alphavideo", "youtubewebplayer", "audio", "camera", "mediaplayer", "soundeffect", "video",
        "videooutput", "scene3d", "cuboidmesh", "forwardrenderer", "fileutils",
        "downloadableresource", "appsettings", "labssettings", "storage", "firebasedatabase",
        "webstorage", "firebasestorage", "sqlite", "anchoranimation", "propertyanimation",
        "coloranimation", "numberanimation", "sequentialanimation", "parallelanimation",
        "animator", "behavior", "httprequest", "bluetoothlecharacteristic", "bluetoothledevice",
        "bluetoothleservice", "bluetoothlemanager", "websocket", "workerscript", "timer", "appmap",
        "mapquickitem", "maproute", "geocodemodel", "placesearchmodel", "plugin", "positionsource",
        "areaseries", "barseries", "lineseries", "pieseries", "percentbarseries",
        "stackedbarseries", "horizontalbarseries", "horizontalpercentbarseries",
        "horizontalstackedbarseries", "scatterseries", "splineseries", "boxplotseries",
        "polarchartview", "candlestickseries", "accelerometer", "compass", "admobbanner",
        "admobbannernative", "admobinterstitial", "admobrewardedvideo", "chartboost", "store",
        "syncedstore", "amplitude", "flurry", "googleanalytics", "hockeyapp", "firebaseauth",
        "localnotifications", "onesignal", "facebook", "zentogamenetwork", "zentomultiplayer",
        "socialview", "wikitudearview", "theme"};

// The order is that of the file and differs from the order of ListedCategories. It serves twice:
// recordsInListedOrder() compares it as a whole, and categoryCounts() picks each category's
// examples from it. A new example must be put at its place in the file, with its category's count
// and the counts in statedCounts_data() raised to match.
const char *const ListedExamples[] = {
        "amplitude-basic", "flurry-basic", "googleanalytics-basic", "anchoranimation-basic",
        "animator-basic", "behavior-basic", "coloranimation-basic", "numberanimation-basic",
        "parallelanimation-basic", "propertyanimation-basic", "sequentialanimation-basic",
        "animations-complex", "wikitudearview-basic", "areaseries-basic", "barseries-basic",
        "lineseries-basic", "pieseries-basic", "percentbarseries-basic", "stackedbarseries-basic",
        "horizontalbarseries-basic", "horizontalpercentbarseries-basic",
        "horizontalstackedbarseries-basic", "scatterseries-basic", "splineseries-basic",
        "boxplotseries-basic", "polarchartview-basic", "candlestickseries-basic",
        "appbutton-basic", "appbutton-icons", "appcard-basic", "appcard-swipeable-basic",
        "appcardswipearea-basic", "applistitem-basic", "applistitem-advanced", "appcheckbox-basic",
        "appimage-basic", "apppaper-basic", "apprangeslider-basic", "appradio-basic",
        "appslider-basic", "apple-signin-basic", "appswitch-basic", "appswitchupdatechecked-basic",
        "apptabbar-basic", "apptext-basic", "apptextedit-basic", "apptexteditvisiblecursor-basic",
        "apptextfield-basic", "apptextfieldvalidator-basic", "apptextfieldinputmode-basic",
        "apptextfieldkeyboard-basic", "floatingactionbutton-basic", "icon-basic",
        "iconbutton-basic", "imagepicker-basic", "pagecontrol-basic", "pictureviewer-basic",
        "roundedimage-basic", "appactivityindicator-basic", "searchbar-basic",
        "searchbar-pull-to-refresh-basic", "combobox-basic", "dial-basic", "flipable-basic",
        "radiobutton-basic", "spinbox-basic", "tumbler-basic", "webview-basic",
        "webview-navigationdrawer-basic", "appmodal-basic", "appmodal-customheight-basic",
        "appmodal-modalwithnavigation-basic", "appoverlay-basic", "appoverlay-dialog",
        "dialog-basic", "inputdialog-basic", "inputdialog-advanced", "nativedialog-basic",
        "native-components-button", "native-components-api", "native-components-message",
        "native-components-mapview", "native-components-webview", "nativeutils-complex",
        "nativeutils-appmodal", "nativeutils-dialog", "nativeutils-keychain",
        "nativeutils-inputdialog", "nativeutils-displayalertdialog",
        "nativeutils-displayalertsheet", "nativeutils-displaycamerapicker",
        "nativeutils-displaydatepicker", "datepicker-simple", "apptooltip-one-item",
        "apptooltip-onboarding-tour", "nativeutils-displayimagepicker",
        "nativeutils-displaymessagebox", "nativeutils-displaytextinput", "nativeutils-openurl",
        "nativeutils-sendemail", "nativeutils-share", "nativeutils-contacts-basic",
        "nativeutils-connectiontype", "nativeutils-nfc", "speechtotext-example",
        "firebaseauth-basic", "firebasedatabase-basic", "firebasestorage-basic",
        "appflickable-basic", "drag-basic", "draghandler-basic", "droparea-basic",
        "flickable-basic", "hoverhandler-basic", "mousearea-basic", "multipointtoucharea-basic",
        "pincharea-basic", "pinchevent-basic", "pointhandler-basic", "ripplemousearea-basic",
        "taphandler-basic", "applistview-basic", "applistviewswipeable-basic",
        "addremoveitems-basic", "addremoveitemsjsonlistmodel-basic", "customlistitems-basic",
        "foldablesubsections-basic", "draggablelistmodelitemsexample-advanced", "gridview-basic",
        "jsonlistmodel-basic", "sorting-jsonlistmodel-basic", "listmodel-basic",
        "objectmodel-basic", "pathview-basic", "pulltorefreshhandler-basic",
        "pulltorefreshhandler-appflickable", "scrollindicator-basic", "sectionselect-basic",
        "simplerow-basic", "simplesection-basic", "sortfilterproxymodel-basic",
        "sortfilterproxymodel-anyofallof", "swipeoptionscontainer-basic",
        "visibilityrefreshhandler-basic", "xmllistmodel-basic", "simplexmllistmodel-basic",
        "alphavideo-basic", "audio-basic", "camera-basic", "mediaplayer-basic",
        "soundeffect-basic", "video-basic", "videooutput-basic", "youtubewebplayer-basic",
        "3d-basic", "appmap-basic", "mapquickitem-basic", "maproute-basic", "geocodemodel-basic",
        "placesearchmodel-basic", "plugin-basic", "positionsource-basic", "admobbanner-basic",
        "admobbannernative-basic", "admobinterstitial-basic", "admobrewardedvideo-basic",
        "chartboost-basic", "store-basic", "syncedstore-basic", "activityindicatorbaritem-basic",
        "app-basic", "app-lifecycle", "app-orientation", "appdrawer-basic",
        "drawerheaderfooter-basic", "drawerdisplayoptions-basic", "iconbuttonbaritem-basic",
        "navigation-basic", "navigation-bottom-android", "navigationbar-basic",
        "navigationbaritem-basic", "navigationbarrow-basic", "navigationitem-basic",
        "navigationstack-basic", "splitview-basic", "tabcontrol-basic", "textbuttonbaritem-basic",
        "downloadableresource-basic", "network-service-discovery", "httprequest-basic",
        "httprequest-advanced", "websocket-basic", "bt-battery-basic", "bt-notify-basic",
        "bt-readwrite-basic", "workerscript-basic", "workerscript-advanced", "timer-basic",
        "accelerometer-basic", "simpleaccelerometer-basic", "compass-basic", "facebook-basic",
        "zentogamenetwork-basic", "zentomultiplayer-basic", "socialview-basic", "column-basic",
        "flickablepage-basic", "flow-basic", "grid-basic", "listpage-basic",
        "dynamiclistpage-basic", "listpageparsejson-basic", "page-basic", "pagenavbarhide-basic",
        "pagenavbartitleitem-basic", "customtitle-basic", "pagelayouts-basic", "repeater-basic",
        "row-basic", "layoutusingpositioners-basic", "localnotifications-basic", "onesignal-basic",
        "appsettings-basic", "downloadableresource-basic-1", "fileutils-basic",
        "labsettings-basic", "sqlite-basic", "storage-basic", "webstorage-basic", "theme-basic",
        "stylingblur-basic", "customiconfont-basic"};
// clang-format on

// Records for components that examples name and the list above lacks: the NFC reader the NFC
// example shows and the store purchase the store example sells through. They come after the
// listed components, so each adds one to its category's count.
struct AddedComponent
{
    // Appended after the listed ids in the table's order, so the file must have these records at
    // its end in the same order.
    const char *id;
    const char *title;
    // One category only, compared with the id in ListedCategory; a misspelt one would add to no
    // count.
    const char *category;
};
// Brings "dialogs-native-widgets" from 17 to 18 components and "monetization" from 7 to 8.
const AddedComponent AddedComponents[] = {
        {"nfc", "NFC", "dialogs-native-widgets"},
        {"storepurchase", "StorePurchase", "monetization"},
};

// The platforms in the order the files write them, as lists are compared element by element.
const QStringList All {"windows", "osx", "linux", "ios", "android", "wasm"};

// Turns a row into one line of text, so that a failed comparison prints readable rows and whole
// lists can be compared at once. An empty list leaves an empty field: an example without platforms
// shows "|  |" with two spaces.
QString describe(const CatalogueCheck::ExampleRow &row)
{
    return QStringLiteral("%1 | %2 | %3 | %4 | %5 | %6")
            .arg(row.id, row.title, row.folder, row.mainFile, row.runnable.join(QLatin1Char(',')),
                 row.usedComponents.join(QLatin1Char(',')));
}

// Shows the yes-or-no value as a word, "Qt" for a Qt type and "SDK" for any other, which the
// expected texts spell out.
QString describe(const CatalogueCheck::ComponentRow &row)
{
    return QStringLiteral("%1 | %2 | %3").arg(row.id, row.title, row.qtComponent ? "Qt" : "SDK");
}

// All texts go into one arg() call, which fills the places in a single pass. With one call after
// the other, a percent sign and digit in a description could be taken for a place to fill.
QString describe(const CatalogueCheck::CategoryRow &row)
{
    return QStringLiteral("%1 | %2 | %3 | %4").arg(row.id, row.name, row.description, row.icon);
}

// Converts a constant table to a list of texts, from begin up to but not including end, in the
// table's order.
QStringList listed(const char *const *begin, const char *const *end)
{
    QStringList ids;
    for (auto it = begin; it != end; ++it)
        ids.append(QString::fromLatin1(*it));
    return ids;
}

// The first part of the folder in which a category's examples lie. It equals the category's id
// except for "native-code-components", whose examples lie below "native-components".
QString folderOf(const QString &category)
{
    return category == QLatin1String("native-code-components") ? QStringLiteral("native-components")
                                                               : category;
}

} // namespace

// The start screen's categories, read in the file's order: the listed ones, in the listed order,
// with their names, descriptions and icons.
void tst_CatalogueCheck::categoriesInListedOrder()
{
    const CatalogueBundles bundles;
    QStringList expected;
    // The icon is not in the table but follows from the id: "controls" must have
    // "preview-assets/categories/category-controls.png".
    for (const ListedCategory &row : ListedCategories)
        expected.append(describe(CatalogueCheck::CategoryRow {
                row.id, row.name, row.description,
                QStringLiteral("preview-assets/categories/category-%1.png").arg(row.id)}));
    QStringList actual;
    for (const CatalogueCheck::CategoryRow &row : CatalogueCheck::categories(QStringLiteral(":/")))
        actual.append(describe(row));
    // Order, number and all four fields are compared in one step, so a category added to the file
    // fails until it is in the table.
    QCOMPARE(actual, expected);
}

// The components and the examples in the file's order: the listed ones, then the added
// components.
void tst_CatalogueCheck::recordsInListedOrder()
{
    const CatalogueBundles bundles;
    QStringList components = listed(std::begin(ListedComponents), std::end(ListedComponents));
    // Guards the table itself: an id dropped from both the table and the file would otherwise go
    // unnoticed.
    QCOMPARE(components.size(), 189);
    for (const AddedComponent &added : AddedComponents)
        components.append(QString::fromLatin1(added.id));
    // The ids are read by CatalogueCheck and not through readJson(), whose object would give them
    // in alphabetical order.
    QCOMPARE(CatalogueCheck::recordIds(QStringLiteral(":/"), QStringLiteral("components")),
             components);

    const QStringList examples = listed(std::begin(ListedExamples), std::end(ListedExamples));
    // As for the components, the number is fixed apart from the table; it is also the sum of the
    // examples in ListedCategories.
    QCOMPARE(examples.size(), 232);
    QCOMPARE(CatalogueCheck::recordIds(QStringLiteral(":/"), QStringLiteral("examples")), examples);
    QCOMPARE(CatalogueCheck::recordIds(QStringLiteral(":/"), QStringLiteral("collections")),
             QStringList {"input-controls"});
}

// Makes one row per category from ListedCategories. The number of components is corrected for the
// added ones, that of the examples is taken as it stands.
void tst_CatalogueCheck::categoryCounts_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("components");
    QTest::addColumn<int>("examples");
    for (const ListedCategory &row : ListedCategories) {
        int components = row.components;
        // Adds 1 for each added component of this category and nothing for the others, so
        // "monetization" expects 7 + 1 = 8 and "controls" stays at 32.
        for (const AddedComponent &added : AddedComponents)
            components += qstrcmp(added.category, row.id) == 0 ? 1 : 0;
        QTest::newRow(row.id) << QString::fromLatin1(row.id) << components << row.examples;
    }
}

// Each category's components and the examples in its folder, counted as its lists show them;
// the examples keep the file's order.
void tst_CatalogueCheck::categoryCounts()
{
    QFETCH(QString, category);
    QFETCH(int, components);
    QFETCH(int, examples);
    const CatalogueBundles bundles;
    // Only the number is compared here. Which components the file has, and in what order, is left
    // to recordsInListedOrder().
    QCOMPARE(CatalogueCheck::categoryComponents(QStringLiteral(":/"), category).size(), components);

    const QJsonObject records
            = readJson(QStringLiteral(":/appexamples.json")).value("examples").toObject();
    QStringList expected;
    // Walks the table and not the parsed object, whose keys are sorted: this gives the expected
    // ids in the file's order.
    for (const char *id : ListedExamples) {
        const QJsonObject record = records.value(QLatin1String(id)).toObject();
        // The slash makes the first part of the folder match as a whole, so that the short id "ar"
        // cannot match a folder whose name merely begins with these letters.
        if (record.value("folder").toString().startsWith(folderOf(category) + QLatin1Char('/')))
            expected.append(QString::fromLatin1(id));
    }
    QStringList actual;
    for (const CatalogueCheck::ExampleRow &row :
         CatalogueCheck::categoryExamples(QStringLiteral(":/"), category))
        actual.append(row.id);
    // The number comes from ListedCategories while the expected ids come from the folders in the
    // file. An example moved to another category changes both lists below alike, and only this
    // line notices it.
    QCOMPARE(actual.size(), examples);
    QCOMPARE(actual, expected);
}

// The rows give whole records in the form describe() writes them, chosen for their differences:
// another main file, fewer platforms, several components or no platform.
void tst_CatalogueCheck::typicalExamples_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("row");
    QTest::newRow("appbutton-basic")
            << "controls"
            << "appbutton-basic | AppButton Example | controls/appbutton | Example.qml | "
               "windows,osx,linux,ios,android,wasm | appbutton";
    QTest::newRow("appcard-swipeable-basic")
            << "controls"
            << "appcard-swipeable-basic | Swipeable AppCard Example | controls/appcard | "
               "SwipeableExample.qml | windows,osx,linux,ios,android,wasm | appcard";
    // Names "nfc", one of the added components: without that record the example would refer to an
    // id that does not exist.
    QTest::newRow("nativeutils-nfc")
            << "dialogs-native-widgets"
            << "nativeutils-nfc | NativeUtils NFC Example | dialogs-native-widgets/nativeutils | "
               "NfcExample.qml | ios,android | nfc";
    QTest::newRow("ripplemousearea-basic")
            << "gesture-touch-click"
            << "ripplemousearea-basic | RippleMouseArea Example | "
               "gesture-touch-click/ripplemousearea | Example.qml | android | ripplemousearea";
    // Runs on every platform but wasm and uses three components, so the order within both lists is
    // tested too.
    QTest::newRow("3d-basic")
            << "multimedia-camera"
            << "3d-basic | 3D Object with Rotation Sensor Example | "
               "multimedia-camera/3d | Example.qml | "
               "windows,osx,linux,ios,android | scene3d,cuboidmesh,forwardrenderer";
    // The gap after the main file is the empty platform list; its two spaces are part of the
    // expected text.
    QTest::newRow("store-basic")
            << "monetization"
            << "store-basic | Store Example | monetization/store | Example.qml |  | "
               "store,storepurchase";
}

// The example records given field by field, as their category's list reads them.
void tst_CatalogueCheck::typicalExamples()
{
    QFETCH(QString, category);
    QFETCH(QString, row);
    const CatalogueBundles bundles;
    QStringList found;
    for (const CatalogueCheck::ExampleRow &example :
         CatalogueCheck::categoryExamples(QStringLiteral(":/"), category)) {
        // The separator after the id makes it match as a whole, so an id that is only the
        // beginning of another one is not picked up.
        if (row.startsWith(example.id + QLatin1String(" | ")))
            found.append(describe(example));
    }
    // Expects a list of exactly one row. A record that is missing gives an empty list and a
    // repeated one gives two, and both fail.
    QCOMPARE(found, QStringList {row});
}

// The added components, each in its category's list as an SDK type, named by its example.
void tst_CatalogueCheck::addedComponents()
{
    const CatalogueBundles bundles;
    for (const AddedComponent &added : AddedComponents) {
        QStringList rows;
        // The list is taken from the category, so a record with the wrong category is missing from
        // it and fails the check below.
        for (const CatalogueCheck::ComponentRow &row :
             CatalogueCheck::categoryComponents(QStringLiteral(":/"), added.category))
            rows.append(describe(row));
        const QString expected = QStringLiteral("%1 | %2 | SDK").arg(added.id, added.title);
        // Any place in the list will do, as recordsInListedOrder() already fixes the order.
        QVERIFY2(rows.contains(expected), qPrintable(expected));
    }
}

// Each row names a count by the key under which statedCounts() collects it. The spelling must be
// the same in both places: an unknown key counts as 0.
void tst_CatalogueCheck::statedCounts_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("expected");
    // The rows for platforms cover every example once: 173 + 29 + 21 + 3 + 1 + 1 + 4 = 232. An
    // example that gains or loses a platform therefore changes two of them.
    QTest::newRow("runnable on all six") << "runnable windows,osx,linux,ios,android,wasm" << 173;
    QTest::newRow("runnable on all but wasm") << "runnable windows,osx,linux,ios,android" << 29;
    QTest::newRow("runnable on ios and android") << "runnable ios,android" << 21;
    QTest::newRow("runnable on osx, linux, ios, android") << "runnable osx,linux,ios,android" << 3;
    QTest::newRow("runnable on osx, ios, android") << "runnable osx,ios,android" << 1;
    QTest::newRow("runnable on android alone") << "runnable android" << 1;
    // The key ends in a space, as an empty platform list adds nothing after it.
    QTest::newRow("runnable nowhere") << "runnable " << 4;
    QTest::newRow("main file Example.qml") << "main file Example.qml" << 167;
    QTest::newRow("main file AdvancedExample.qml") << "main file AdvancedExample.qml" << 3;
    QTest::newRow("main file SimpleExample.qml") << "main file SimpleExample.qml" << 2;
    // Expects 0, which is what a key that was never counted gives. A main file such as
    // "SwipeableExample.qml" ends in the required text and does not count here.
    QTest::newRow("main files named otherwise") << "main file not ending in Example.qml" << 0;
    QTest::newRow("titles ending in Example") << "title ending in \" Example\"" << 214;
    QTest::newRow("Qt types") << "Qt type" << 71;
    QTest::newRow("listed components with a related one's icon")
            << "listed component with another's icon" << 15;
    // Taken over all components, the added ones included.
    QTest::newRow("components named by no example") << "component named by no example" << 4;
}

// The counts over all records of the bundled catalogue.
void tst_CatalogueCheck::statedCounts()
{
    QFETCH(QString, count);
    QFETCH(int, expected);
    const CatalogueBundles bundles;
    const QJsonObject file = readJson(QStringLiteral(":/appexamples.json"));
    const QJsonObject examples = file.value("examples").toObject();
    const QJsonObject components = file.value("components").toObject();
    const QStringList listedComponents
            = listed(std::begin(ListedComponents), std::end(ListedComponents));

    // A key starts at 0 when it is first raised, so counts need no preparation, and value() gives
    // 0 for one that was not raised at all.
    QMap<QString, int> counts;
    // Collects the used ids of all examples. It must be complete before the loop over the
    // components asks it, so the two loops cannot be joined.
    QSet<QString> named;
    for (const QJsonValue &value : examples) {
        const QJsonObject example = value.toObject();
        QStringList runnable;
        for (const QJsonValue &platform : example.value("runnable").toArray())
            runnable.append(platform.toString());
        // The platforms are joined in the order of the file. The same platforms in another order
        // would make a key of their own and lower the expected one.
        ++counts["runnable " + runnable.join(QLatin1Char(','))];
        const QString mainFile = example.value("mainFile").toString();
        ++counts["main file " + mainFile];
        if (!mainFile.endsWith(QLatin1String("Example.qml")))
            ++counts["main file not ending in Example.qml"];
        if (example.value("title").toString().endsWith(QLatin1String(" Example")))
            ++counts["title ending in \" Example\""];
        for (const QJsonValue &used : example.value("usedComponents").toArray())
            named.insert(used.toString());
    }
    for (auto it = components.begin(); it != components.end(); ++it) {
        const QJsonObject component = it.value().toObject();
        if (component.value("qtComponent").toBool())
            ++counts["Qt type"];
        // The icon a component has by its own id: for "appbutton" it is
        // "preview-assets/appexamples/components/appbutton/icon.png".
        const QString ownIcon
                = QStringLiteral("preview-assets/appexamples/components/%1/icon.png").arg(it.key());
        // Any other value counts, a missing icon too, as that reads as an empty text. Components
        // outside ListedComponents are left out, so the added ones do not alter the 15.
        if (listedComponents.contains(it.key()) && component.value("icon").toString() != ownIcon)
            ++counts["listed component with another's icon"];
        if (!named.contains(it.key()))
            ++counts["component named by no example"];
    }
    QCOMPARE(counts.value(count), expected);
}

// The examples that cannot be launched anywhere, and a Qt type among the sound players.
void tst_CatalogueCheck::notableRecords()
{
    const CatalogueBundles bundles;
    const QJsonObject file = readJson(QStringLiteral(":/appexamples.json"));
    QStringList nowhere;
    const QJsonObject examples = file.value("examples").toObject();
    for (auto it = examples.begin(); it != examples.end(); ++it) {
        // A missing list reads as an empty array and counts as running nowhere as well.
        if (it.value().toObject().value("runnable").toArray().isEmpty())
            nowhere.append(it.key());
    }
    // Makes the comparison independent of the order in which the records are visited; the expected
    // ids are in alphabetical order. Their number is the 4 of the row "runnable nowhere".
    nowhere.sort();
    QCOMPARE(nowhere,
             QStringList({"native-components-mapview", "onesignal-basic", "store-basic",
                          "syncedstore-basic"}));
    // Read through a chain of lookups: if any step is missing the result is false, so this also
    // fails when the record itself is gone.
    QVERIFY(file.value("components")
                    .toObject()
                    .value("soundeffect")
                    .toObject()
                    .value("qtComponent")
                    .toBool());

    // The only collection, as recordsInListedOrder() shows. Its members are checked one by one
    // because no table covers collections.
    const QJsonObject collection
            = file.value("collections").toObject().value("input-controls").toObject();
    QCOMPARE(collection.value("title").toString(), QStringLiteral("Input Controls"));
    QCOMPARE(collection.value("folder").toString(), QStringLiteral("collections"));
    QCOMPARE(collection.value("baseDir").toString(), QStringLiteral("input-controls"));
    QCOMPARE(collection.value("mainFile").toString(), QStringLiteral("Example.qml"));
    QCOMPARE(collection.value("runnable").toVariant().toStringList(), All);
    QCOMPARE(collection.value("usedComponents").toVariant().toStringList(),
             QStringList {"appbutton"});
    // For a collection the folder comes before the base folder, "collections/input-controls". An
    // example has them the other way round, as in "components/controls/appbutton".
    QVERIFY(QFile::exists(":/appexamples/collections/input-controls/Example.qml"));
}

// One row per category, so that a failure names the category and the others are still checked.
void tst_CatalogueCheck::categoryRecordsComplete_data()
{
    QTest::addColumn<QString>("category");
    for (const ListedCategory &row : ListedCategories)
        QTest::newRow(row.id) << QString::fromLatin1(row.id);
}

// Every record of the category has its texts, and every icon it names is drawn, with its
// thumbnail, in the bundle's asset folder.
void tst_CatalogueCheck::categoryRecordsComplete()
{
    QFETCH(QString, category);
    const CatalogueBundles bundles;
    // The records come from the bundle, but the pictures are looked for in a folder on disk that
    // the build passes in as a text literal.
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
    // The records are arranged for this test: "zbutton" stands before "abutton" so that file order
    // and key order differ, and "other" belongs to another category. The empty "label" of
    // "abutton" is the one missing text that must be reported, while the empty "docLink" members
    // and the empty lists must not be.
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
    // The object lives to the end of the test, so the file has to be closed here; otherwise the
    // text could still be in its buffer when the checks read the file.
    file.close();
    // Pictures and thumbnails, the latter with "thumb-300." before the name. The thumbnail of
    // "a.png" is left out so that there is a problem to find. Creating empty files is enough for
    // what is expected below.
    for (const char *picture : {"c.png", "thumb-300.c.png", "z.png", "thumb-300.z.png", "a.png"}) {
        QFile icon(dir.filePath(picture));
        QVERIFY(icon.open(QIODevice::WriteOnly));
    }

    QStringList examples;
    for (const CatalogueCheck::ExampleRow &row :
         CatalogueCheck::categoryExamples(root.path(), "controls"))
        examples.append(describe(row));
    // "other-basic" must be absent, as its folder begins with "pages-layout". The second row ends
    // in two empty fields, for no platform and no component.
    QCOMPARE(examples,
             QStringList({"zbutton-basic | Z | controls/zbutton | Example.qml | linux | zbutton",
                          "abutton-basic | A | controls/abutton | AExample.qml |  | "}));
    QStringList components;
    for (const CatalogueCheck::ComponentRow &row :
         CatalogueCheck::categoryComponents(root.path(), "controls"))
        components.append(describe(row));
    // "zbutton" comes first as in the file; sorted by key it would be second.
    QCOMPARE(components, QStringList({"zbutton | ZButton | SDK", "abutton | AButton | Qt"}));

    // The same folder serves as the catalogue's root and as the folder of the pictures. In
    // categoryRecordsComplete() the two are different places.
    QStringList problems
            = CatalogueCheck::categoryRecordProblems(root.path(), root.path(), "controls");
    // Sorting frees the test from the order in which the problems are found. "\"abutton\"" comes
    // before "\"abutton-basic\"" because the quote sorts before the hyphen.
    problems.sort();
    // The missing thumbnail is reported for each record that uses the icon, here a component and
    // an example. The records of "other" lack texts and an icon too, but bring no problem, as only
    // the category asked for is checked.
    QCOMPARE(problems,
             QStringList({"\"abutton\": icon \"a.png\" has no thumbnail",
                          "\"abutton\": no \"label\"",
                          "\"abutton-basic\": icon \"a.png\" has no thumbnail"}));
}

// The tests read files and JSON only, so a core application without a window system is enough and
// no display is needed.
QTEST_GUILESS_MAIN(tst_CatalogueCheck)
#include "tst_cataloguecheck.moc"
