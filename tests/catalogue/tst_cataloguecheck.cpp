#include <cataloguebundles.h>
#include <cataloguecheck.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qtemporarydir.h>
#include <QtTest/qtest.h>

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

private:
    static QJsonObject readJson(const QString &path);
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
 "runnable": ["linux", "wasm"], "usedComponents": ["appbutton"]}}})";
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
    QTest::newRow("unknown component in demo")
            << true << "\"usedComponents\": [\"appbutton\"]"
            << "\"usedComponents\": [\"gone\"]"
            << "\"music-streaming\": \"usedComponents\" names \"gone\", which does not exist";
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

QTEST_GUILESS_MAIN(tst_CatalogueCheck)
#include "tst_cataloguecheck.moc"
