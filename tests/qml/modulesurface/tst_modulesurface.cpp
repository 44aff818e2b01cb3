// The surface of the game module "Orvix 2.0" and of the umbrella "Zento 3.0" as a project sees
// it: every file their module definitions name exists, every public type instantiates from
// QML (driven by the definitions and the type registry, so new types are covered as they
// come), the type description lists every native type of the umbrella, the game window item
// under its file selector, and the SDK's own translations.
#include <zentoapplication.h>

#include <sdkengine.h>

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtQml/private/qqmldirparser_p.h>
#include <QtQml/private/qhashedstring_p.h>
#include <QtQml/private/qqmlmetatype_p.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

#include <algorithm>
#include <memory>

namespace {

// A module to check, with the major version that both the import statement and the search of the
// type registry use.
struct Module
{
    const char *uri;
    int majorVersion;
};

// The table tests loop over this list, so a module added here gets its rows without further code.
// Its qmldir has to lie in the resources under :/qml/ and the URI.
const Module modules[] = {{"Orvix", 2}, {"Zento", 3}};

// Types left out of the instantiation table, with the reason.
struct Exclusion
{
    // The bare QML type name. The module is not compared, so an entry applies to both modules.
    const char *name;
    const char *reason;
};

const Exclusion exclusions[] = {
        // Both load web content from outside the machine as soon as they exist; their own
        // tests run them against stand-ins on loopback.
        {"AppMap", "loads map tiles from a web service"},
        {"YouTubeWebPlayer", "needs the web engine and loads the player from a web service"},
};

// Returns null for a type that should be tested. Otherwise the text is a string literal, so the
// pointer stays valid and can go straight to QSKIP.
const char *exclusionReason(const QString &name)
{
    for (const Exclusion &exclusion : exclusions) {
        if (name == QLatin1String(exclusion.name))
            return exclusion.reason;
    }
    return nullptr;
}

// A file that cannot be opened gives the same empty string as an empty one, so callers that need
// the text check for that.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The result ends in a slash, for example ":/qml/Orvix/", so callers append file names directly.
QString moduleFolder(const char *uri)
{
    return QStringLiteral(":/qml/%1/").arg(QLatin1String(uri));
}

// The files a module definition names: its components, scripts and type descriptions.
QStringList namedFiles(const QString &qmldirText)
{
    QStringList files;
    for (const QString &line : qmldirText.split(QLatin1Char('\n'))) {
        // simplified() turns tabs, repeated spaces and a trailing carriage return into single
        // spaces, so the word counts below do not depend on the layout of the line.
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty() || words.first().startsWith(QLatin1Char('#')))
            continue;
        const QString &keyword = words.first();
        // A line is recognised by its keyword and its number of words, with the file name last:
        // two words for typeinfo, four for a singleton, three for a plain type or script. "depends
        // QtQuick 2.12" also has three words but names a version, which is why such lines are
        // excluded by keyword.
        if (keyword == QLatin1String("typeinfo") && words.size() == 2)
            files << words.last();
        else if (keyword == QLatin1String("singleton") && words.size() == 4)
            files << words.last();
        else if (words.size() == 3 && keyword != QLatin1String("depends")
                 && keyword != QLatin1String("import"))
            files << words.last();
    }
    return files;
}

// Composite types are QML documents and are covered by the module definition, so they are left out
// here. A name can occur more than once in the result, and callers have to allow for that. The
// registry belongs to the whole process and has to be filled first, which initTestCase sees to.
QList<QQmlType> registeredNativeTypes(const char *uri, int majorVersion)
{
    QList<QQmlType> result;
    const QList<QQmlType> all = QQmlMetaType::qmlAllTypes();
    for (const QQmlType &type : all) {
        if (type.module() == QLatin1String(uri) && type.majorVersion() == majorVersion
            && !type.isComposite() && !type.isCompositeSingleton())
            result << type;
    }
    return result;
}

} // namespace

// Both the data functions and the tests use the one engine of initTestCase, which Qt Test runs
// before them. The test functions run in the order of their declaration, which matters for those
// that change the shared engine or application object.
class tst_ModuleSurface : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void definitionFilesExist_data();
    void definitionFilesExist();
    void missingFileIsCaught();
    void instantiate_data();
    void instantiate();
    void typeDescriptionListsNativeTypes();
    void gameWindowAsItem();
    void translations_data();
    void translations();

private:
    QQmlEngine *m_engine = nullptr;
    // Returned by initializeSdkEngine and deleted here in cleanupTestCase; gameWindowAsItem also
    // changes its state.
    ZentoApplication *m_app = nullptr;
};

void tst_ModuleSurface::initTestCase()
{
    m_engine = new QQmlEngine;
    m_app = initializeSdkEngine(m_engine);
}

void tst_ModuleSurface::cleanupTestCase()
{
    // The engine is deleted while the application object set up for it still exists, not the other
    // way round.
    delete m_engine;
    delete m_app;
}

void tst_ModuleSurface::definitionFilesExist_data()
{
    QTest::addColumn<QString>("path");
    for (const Module &module : modules) {
        const QString folder = moduleFolder(module.uri);
        const QString text = readText(folder + QLatin1String("qmldir"));
        // Without this check an unreadable module definition would give no rows, and the loss
        // would go unnoticed.
        QVERIFY2(!text.isEmpty(), module.uri);
        for (const QString &file : namedFiles(text))
            QTest::addRow("%s %s", module.uri, qPrintable(file)) << folder + file;
    }
}

void tst_ModuleSurface::definitionFilesExist()
{
    QFETCH(QString, path);
    // The path is folded first, so a name in the definition that climbs with "../" is looked up at
    // its real place in the resources.
    QVERIFY2(QFile::exists(QDir::cleanPath(path)), qPrintable(path));
}

void tst_ModuleSurface::missingFileIsCaught()
{
    // The reading above sees every kind of line that names a file.
    const QString text = QStringLiteral("module Orvix\n# Comment 2.0 core/X.qml\n"
                                        "typeinfo orvix.qmltypes\ndepends QtQuick 2.12\n"
                                        "Missing 2.0 core/Missing.qml\n"
                                        "singleton Lonely 2.0 core/Lonely.qml\n"
                                        "Helpers 2.0 core/helpers.js\n");
    // Of the seven lines four name a file. The module line, the comment and the dependency must
    // drop out, although the comment holds something that looks like a path.
    QCOMPARE(namedFiles(text),
             (QStringList {"orvix.qmltypes", "core/Missing.qml", "core/Lonely.qml",
                           "core/helpers.js"}));
    // Shows that the existence check used above does say no for a file that is not in the
    // resources.
    QVERIFY(!QFile::exists(moduleFolder("Orvix") + QLatin1String("core/Missing.qml")));
}

void tst_ModuleSurface::instantiate_data()
{
    QTest::addColumn<QString>("uri");
    QTest::addColumn<int>("majorVersion");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("singleton");

    for (const Module &module : modules) {
        // Shared by the two loops below, so a name gets one row per module even if it is listed
        // for several versions or is both a document and a native type.
        QSet<QString> names;
        // The documents of the module definition.
        QQmlDirParser parser;
        // parse() returns true when it finds errors, hence the negation.
        QVERIFY(!parser.parse(readText(moduleFolder(module.uri) + QLatin1String("qmldir"))));
        for (const QQmlDirParser::Component &component : parser.components()) {
            // Internal components are closed to projects, so a test document could not name them
            // either.
            if (component.internal || names.contains(component.typeName))
                continue;
            names.insert(component.typeName);
            QTest::addRow("%s %s", module.uri, qPrintable(component.typeName))
                    << QString::fromLatin1(module.uri) << module.majorVersion << component.typeName
                    << component.singleton;
        }
        // The native types registered for the URI that a project may create or use; a name
        // registered twice is the type it resolves to.
        for (const QQmlType &registered : registeredNativeTypes(module.uri, module.majorVersion)) {
            // Types registered without a QML name have an empty one and cannot be written in a
            // document.
            const QString name = registered.elementName();
            if (name.isEmpty() || names.contains(name))
                continue;
            // The name is noted before the check for creatable types, so further registrations of
            // it are passed over as well.
            names.insert(name);
            // The lookup asks for minor version 0, the same version that instantiate() imports, so
            // the row describes the type which the test document will really get.
            const QQmlType type = QQmlMetaType::qmlType(QHashedStringRef(name),
                                                        QHashedStringRef(QLatin1String(module.uri)),
                                                        module.majorVersion, 0);
            // Types registered just for their enums or attached properties, or as uncreatable,
            // cannot stand in a document as an object and get no row.
            if (!type.isCreatable() && !type.isSingleton())
                continue;
            QTest::addRow("%s %s (native)", module.uri, qPrintable(name))
                    << QString::fromLatin1(module.uri) << module.majorVersion << name
                    << type.isSingleton();
        }
    }
}

void tst_ModuleSurface::instantiate()
{
    QFETCH(QString, uri);
    QFETCH(int, majorVersion);
    QFETCH(QString, name);
    QFETCH(bool, singleton);
    // The check comes before the component is built, so an excluded type is never created.
    if (const char *reason = exclusionReason(name))
        QSKIP(reason);

    // For the second module this gives "import QtQuick 2.12" and "import Zento 3.0".
    const QString import
            = QStringLiteral("import QtQuick 2.12\nimport %1 %2.0\n").arg(uri).arg(majorVersion);
    // A singleton cannot be created with braces. It is read into a property instead, which makes
    // the engine produce its instance.
    const QString body = singleton
            ? QStringLiteral("QtObject { property var instance: %1 }\n").arg(name)
            : QStringLiteral("%1 {}\n").arg(name);
    QQmlComponent component(m_engine);
    component.setData((import + body).toUtf8(), QUrl(QStringLiteral("qrc:/instantiate.qml")));
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    // A singleton that cannot be resolved gives a warning at run time, while the surrounding
    // QtObject is still created. The instance therefore has to be checked by itself.
    if (singleton)
        QVERIFY(object->property("instance").value<QObject *>());
}

void tst_ModuleSurface::typeDescriptionListsNativeTypes()
{
    const QString description = readText(moduleFolder("Zento") + QLatin1String("zento.qmltypes"));
    QVERIFY(!description.isEmpty());
    QSet<QString> exported;
    // Matches export entries such as "Zento/Dialog 3.0" and captures the name. The star lets an
    // empty name match too, so that the check after the loop can find it.
    const QRegularExpression exportEntry(QStringLiteral("\"Zento/([A-Za-z0-9_]*) 3\\.0\""));
    for (auto match = exportEntry.globalMatch(description); match.hasNext();)
        exported.insert(match.next().captured(1));
    QVERIFY2(!exported.contains(QString()), "an export without a name");

    QStringList missing;
    // The comparison runs one way: each named native type must be in the description, while extra
    // entries in the description are not reported.
    for (const QQmlType &type : registeredNativeTypes("Zento", 3)) {
        if (!type.elementName().isEmpty() && !exported.contains(type.elementName()))
            missing << QStringLiteral("%1 (%2)").arg(type.elementName(),
                                                     QLatin1String(type.typeName()));
    }
    // Sorting makes the message the same from run to run, whatever order the registry gives.
    std::sort(missing.begin(), missing.end());
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not in zento.qmltypes: ")
                        + missing.join(QStringLiteral(", "))));
}

void tst_ModuleSurface::gameWindowAsItem()
{
    // Under the file selector the game window is a plain game window item.
    m_app->setGameWindowIsItem();
    // The switch above stays on, as nothing in this class turns it back. The instantiate rows come
    // earlier in the slot order and so run without it.
    QQmlComponent component(m_engine);
    component.setData("import QtQuick 2.12\n"
                      "Loader { source: \"qrc:/qml/Orvix/core/GameWindowInternal.qml\" }\n",
                      QUrl(QStringLiteral("qrc:/host.qml")));
    std::unique_ptr<QObject> loader(component.create());
    QVERIFY2(loader, qPrintable(component.errorString()));
    // The Loader also holds objects that are not items, so the conversion to QQuickItem is the
    // real check: for a window it gives null.
    auto *item = loader->property("item").value<QQuickItem *>();
    QVERIFY(item);
    // The count is fixed, so adding or removing a resolution in the menu means changing this
    // number.
    QCOMPARE(item->property("resolutionMenuItems").toList().size(), 19);
    QCOMPARE(item->property("scaleMode").toString(), QStringLiteral("letterbox"));
}

void tst_ModuleSurface::translations_data()
{
    // Each row gives a language and two texts expected from it. English comes after German, so its
    // row also shows that the language can be switched again on the same engine.
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("justNow");
    QTest::newRow("de_DE") << "de_DE"
                           << "Abbrechen"
                           << "gerade eben";
    QTest::newRow("en_EN") << "en_EN"
                           << "Cancel"
                           << "just now";
}

void tst_ModuleSurface::translations()
{
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QFETCH(QString, justNow);
    // Checked first, so that a translation file left out of the resources is told apart from one
    // that is not applied.
    QVERIFY(QFile::exists(QStringLiteral(":/qml/Orvix/translations/%1.qm").arg(language)));

    QObject *translation = m_engine->rootContext()
                                   ->contextProperty(QStringLiteral("translation"))
                                   .value<QObject *>();
    QVERIFY(translation);
    bool loaded = false;
    // invokeMethod itself returns false when no method fits the name and arguments. The method's
    // own answer arrives in "loaded" and is judged separately.
    QVERIFY(QMetaObject::invokeMethod(translation, "selectLanguage", Q_RETURN_ARG(bool, loaded),
                                      Q_ARG(QString, language)));
    // The project has no translations of its own: the SDK's are the ones in use.
    QVERIFY(!loaded);

    QQmlComponent component(m_engine);
    // The document is created after the language is chosen, so its texts are evaluated in that
    // language. The date is taken at that moment, which puts it in the formatter's "just now"
    // range.
    component.setData("import QtQuick 2.12\nimport Zento 3.0\n"
                      "Dialog { property string ago: DateFormatter.prettyDateTime(new Date()) }\n",
                      QUrl(QStringLiteral("qrc:/translated.qml")));
    std::unique_ptr<QObject> dialog(component.create());
    QVERIFY2(dialog, qPrintable(component.errorString()));
    // The label is not set in the document, so this reads the dialog's own default, "Abbrechen" in
    // the German row.
    QCOMPARE(dialog->property("negativeActionLabel").toString(), cancel);
    QCOMPARE(dialog->property("ago").toString(), justNow);
}

// As the Q_OBJECT class is declared in this source file, the moc output has to be included after
// it.
QTEST_MAIN(tst_ModuleSurface)
#include "tst_modulesurface.moc"
