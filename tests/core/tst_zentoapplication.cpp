/*
 * Sets up the SDK on a QML engine and checks what it leaves there: context properties, import
 * paths, URL interceptor, font, image scale selection, image providers and the umbrella module.
 * initTestCase creates one engine and one application object for the tests, so scale, thresholds,
 * main file name and the running frame clock carry over, and the order of the slots matters. Tests
 * that depend on the scale set it first. What is decided at program start is checked in a separate
 * probe process, while path conversion and URL interception are also tested without the shared
 * engine.
 */
#include <orvixurlinterceptor.h>
#include <zentoapplication.h>

#include <processrunner.h>
#include <sdkengine.h>

#include <QtCore/qabstractanimation.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileselector.h>
#include <QtCore/qscopeguard.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qvariantanimation.h>
#include <QtGui/qfont.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/private/qqmldirparser_p.h>
#include <QtCore/qregularexpression.h>
#include <QtTest/qsignalspy.h>
#include <QtTest/qtest.h>

#include <cmath>
#include <memory>

class tst_ZentoApplication : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void rootContextServices();
    void importPaths();
    void baseUrlAndInterceptor();
    void applicationFont();
    // Expects the frame clock to be stopped at first, so it must run before anything loads a root
    // object into the shared engine.
    void failedLoadDoesNotCrash();
    void mainQmlFileName();
    void screenScale_data();
    void screenScale();
    void contentScale_data();
    void contentScale();
    void customThresholds();
    void gameWindowIsItem();
    void canonicalImportPath_data();
    void canonicalImportPath();
    void interceptor_data();
    void interceptor();
    void interceptorOnTheEngine();
    void stageMessages_data();
    void stageMessages();
    void listInterpolator_data();
    void listInterpolator();
    void valueTypesAndImageProviders();
    void umbrellaModuleFiles();
    void umbrellaModuleImport();

private:
    // An unknown name gives an invalid QVariant, which the tests use to check that a property is
    // absent.
    QVariant contextProperty(const char *name) const
    {
        return m_engine->rootContext()->contextProperty(QLatin1String(name));
    }

    ZentoApplication *m_app = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
};

void tst_ZentoApplication::initTestCase()
{
    m_engine = new QQmlApplicationEngine;
    m_app = initializeSdkEngine(m_engine);
}

void tst_ZentoApplication::cleanupTestCase()
{
    // The engine goes first: its root context and its URL interceptor point to objects that belong
    // to the application object, which therefore has to outlive it.
    delete m_engine;
    delete m_app;
}

void tst_ZentoApplication::rootContextServices()
{
    const char *services[] = {"system",      "fileUtils",          "orvixScheduler", "translation",
                              "nativeUtils", "globalKeyForwarder", "stepDriver"};
    // A non-null object is required here, and the name is the failure message. The plain values
    // below only have to be valid, since zero or an empty list could be a proper value.
    for (const char *name : services)
        QVERIFY2(contextProperty(name).value<QObject *>(), name);

    const char *values[] = {"defaultSceneWidth",
                            "defaultSceneHeight",
                            "screenDpi",
                            "devicePixelRatio",
                            "devicePixelRatioInverse",
                            "fileSelectorListForImages",
                            "contentScaleFactorForImages",
                            "internalContentScaleFactorForImages",
                            "contentScaleFactorDefault"};
    for (const char *name : values)
        QVERIFY2(contextProperty(name).isValid(), name);
    // The scene width of 480 is also the divisor behind the expected scales in screenScale_data.
    QCOMPARE(contextProperty("defaultSceneWidth").toInt(), 480);
    QCOMPARE(contextProperty("defaultSceneHeight").toInt(), 320);
    // Holds only until mainQmlFileName has run, because that test publishes the property.
    QVERIFY(!contextProperty("mainQmlFileName").isValid());

    // Ownership: services are children of the application object, the step driver of the
    // scheduler.
    QObject *scheduler = contextProperty("orvixScheduler").value<QObject *>();
    QCOMPARE(scheduler->parent(), m_app);
    QCOMPARE(contextProperty("stepDriver").value<QObject *>()->parent(), scheduler);
    QCOMPARE(contextProperty("system").value<QObject *>()->parent(), m_app);
    QCOMPARE(contextProperty("fileUtils").value<QObject *>()->parent(), m_app);
}

void tst_ZentoApplication::importPaths()
{
    // No "qml" folder beside the test or in its working folder: the resources' one only once.
    const QStringList paths = m_engine->importPathList();
    // The engine searches the list from the front, so modules in the resources come before
    // installed ones of the same name.
    QCOMPARE(paths.first(), QStringLiteral("qrc:/qml"));
    QCOMPARE(paths.count(QStringLiteral("qrc:/qml")), 1);
    // No "plugins" folder beside the test: the resources' one (the QML plugin clients), last.
    QCOMPARE(paths.last(), QStringLiteral("qrc:/plugins"));
}

void tst_ZentoApplication::baseUrlAndInterceptor()
{
    // The slash at the end matters: without it, resolving a relative URL would replace the last
    // folder instead of descending into it.
    const QString expected
            = QStringLiteral("file://%1/").arg(QCoreApplication::applicationDirPath());
    QCOMPARE(m_engine->baseUrl().toString(), expected);
    QVERIFY(m_engine->urlInterceptor() == m_app->urlInterceptor());
    QCOMPARE(m_app->urlInterceptor()->basePath(), expected);
    // The interceptor has to use the very selector object that the application updates, so that a
    // later change of scale reaches it without another call.
    QCOMPARE(m_app->urlInterceptor()->fileSelector(), m_app->orvixFileSelector());
}

void tst_ZentoApplication::applicationFont()
{
    const QFont font = QGuiApplication::font();
    QCOMPARE(font.pixelSize(), 14);
    QCOMPARE(font.family(), QStringLiteral("DejaVu Sans"));
}

void tst_ZentoApplication::failedLoadDoesNotCrash()
{
    // The engine emits objectCreated for a failed load too, with a null object. Hence one signal
    // is expected, and its first argument is null.
    QSignalSpy created(m_engine, &QQmlApplicationEngine::objectCreated);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such file"));
    // A resource URL is loaded synchronously, so the signal has already been counted when load()
    // returns.
    m_engine->load(QUrl(QStringLiteral("qrc:/no/such/file.qml")));
    QCOMPARE(created.count(), 1);
    QCOMPARE(created.first().first().value<QObject *>(), nullptr);

    // A loaded root starts the frame clock.
    QAbstractAnimation *driver
            = qobject_cast<QAbstractAnimation *>(contextProperty("stepDriver").value<QObject *>());
    // The failed load above must not have started the clock. After the next load it keeps running
    // for the remaining tests.
    QCOMPARE(driver->state(), QAbstractAnimation::Stopped);
    m_engine->loadData("import QtQuick 2.12\nItem {}\n");
    QCOMPARE(driver->state(), QAbstractAnimation::Running);
}

void tst_ZentoApplication::mainQmlFileName()
{
    QTest::ignoreMessage(QtWarningMsg,
                         "Zento [ERROR]: The mainQmlFile could not be found: \"qml/Nothing.qml\"");
    // A file that is found nowhere is reported, and the property stays unset instead of holding a
    // dead path.
    m_app->setMainQmlFileName(QStringLiteral("qml/Nothing.qml"));
    QVERIFY(!contextProperty("mainQmlFileName").isValid());

    // Found only in the resources: published as a qrc URL.
    m_app->setMainQmlFileName(QStringLiteral("qml/Orvix/fonts/pts-regular.ttf"));
    QCOMPARE(contextProperty("mainQmlFileName").toString(),
             QStringLiteral("qrc:/qml/Orvix/fonts/pts-regular.ttf"));
    QCOMPARE(m_app->mainQmlFileName(), QStringLiteral("qrc:/qml/Orvix/fonts/pts-regular.ttf"));
}

void tst_ZentoApplication::screenScale_data()
{
    // The expected scales follow from the longer side times the pixel ratio, divided by 480 and
    // never below 1. For example, 960x540 at 1.5 gives 1440 / 480 = 3, which is above 2.8 and
    // selects "hd2".
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("selectors");
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 1.0 << 4.0
                               << QStringList {"hd2", "hd", "sd"};
    QTest::newRow("800x480") << QSize(800, 480) << 1.0 << 800 / 480.0 << QStringList {"sd"};
    // The same result as for 800x480: turning the screen must not change the chosen images.
    QTest::newRow("portrait 480x800")
            << QSize(480, 800) << 1.0 << 800 / 480.0 << QStringList {"sd"};
    QTest::newRow("1280x720 at 2")
            << QSize(1280, 720) << 2.0 << 2560 / 480.0 << QStringList {"hd2", "hd", "sd"};
    QTest::newRow("960x540 at 1.5")
            << QSize(960, 540) << 1.5 << 1440 / 480.0 << QStringList {"hd2", "hd", "sd"};
    // 320 / 480 would be about 0.67 and is raised to 1, so that "sd" is still reached.
    QTest::newRow("tiny, clamped") << QSize(320, 240) << 1.0 << 1.0 << QStringList {"sd"};
    // A default QSize is invalid, with -1 for both sides, and must lead to the smallest scale
    // rather than a negative one.
    QTest::newRow("no screen") << QSize() << 1.0 << 1.0 << QStringList {"sd"};
}

void tst_ZentoApplication::screenScale()
{
    QFETCH(QSize, size);
    QFETCH(double, ratio);
    QFETCH(double, scale);
    QFETCH(QStringList, selectors);
    const double computed = ZentoApplication::contentScaleForScreen(size, ratio);
    // QCOMPARE allows for rounding with doubles, which matters for quotients such as 800 / 480.
    QCOMPARE(computed, scale);
    m_app->setContentScaleAndFileSelectors(computed);
    QCOMPARE(contextProperty("fileSelectorListForImages").toStringList(), selectors);
}

void tst_ZentoApplication::contentScale_data()
{
    // Thresholds are inclusive: 2.0 already selects "hd" and 2.8 "hd2", while 2.79 does not. The
    // list runs from the highest selector reached down to the lowest, so an image that lacks an
    // "hd2" variant can still be found as "hd". The factor belongs to the highest selector reached
    // and is not the scale itself: 800 / 480 gives 1, and 2560 / 480 gives 4.
    QTest::addColumn<double>("scale");
    QTest::addColumn<QStringList>("selectors");
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0 << QStringList {"sd"} << 1.0;
    QTest::newRow("800x480") << 800 / 480.0 << QStringList {"sd"} << 1.0;
    QTest::newRow("2") << 2.0 << QStringList {"hd", "sd"} << 2.0;
    QTest::newRow("2.79") << 2.79 << QStringList {"hd", "sd"} << 2.0;
    QTest::newRow("2.8") << 2.8 << QStringList {"hd2", "hd", "sd"} << 4.0;
    QTest::newRow("1920x1080") << 4.0 << QStringList {"hd2", "hd", "sd"} << 4.0;
    QTest::newRow("1280x720@2") << 2560 / 480.0 << QStringList {"hd2", "hd", "sd"} << 4.0;
}

void tst_ZentoApplication::contentScale()
{
    QFETCH(double, scale);
    QFETCH(QStringList, selectors);
    QFETCH(double, factor);
    m_app->setContentScaleAndFileSelectors(scale);
    QCOMPARE(contextProperty("fileSelectorListForImages").toStringList(), selectors);
    // The single selector has to stay the first of the list, that is the highest one reached.
    QCOMPARE(contextProperty("fileSelectorForImages").toString(), selectors.first());
    QCOMPARE(contextProperty("contentScaleFactorForImages").toDouble(), factor);
    // The inverse of the factor: 2 gives 0.5 and 4 gives 0.25.
    QCOMPARE(contextProperty("internalContentScaleFactorForImages").toDouble(), 1 / factor);
    // The unrounded scale is published beside the factor, so 2.79 stays 2.79 while the image
    // factor is 2.
    QCOMPARE(contextProperty("contentScaleFactorDefault").toDouble(), scale);
    QCOMPARE(m_app->contentScale(), scale);
    QCOMPARE(m_app->scaleFactorForImages(), factor);
    QCOMPARE(m_app->orvixFileSelector()->extraSelectors(), selectors);
}

void tst_ZentoApplication::customThresholds()
{
    // Kept to be put back at the end, because the application object is shared with the tests that
    // follow.
    const QMap<QString, QVariant> defaults = m_app->contentScaleThresholds();
    auto entry = [](double threshold, double factor) {
        return QVariantMap {{"scaleThreshold", threshold}, {"internalContentScaleFactor", factor}};
    };
    // The keys are the selector names. With a scale of 1.5, "zeta" and "alpha" are both reached at
    // 1 and "big" at 3 is not; selectors with equal thresholds are expected in alphabetical order.
    m_app->setContentScaleThresholds(
            {{"zeta", entry(1, 1)}, {"alpha", entry(1, 1)}, {"big", entry(3, 3)}});
    m_app->setContentScaleAndFileSelectors(1.5);
    QCOMPARE(contextProperty("fileSelectorListForImages").toStringList(),
             (QStringList {"alpha", "zeta"}));

    // Nothing reached: empty list, factor 0, infinite inverse.
    m_app->setContentScaleThresholds({{"big", entry(3, 3)}});
    // 1.5 stays below the only threshold of 3. The factor is then 0, and its inverse 1 / 0 is
    // infinite in floating point.
    m_app->setContentScaleAndFileSelectors(1.5);
    QVERIFY(contextProperty("fileSelectorListForImages").toStringList().isEmpty());
    QCOMPARE(contextProperty("contentScaleFactorForImages").toDouble(), 0.0);
    QVERIFY(std::isinf(contextProperty("internalContentScaleFactorForImages").toDouble()));
    m_app->setContentScaleThresholds(defaults);
}

void tst_ZentoApplication::gameWindowIsItem()
{
    // Sets a known selection first. The call after it must add its selector at the end and keep
    // "hd" and "sd".
    m_app->setContentScaleAndFileSelectors(2.0);
    m_app->setGameWindowIsItem();
    QCOMPARE(m_app->orvixFileSelector()->extraSelectors(),
             (QStringList {"hd", "sd", "gameWindowIsItem"}));
}

void tst_ZentoApplication::canonicalImportPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The expected value has to be canonical as well, because the temporary folder may be reached
    // through a symbolic link.
    const QString tmp = QDir(QDir::tempPath()).canonicalPath();
    QTest::newRow("file url") << "file:///usr/lib"
                              << "/usr/lib";
    QTest::newRow("resource") << ":/qml"
                              << "qrc:/qml";
    QTest::newRow("backslashes in a resource") << ":\\a\\b"
                                               << "qrc:/a/b";
    // A path with a drive letter or another scheme only gets its backslashes turned into slashes
    // and is kept even if nothing exists there. A plain folder that is missing gives an empty
    // string instead.
    QTest::newRow("drive letter, missing") << "C:\\x\\y"
                                           << "C:/x/y";
    QTest::newRow("other scheme") << "assets:\\x"
                                  << "assets:/x";
    QTest::newRow("plain folder") << tmp + "/." << tmp;
    QTest::newRow("missing folder") << "/no/such/folder"
                                    << "";
    // An empty path resolves like the current folder, unlike a missing one.
    QTest::newRow("empty: working folder") << "" << QDir::current().canonicalPath();
}

void tst_ZentoApplication::canonicalImportPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(ZentoApplication::adjustImportPathToCanonical(path), expected);
}

void tst_ZentoApplication::interceptor_data()
{
    QTest::addColumn<QString>("url");
    // Stored as int and cast back to DataType in the test, because a column needs a type known to
    // the meta-type system.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected"); // %1 stands for the base folder
    QTest::newRow("missing resource, local file")
            << "qrc:/pages/Page.qml" << int(QQmlAbstractUrlInterceptor::QmlFile)
            << "file://%1/pages/Page.qml";
    // With no file in either place the original URL comes back, so a later error names the
    // resource that was asked for.
    QTest::newRow("missing both") << "qrc:/pages/None.qml"
                                  << int(QQmlAbstractUrlInterceptor::QmlFile)
                                  << "qrc:/pages/None.qml";
    QTest::newRow("existing resource")
            << "qrc:/qml/Orvix/fonts/pts-regular.ttf" << int(QQmlAbstractUrlInterceptor::UrlString)
            << "qrc:/qml/Orvix/fonts/pts-regular.ttf";
    // The test creates an entry at pages/qmldir in the base folder, so a fallback would be
    // possible; the URL stays as it is because of its type.
    QTest::newRow("qmldir untouched")
            << "qrc:/pages/qmldir" << int(QQmlAbstractUrlInterceptor::QmldirFile)
            << "qrc:/pages/qmldir";
    // Local files take part in the selection too: with "hd" set, the variant in the +hd folder
    // replaces the plain image.
    QTest::newRow("selector applies")
            << "file://%1/images/a.png" << int(QQmlAbstractUrlInterceptor::UrlString)
            << "file://%1/images/+hd/a.png";
}

void tst_ZentoApplication::interceptor()
{
    QFETCH(QString, url);
    QFETCH(int, type);
    QFETCH(QString, expected);

    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath("pages") && QDir(base.path()).mkpath("images/+hd")
            && QDir(base.path()).mkpath("pages/qmldir"));
    // The files stay empty, because only their existence decides the result.
    for (const char *name : {"pages/Page.qml", "images/a.png", "images/+hd/a.png"}) {
        QFile file(base.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    QFileSelector selector;
    selector.setExtraSelectors({"hd"});
    OrvixUrlInterceptor interceptor;
    interceptor.setBasePath(QStringLiteral("file://%1/").arg(base.path()));
    interceptor.setFileSelector(&selector);
    // The base folder is known only at run time, so its path is filled in for %1 here and in the
    // expected URL below. QFETCH made local copies, so the rows stay unchanged.
    const QUrl result = interceptor.intercept(QUrl(url.replace("%1", base.path())),
                                              QQmlAbstractUrlInterceptor::DataType(type));
    QCOMPARE(result.toString(), expected.replace("%1", base.path()));

    // Without a selector the URL is returned as given, with a warning.
    OrvixUrlInterceptor bare;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("m_fileSelector is null"));
    QCOMPARE(bare.intercept(QUrl("qrc:/x.qml"), QQmlAbstractUrlInterceptor::QmlFile),
             QUrl("qrc:/x.qml"));
}

void tst_ZentoApplication::interceptorOnTheEngine()
{
    // A resource the program lacks loads from the same path beside the program, in the
    // variant that the density selector picks.
    QDir beside(QCoreApplication::applicationDirPath());
    const QString folder = QStringLiteral("interceptor-beside");
    QVERIFY(beside.mkpath(folder + "/+sd"));
    // A failing check returns from the function at once; the guard removes the folder on that path
    // too, so nothing is left beside the program.
    auto cleanup = qScopeGuard([&] { QDir(beside.filePath(folder)).removeRecursively(); });
    for (const char *variant : {"", "+sd/"}) {
        QFile file(beside.filePath(folder + "/" + variant + "Main.qml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The variant becomes the objectName, empty or "+sd/", so the created object tells which
        // file was loaded.
        file.write(QByteArray("import QtQuick 2.12\nItem { objectName: \"") + variant + "\" }\n");
    }
    // If the resource existed, it would be used directly and the fallback would not be tested.
    QVERIFY(!QFile::exists(":/" + folder + "/Main.qml"));

    for (const double scale : {1.0, 0.5}) {
        // Scale 1 selects "sd"; with no threshold reached no selector applies.
        m_app->setContentScaleAndFileSelectors(scale);
        QQmlComponent component(m_engine, QUrl("qrc:/" + folder + "/Main.qml"));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        QCOMPARE(root->objectName(), scale == 1.0 ? QStringLiteral("+sd/") : QString());
        // Both passes load the same URL. Without clearing the cache, the second could get the
        // compiled "+sd" document of the first.
        m_engine->clearComponentCache();
    }
    // Selects "sd" again, since the last pass left the shared application without any selector.
    m_app->setContentScaleAndFileSelectors(1.0);
}

void tst_ZentoApplication::stageMessages_data()
{
    // Each row runs the probe in a folder of its own with its own qml/config.json (the
    // configuration is read once per process).
    QTest::addColumn<QString>("config");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("unexpected");

    const QString testStage = "Zento [INFO]: Starting in \"test\" stage.";
    const QString deployment = "You are running in \"publish\" stage, but your QML files are not "
                               "loaded from RESOURCES";
    // The beginning of the message without the stage name, so the rows using it rule out the
    // greeting for any stage.
    const QString anyStage = "Zento [INFO]: Starting in";
    QTest::newRow("test stage") << R"({"stage": "test"})" << QStringList {} << testStage << "";
    // An empty text writes no file. Missing and malformed configurations both start in the "test"
    // stage.
    QTest::newRow("no config") << "" << QStringList {} << testStage << "";
    QTest::newRow("malformed config") << "{ nope" << QStringList {} << testStage << "";
    // The option alone suppresses the greeting; the configuration is the same as in the first row.
    QTest::newRow("test stage, live tools")
            << R"({"stage": "test"})" << QStringList {"--live"} << "" << anyStage;
    QTest::newRow("publish, release Qt")
            << R"({"stage": "publish"})" << QStringList {} << "" << anyStage;
    // The warning depends on where the main file is found: qml/Main.qml lies in the folder of the
    // run, whereas the font in the next row exists only in the resources and gives no warning.
    QTest::newRow("publish, local main file")
            << R"({"stage": "publish"})" << QStringList {"--main", "qml/Main.qml"} << deployment
            << "";
    QTest::newRow("publish, resource main file")
            << R"({"stage": "publish"})"
            << QStringList {"--main", "qml/Orvix/fonts/pts-regular.ttf"} << "" << deployment;
    // 14 is the pixel size that applicationFont expects, so its absence shows that the SDK's font
    // was not applied.
    QTest::newRow("platform fonts kept")
            << "" << QStringList {"--preserve-fonts"} << "FONT preserved"
            << "FONT 14";
    QTest::newRow("identity from config")
            << R"({"title": "Probe", "identifier": "org.example.probe", "versionname": "1.2"})"
            << QStringList {} << "APP Probe org.example.probe 1.2"
            << "";
}

void tst_ZentoApplication::stageMessages()
{
    QFETCH(QString, config);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QFETCH(QString, unexpected);

    QTemporaryDir folder;
    QVERIFY(QDir(folder.path()).mkpath("qml"));
    QFile main(folder.filePath("qml/Main.qml"));
    QVERIFY(main.open(QIODevice::WriteOnly));
    main.write("import QtQuick 2.12\nItem {}\n");
    // Closed explicitly so that the text is on disk before the probe starts. The configuration
    // file below is closed at the end of its block for the same effect.
    main.close();
    if (!config.isEmpty()) {
        QFile file(folder.filePath("qml/config.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(config.toUtf8());
    }

    const QString probe = QCoreApplication::applicationDirPath() + "/zentoapp_probe";
    // The folder is the first argument; the options of the row follow it.
    const ProcessResult result = ProcessRunner::run(probe, QStringList {folder.path()} + arguments);
    QVERIFY(result.finished);
    // The streams are joined because the expected lines may come from either.
    const QString output = QString::fromUtf8(result.standardOutput + result.standardError);
    QVERIFY2(result.exitCode == 0, qPrintable(output));
    if (!expected.isEmpty())
        QVERIFY2(output.contains(expected), qPrintable(output));
    // The check for an empty text is needed here: a string contains the empty string, so such a
    // row would fail every time.
    if (!unexpected.isEmpty())
        QVERIFY2(!output.contains(unexpected), qPrintable(output));
}

void tst_ZentoApplication::listInterpolator_data()
{
    QTest::addColumn<QVariantList>("from");
    QTest::addColumn<QVariantList>("to");
    QTest::addColumn<double>("progress");
    QTest::addColumn<QVariantList>("expected");
    // Each element is interpolated by itself: 0 to 10 gives 5 and 10 to 20 gives 15.
    QTest::newRow("halfway") << QVariantList {0, 10} << QVariantList {10, 20} << 0.5
                             << QVariantList {5.0, 15.0};
    QTest::newRow("start") << QVariantList {1, 2} << QVariantList {3, 4} << 0.0
                           << QVariantList {1.0, 2.0};
    // Text is converted to numbers first, so "2" and "4" meet at 3.0.
    QTest::newRow("numbers as text")
            << QVariantList {"2"} << QVariantList {"4"} << 0.5 << QVariantList {3.0};
    QTest::newRow("empty start") << QVariantList {} << QVariantList {1, 2} << 0.5
                                 << QVariantList {};
    QTest::newRow("longer end: start's length")
            << QVariantList {0} << QVariantList {10, 20} << 0.5 << QVariantList {5.0};
    // The result has the length of the start list. Only 0 has a partner and becomes 5; 10 and 20
    // are passed through.
    QTest::newRow("shorter end: the rest keeps its start values")
            << QVariantList {0, 10, 20} << QVariantList {10} << 0.5 << QVariantList {5.0, 10, 20};
    QTest::newRow("empty end") << QVariantList {7, 8} << QVariantList {} << 0.5
                               << QVariantList {7, 8};
}

void tst_ZentoApplication::listInterpolator()
{
    QFETCH(QVariantList, from);
    QFETCH(QVariantList, to);
    QFETCH(double, progress);
    QFETCH(QVariantList, expected);
    // Through an animation, as QML animates list properties with the registered interpolator.
    QVariantAnimation animation;
    animation.setStartValue(from);
    animation.setEndValue(to);
    // With 1000 ms and the default linear easing, a progress of 0.5 is time 500. The animation is
    // never started; setting the time is enough to compute the value.
    animation.setDuration(1000);
    animation.setCurrentTime(int(progress * 1000));
    QCOMPARE(animation.currentValue().toList(), expected);
}

void tst_ZentoApplication::valueTypesAndImageProviders()
{
    QVERIFY(QMetaType::type("EdgeInset") != QMetaType::UnknownType);
    // The names must match the host part of the image URLs used below.
    QVERIFY(m_engine->imageProvider("imageasset"));
    QVERIFY(m_engine->imageProvider("pdfpage"));

    // A page is 1x1 whatever size is asked for; an asset request finishes without an image.
    QQmlComponent component(m_engine);
    component.setData("import QtQuick 2.12\nItem {\n"
                      " property Image page: Image { source: \"image://pdfpage/doc.pdf#1\";"
                      " sourceSize.width: 300 }\n"
                      " property Image asset: Image { source: \"image://imageasset/some-id\" }\n"
                      "}\n",
                      QUrl("qrc:/providers.qml"));
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QObject *page = root->property("page").value<QObject *>();
    QObject *asset = root->property("asset").value<QObject *>();
    // Images may finish loading later, so these checks keep the event loop running until the
    // status arrives or the time is up.
    QTRY_COMPARE(page->property("status").toInt(), 1); // Image.Ready
    // The requested width of 300 must not show: the implicit size comes from the delivered image.
    QCOMPARE(page->property("implicitWidth").toInt(), 1);
    // The request has to end in an error; a provider that never answered would leave the image
    // loading.
    QTRY_COMPARE(asset->property("status").toInt(), 3); // Image.Error
}

void tst_ZentoApplication::umbrellaModuleFiles()
{
    // Every file the umbrella module's definition names is in the resources.
    QFile file(QStringLiteral(":/qml/Zento/qmldir"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QQmlDirParser parser;
    // parse() returns true if there were errors, hence the negation.
    QVERIFY(!parser.parse(text));
    QCOMPARE(parser.typeNamespace(), QStringLiteral("Zento"));
    QStringList files;
    for (const QQmlDirParser::Component &component : parser.components()) {
        QCOMPARE(component.majorVersion, 3);
        QCOMPARE(component.minorVersion, 0);
        files << component.fileName;
    }
    // The engine's parser keeps no type descriptions; read their lines directly.
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // simplified() reduces tabs and repeated blanks to single ones, so a valid "typeinfo" line
        // splits into exactly two words.
        const QStringList words = line.simplified().split(QLatin1Char(' '));
        if (words.size() == 2 && words.first() == QLatin1String("typeinfo"))
            files << words.last();
    }
    // Makes sure that both ways of collecting found something. With an empty list the loop below
    // would pass without checking anything.
    QVERIFY2(files.contains("core/App.qml") && files.contains("zento.qmltypes"),
             qPrintable(files.join(' ')));
    for (const QString &name : qAsConst(files))
        QVERIFY2(QFile::exists(QStringLiteral(":/qml/Zento/") + name), qPrintable(name));
}

void tst_ZentoApplication::umbrellaModuleImport()
{
    // No "qml" folder beside the test: the module comes from the resources, with its own
    // window types and the native ones side by side.
    QQmlComponent component(m_engine);
    // One import has to provide both types: GameWindow as the root and JsonListModel as a property
    // value. The source is given as text, so the URL needs no file behind it.
    component.setData("import QtQuick 2.12\nimport Zento 3.0\n"
                      "GameWindow { property var model: JsonListModel {} }\n",
                      QUrl("qrc:/umbrella.qml"));
    std::unique_ptr<QObject> window(component.create());
    QVERIFY2(window, qPrintable(component.errorString()));
    // Compiling is not enough; the model object must really have been created.
    QVERIFY(window->property("model").value<QObject *>());
}

QTEST_MAIN(tst_ZentoApplication)
#include "tst_zentoapplication.moc"
