/*
 * Checks which translation OrvixTranslation loads for a requested language and what it stores in
 * the settings. Each test starts with cleared settings and a fresh object that has two folders:
 * one for the application's texts and one for its internal object, which supplies the SDK's texts.
 * A request goes through selectLanguage(), which stores the name as given and then loads the best
 * matching file. The outcome is read back through activeLanguage(), through Qt's own translate()
 * and through QSettings. Restarts are played through by building a new object on the same settings
 * or by running a probe program twice.
 */
#include <orvixtranslation.h>

#include <processrunner.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qlocale.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <memory>

#include <sys/stat.h>

// The .qm files are compiled by the build from tests/core/data/translations.
class tst_OrvixTranslation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Runs before each test function, and cleanup() after each, also when the test failed.
    void init();
    void cleanup();

    void fallbackChain_data();
    void fallbackChain();
    void noFileAtAll();
    void folderGivenAsUrl_data();
    void folderGivenAsUrl();
    void applicationTranslationsWin();
    void useSystemLanguageReachesInternalObject();
    void languageSurvivesRestart();
    void storedChoiceIsNotWrittenAgain();
    void choiceIsKeptWithTheProgramsSettings();

private:
    // Hands ownership to the caller. The result already reflects stored settings, so these have to
    // be cleared or prepared before the call.
    std::unique_ptr<OrvixTranslation> createTranslation();

    QString m_appFolder;
    QString m_sdkFolder;
    // Rebuilt for each test. Where a test replaces it, reset() comes first: a plain assignment
    // would create the new object while the old one is still alive.
    std::unique_ptr<OrvixTranslation> m_translation;
};

void tst_OrvixTranslation::initTestCase()
{
    m_appFolder = QStringLiteral(TRANSLATIONS_DIR "/app");
    m_sdkFolder = QStringLiteral(TRANSLATIONS_DIR "/sdk");
    // Stops early if the build did not produce the files. Otherwise the tests would fail later
    // with results that look like wrong fallbacks.
    QVERIFY(QFile::exists(m_appFolder + QStringLiteral("/de_DE.qm")));
    QVERIFY(QFile::exists(m_appFolder + QStringLiteral("/en_EN.qm")));
    // QSettings() derives its file from the application and organisation names, so the name has to
    // be set before init() first opens the settings.
    QCoreApplication::setApplicationName(QStringLiteral("tst_orvixtranslation"));
}

void tst_OrvixTranslation::init()
{
    // Clearing comes before the object is created, because a choice left by the previous test
    // would be picked up as if the program had been restarted.
    QSettings().clear();
    m_translation = createTranslation();
}

void tst_OrvixTranslation::cleanup()
{
    m_translation.reset();
}

std::unique_ptr<OrvixTranslation> tst_OrvixTranslation::createTranslation()
{
    auto translation = std::make_unique<OrvixTranslation>(nullptr, false);
    // The internal object gets its own folder before the outer one is set up. One selectLanguage()
    // on the outer object later loads from both.
    translation->internalTranslation()->setTranslationFolder(m_sdkFolder);
    translation->setTranslationFolder(m_appFolder);
    return translation;
}

// The rows follow the order of the search: the exact file, then a file of the same language, then
// en_EN. So de_AT and plain de both end at de_DE, en_US ends at en_EN through its prefix, and
// fr_FR gets there as the last resort.
void tst_OrvixTranslation::fallbackChain_data()
{
    QTest::addColumn<QString>("requested");
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("text");

    QTest::newRow("exact file") << "de_DE"
                                << "de_DE"
                                << "Hallo";
    QTest::newRow("language prefix: de_AT gives de_DE") << "de_AT"
                                                        << "de_DE"
                                                        << "Hallo";
    QTest::newRow("bare language") << "de"
                                   << "de_DE"
                                   << "Hallo";
    QTest::newRow("prefix of another country") << "en_US"
                                               << "en_EN"
                                               << "Hello (en_EN)";
    QTest::newRow("nothing matching: en_EN") << "fr_FR"
                                             << "en_EN"
                                             << "Hello (en_EN)";
}

void tst_OrvixTranslation::fallbackChain()
{
    QFETCH(QString, requested);
    QFETCH(QString, active);
    QFETCH(QString, text);

    // The spies are attached after init() has built the object, so they count just what the one
    // request causes: one signal each, however many names are tried on the way.
    QSignalSpy activeChanged(m_translation.get(), &OrvixTranslation::activeLanguageChanged);
    QSignalSpy languageChanged(m_translation.get(), &OrvixTranslation::languageChanged);
    QVERIFY(m_translation->selectLanguage(requested));
    QCOMPARE(m_translation->activeLanguage(), active);
    // Asks Qt directly, which proves that the translation is installed in the application and not
    // merely reported as active.
    QCOMPARE(QCoreApplication::translate("Probe", "Hello"), text);
    QCOMPARE(activeChanged.count(), 1);
    QCOMPARE(languageChanged.count(), 1);
    QCOMPARE(m_translation->language(), QString());
    // The name as given is stored, not the one loaded.
    QCOMPARE(QSettings().value(QStringLiteral("currentLanguage")).toString(), requested);
}

// Without a matching file and without en_EN the selection fails and no language is active. The
// request is stored all the same. A folder that does not exist behaves like an empty one and does
// not keep an earlier language active.
void tst_OrvixTranslation::noFileAtAll()
{
    QTemporaryDir empty;
    m_translation->setTranslationFolder(empty.path());
    QVERIFY(!m_translation->selectLanguage(QStringLiteral("de_DE")));
    QCOMPARE(m_translation->activeLanguage(), QString());
    QCOMPARE(QSettings().value(QStringLiteral("currentLanguage")).toString(),
             QStringLiteral("de_DE"));

    m_translation->setTranslationFolder(QStringLiteral("no/such/folder"));
    QVERIFY(!m_translation->selectLanguage(QStringLiteral("en_EN")));
    QCOMPARE(m_translation->activeLanguage(), QString());
}

// A project's own folder of translations, named as a path, as a file URL, or as the project's
// QML names it with Qt.resolvedUrl; also below a folder whose name has a space.
void tst_OrvixTranslation::folderGivenAsUrl_data()
{
    QTest::addColumn<QString>("form"); // "path", "url" or "qml"
    QTest::addColumn<QString>("projectName");

    for (const char *projectName : {"project", "my project"}) {
        // Three forms times two project names give six rows. The name with a space matters for the
        // URL forms, where it may be written as %20 and has to be decoded to find the folder.
        for (const char *form : {"path", "url", "qml"}) {
            QTest::addRow("%s, %s", form, projectName)
                    << QString::fromLatin1(form) << QString::fromLatin1(projectName);
        }
    }
}

void tst_OrvixTranslation::folderGivenAsUrl()
{
    QFETCH(QString, form);
    QFETCH(QString, projectName);

    QTemporaryDir temporary;
    const QString qmlFolder = temporary.filePath(projectName + QStringLiteral("/qml"));
    const QString folder = qmlFolder + QStringLiteral("/translations");
    QVERIFY(QDir().mkpath(folder));
    for (const char *name : {"de_DE.qm", "en_EN.qm"}) {
        QVERIFY(QFile::copy(m_appFolder + QLatin1Char('/') + QLatin1String(name),
                            folder + QLatin1Char('/') + QLatin1String(name)));
    }
    // Starts from the English text of the usual folder, so the later "Hallo" shows that the switch
    // really took place.
    QVERIFY(m_translation->selectLanguage(QStringLiteral("fr_FR")));
    QCOMPARE(QCoreApplication::translate("Probe", "Hello"), QStringLiteral("Hello (en_EN)"));

    if (form == QLatin1String("qml")) {
        // The file name is part of the test: qsTr() uses the QML file's base name as context, so
        // Probe.qml looks up the same "Probe" texts as the translate() calls.
        QFile probe(qmlFolder + QStringLiteral("/Probe.qml"));
        QVERIFY(probe.open(QIODevice::WriteOnly));
        // The binding on shown appends translation.language, which is an empty string. It adds no
        // text, but reading it ties the binding to languageChanged, so qsTr() is evaluated again
        // after the selection. Without it shown would keep the text from before. The folder is set
        // before selecting, and Qt.resolvedUrl() resolves it against the folder of Probe.qml.
        probe.write(R"(import QtQml 2.12
QtObject {
    property bool selected: false
    property string shown: qsTr("Hello") + translation.language
    Component.onCompleted: {
        translation.translationFolder = Qt.resolvedUrl("translations")
        selected = translation.selectLanguage("de_DE")
    }
}
)");
        // Flushes the buffered text to disk before the engine reads the file.
        probe.close();
        QQmlEngine engine;
        // The context property does not pass ownership, so the translation outlives the engine and
        // is checked again after this block.
        engine.rootContext()->setContextProperty(QStringLiteral("translation"),
                                                 m_translation.get());
        QQmlComponent component(&engine, QUrl::fromLocalFile(probe.fileName()));
        const std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        QVERIFY(object->property("selected").toBool());
        QCOMPARE(object->property("shown").toString(), QStringLiteral("Hallo"));
    } else {
        m_translation->setTranslationFolder(
                form == QLatin1String("url") ? QUrl::fromLocalFile(folder).toString() : folder);
        QVERIFY(m_translation->selectLanguage(QStringLiteral("de_DE")));
    }
    QCOMPARE(m_translation->activeLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(QCoreApplication::translate("Probe", "Hello"), QStringLiteral("Hallo"));
}

// One request on the outer object also switches the internal one. A text known to the
// application's files comes from there, and "Only SDK" shows that the SDK's file is still
// consulted for what they lack.
void tst_OrvixTranslation::applicationTranslationsWin()
{
    QVERIFY(m_translation->selectLanguage(QStringLiteral("de_DE")));
    QCOMPARE(m_translation->internalTranslation()->activeLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(QCoreApplication::translate("Probe", "Hello"), QStringLiteral("Hallo"));
    QCOMPARE(QCoreApplication::translate("Probe", "Only SDK"), QStringLiteral("Nur SDK"));
}

void tst_OrvixTranslation::useSystemLanguageReachesInternalObject()
{
    // The test runs with the system locale de_AT.
    QCOMPARE(QLocale::system().name(), QStringLiteral("de_AT"));
    // No French file exists, so en_EN becomes active. That makes the later change to de_DE visible
    // and leaves a stored choice that differs from both.
    m_translation->selectLanguage(QStringLiteral("fr_FR"));
    QCOMPARE(m_translation->activeLanguage(), QStringLiteral("en_EN"));

    QSignalSpy flagChanged(m_translation.get(), &OrvixTranslation::useSystemLanguageChanged);
    QSignalSpy internalFlagChanged(m_translation->internalTranslation(),
                                   &OrvixTranslation::useSystemLanguageChanged);
    // Set through the property system, as QML would do it. The flag is passed on to the internal
    // object, and each of the two signals once. The system's de_AT has no file of its own and
    // leads to de_DE through the prefix.
    m_translation->setProperty("useSystemLanguage", true);
    QCOMPARE(flagChanged.count(), 1);
    QCOMPARE(internalFlagChanged.count(), 1);
    QVERIFY(m_translation->internalTranslation()->useSystemLanguage());
    QCOMPARE(m_translation->systemLanguage(), QStringLiteral("de_AT"));
    QCOMPARE(m_translation->activeLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(QSettings().value(QStringLiteral("useSystemLanguage")).toBool(), true);
    // The stored choice stays what was last asked for.
    QCOMPARE(QSettings().value(QStringLiteral("currentLanguage")).toString(),
             QStringLiteral("fr_FR"));

    // A new object reads the flag back.
    m_translation.reset();
    m_translation = createTranslation();
    QVERIFY(m_translation->useSystemLanguage());
    QCOMPARE(m_translation->activeLanguage(), QStringLiteral("de_DE"));

    // Turning the flag off returns to the stored fr_FR, which again falls back to en_EN. This
    // works because following the system did not overwrite the stored choice.
    m_translation->setUseSystemLanguage(false);
    QVERIFY(!m_translation->internalTranslation()->useSystemLanguage());
    QCOMPARE(m_translation->activeLanguage(), QStringLiteral("en_EN"));
}

// Uses two real processes, so nothing but the settings on disk can carry the choice over. The
// first run is given de_DE as an argument, the second gets no language at all and must still come
// up with de_DE and its text.
void tst_OrvixTranslation::languageSurvivesRestart()
{
    QTemporaryDir project;
    QVERIFY(QDir().mkpath(project.filePath(QStringLiteral("qml/translations"))));
    for (const char *name : {"de_DE.qm", "en_EN.qm"}) {
        QVERIFY(QFile::copy(
                m_appFolder + QLatin1Char('/') + QLatin1String(name),
                project.filePath(QStringLiteral("qml/translations/") + QLatin1String(name))));
    }
    // The project needs its config.json in place before the probe starts. Closing the file writes
    // out the buffer, so the child process sees the full text.
    QFile config(project.filePath(QStringLiteral("qml/config.json")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(R"({ "title": "TranslationProbe", "identifier": "com.example.translation" })");
    config.close();

    // A system language without a file of its own: without the stored choice the second start
    // would fall back to en_EN.
    const QStringList env {QStringLiteral("LC_ALL=fr_FR.UTF-8"),
                           QStringLiteral("LANG=fr_FR.UTF-8")};
    const ProcessResult first = ProcessRunner::run(QStringLiteral(TRANSLATION_PROBE_PATH),
                                                   {project.path(), QStringLiteral("de_DE")}, env);
    QVERIFY2(first.finished && first.exitCode == 0, first.standardError.constData());
    QVERIFY2(first.standardOutput.contains("ACTIVE de_DE\n"), first.standardOutput.constData());

    const ProcessResult second
            = ProcessRunner::run(QStringLiteral(TRANSLATION_PROBE_PATH), {project.path()}, env);
    QVERIFY2(second.finished && second.exitCode == 0, second.standardError.constData());
    QVERIFY2(second.standardOutput.contains("ACTIVE de_DE\nTEXT Hallo\n"),
             second.standardOutput.constData());
}

// Every start selects the stored choice again; that leaves the settings file as it is, while
// another choice is written.
void tst_OrvixTranslation::storedChoiceIsNotWrittenAgain()
{
    QVERIFY(m_translation->selectLanguage(QStringLiteral("de_DE")));
    // The file is replaced on every write, so its inode tells whether it was written.
    const QByteArray file = QFile::encodeName(QSettings().fileName());
    // Gives -1 when the file cannot be read, and that is ruled out right after the first call.
    // Otherwise two failures would compare equal and pass for an unchanged file.
    const auto inode = [&file] {
        struct stat info;
        return ::stat(file.constData(), &info) == 0 ? qint64(info.st_ino) : qint64(-1);
    };
    const qint64 written = inode();
    QVERIFY(written != -1);

    // Covers both ways to repeat a choice: selecting it again on the same object, and building a
    // new object that restores it from the settings.
    QVERIFY(m_translation->selectLanguage(QStringLiteral("de_DE")));
    m_translation.reset();
    m_translation = createTranslation();
    QCOMPARE(m_translation->activeLanguage(), QStringLiteral("de_DE"));
    QCOMPARE(inode(), written);

    QVERIFY(m_translation->selectLanguage(QStringLiteral("en_EN")));
    QVERIFY(inode() != written);
    QCOMPARE(QSettings().value(QStringLiteral("currentLanguage")).toString(),
             QStringLiteral("en_EN"));
}

// A program that names only its organisation's domain (the SDK sets the project's identifier
// as the domain) keeps the language choice in that domain's folder, beside the rest of its
// settings, not in a folder of its own for an unknown organisation.
void tst_OrvixTranslation::choiceIsKeptWithTheProgramsSettings()
{
    m_translation.reset();
    // The names are global to the process and decide where QSettings stores, so they are kept here
    // and put back below.
    const QString organization = QCoreApplication::organizationName();
    const QString domain = QCoreApplication::organizationDomain();
    QCoreApplication::setOrganizationName(QString());
    QCoreApplication::setOrganizationDomain(QStringLiteral("net.example.translated"));
    // Removes what an earlier run may have left under this name. An old entry would look as if the
    // choice had just been stored in the wrong place.
    QSettings(QStringLiteral("Unknown Organization"), QCoreApplication::applicationName()).clear();
    // Created after the names have changed, so that it works with the new location from the start.
    m_translation = createTranslation();
    QVERIFY(m_translation->selectLanguage(QStringLiteral("de_DE")));
    const QSettings program;
    const QSettings unknown(QStringLiteral("Unknown Organization"),
                            QCoreApplication::applicationName());
    const QString programFile = program.fileName();
    // Results are collected here and checked at the end. A failed QVERIFY returns at once, which
    // would skip the clean-up and leave the changed names in place.
    const bool keptThere
            = program.value(QStringLiteral("currentLanguage")).toString() == QLatin1String("de_DE");
    const bool keptElsewhere = unknown.contains(QStringLiteral("currentLanguage"));
    m_translation.reset();
    // Clears the program's file while the changed names still apply. After the names are restored,
    // QSettings() would open a different file.
    QSettings().clear();
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setOrganizationDomain(domain);
    QVERIFY2(programFile.contains(QLatin1String("net.example.translated")),
             qPrintable(programFile));
    QVERIFY(keptThere);
    QVERIFY(!keptElsewhere);
}

// The core application created here is what translations are installed into and looked up through.
// No GUI is needed, even for the tests that load QML.
QTEST_GUILESS_MAIN(tst_OrvixTranslation)
#include "tst_orvixtranslation.moc"
