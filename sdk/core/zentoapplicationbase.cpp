/*
 * Prepares a QML engine in one pass and publishes the results as root context properties.
 * initialize() hands over to initializeEngine(), which stores the engine, creates the services,
 * registers types, sets import paths, computes the content scale and installs the URL interceptor.
 * The scale step picks threshold names that feed both the image properties and the file selector
 * used by the interceptor. When a QQmlApplicationEngine reports a created object,
 * objectCreatedHandler() starts the step driver. Setters that publish to QML need the engine to be
 * stored first, because setContextProperty() does nothing without one.
 */
#include "zentoapplicationbase.h"

#include "coretypes.h"
#include "globalkeyforwarder.h"
#include "nativeutils.h"
#include "orvixfileutils.h"
#include "orvixscheduler.h"
#include "orvixtranslation.h"
#include "orvixurlinterceptor.h"
#include "oxstepdriver.h"
#include "system.h"

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileselector.h>
#include <QtCore/qloggingcategory.h>
#include <QtGui/qfont.h>
#include <QtGui/qfontdatabase.h>
#include <QtGui/qguiapplication.h>
#include <QtGui/qscreen.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

#include <memory>

namespace {
const char PublishingGuide[] = "the \"Publishing\" section of the SDK's README.md";
const char SourceProtectionGuide[]
        = "the \"Protecting source code\" section of the SDK's README.md";
} // namespace

ZentoApplicationBase::ZentoApplicationBase(QObject *parent)
    : QObject(parent)
{
    qputenv("QV4_NO_SSA", "1");

    // Both keys are read back by name in setContentScaleAndFileSelectors(), so a renamed key would
    // silently read as 0 there.
    auto entry = [](QVariant threshold, QVariant factor) {
        return QVariantMap {{QStringLiteral("scaleThreshold"), threshold},
                            {QStringLiteral("internalContentScaleFactor"), factor}};
    };
    m_contentScaleThresholds.insert(QStringLiteral("sd"), entry(1, 1));
    m_contentScaleThresholds.insert(QStringLiteral("hd"), entry(2, 2));
    m_contentScaleThresholds.insert(QStringLiteral("hd2"), entry(2.8, 4));
}

ZentoApplicationBase::~ZentoApplicationBase()
{
    // QQmlEngine does not take ownership of its URL interceptor and this one is created without a
    // parent, so it has to be deleted here.
    delete m_urlInterceptor;
}

void ZentoApplicationBase::initialize(QQmlEngine *engine)
{
    initializeEngine(engine, "Orvix");
}

void ZentoApplicationBase::initializeEngine(QQmlEngine *engine, const char *uri)
{
    // Must come first: setContextProperty() drops values while m_engine is null, and
    // addCustomImportPaths() dereferences it without a check.
    m_engine = engine;
    m_system = new System(engine, this);

    QCoreApplication::setApplicationName(
            System::getConfigValue(QStringLiteral("title")).toString());
    QCoreApplication::setOrganizationDomain(
            System::getConfigValue(QStringLiteral("identifier")).toString());
    QCoreApplication::setApplicationVersion(
            System::getConfigValue(QStringLiteral("versionname")).toString());

    if (!m_preservePlatformFonts) {
        QFont font;
        font.setPixelSize(14);
        const int id = QFontDatabase::addApplicationFont(
                OrvixFileUtils::findFileOrDirectoryIncludingResources(
                        QStringLiteral("qml/Orvix/fonts/pts-regular.ttf")));
        // addApplicationFont() returns -1 on failure. The font then keeps its default family, and
        // only the 14 pixel size takes effect.
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                font.setFamily(families.first());
        }
        QGuiApplication::setFont(font);
    }

    registerTypes(uri);

    registerPhysicsTypes(uri);

    m_scheduler = new OrvixScheduler(this);
    setContextProperty(QStringLiteral("orvixScheduler"), QVariant::fromValue(m_scheduler));

    m_translation = new OrvixTranslation(this, false);
    setContextProperty(QStringLiteral("translation"), QVariant::fromValue(m_translation));
    const QString translationReason = CoreTypes::serviceReason("OrvixTranslation");
    // The type is registered under two module names, both fixed and independent of uri. QML can
    // refer to the type but not create it; an attempt reports translationReason.
    qmlRegisterUncreatableType<OrvixTranslation>("Orvix", 1, 0, "OrvixTranslation",
                                                 translationReason);
    qmlRegisterUncreatableType<OrvixTranslation>("Zento", 3, 0, "ZentoTranslation",
                                                 translationReason);

    auto *nativeUtils = new NativeUtils(engine, this);
    setContextProperty(QStringLiteral("nativeUtils"), QVariant::fromValue(nativeUtils));

    m_keyForwarder = new GlobalKeyForwarder(this);
    setContextProperty(QStringLiteral("globalKeyForwarder"), QVariant::fromValue(m_keyForwarder));

    // Takes the scheduler as its constructor argument, so m_scheduler has to exist by now.
    m_stepDriver = new OXStepDriver(m_scheduler);
    setContextProperty(QStringLiteral("stepDriver"), QVariant::fromValue(m_stepDriver));

    addCustomImportPaths();
    setDefaultContentScalingAndFileSelectors();

    if (!m_urlInterceptor)
        m_urlInterceptor = new OrvixUrlInterceptor;
    // m_fileSelector is created inside setFileSelectorList(), reached through the scaling call
    // above. Moving this line before that call would pass null on a first run.
    m_urlInterceptor->setFileSelector(m_fileSelector);

    // The trailing slash makes the last segment a directory when relative URLs are resolved:
    // main.qml against a/qml/ gives a/qml/main.qml, but against a/qml it gives a/main.qml.
    const QString baseUrl = QStringLiteral("%1/").arg(OrvixFileUtils::engineBaseUrlPath());
    engine->setBaseUrl(QUrl(baseUrl));
    m_urlInterceptor->setBasePath(baseUrl);
    engine->setUrlInterceptor(m_urlInterceptor);

    // objectCreated exists only on QQmlApplicationEngine. With a plain QQmlEngine this connection
    // is not made, so the step driver is not started from here.
    if (auto *appEngine = qobject_cast<QQmlApplicationEngine *>(engine)) {
        connect(appEngine, &QQmlApplicationEngine::objectCreated, this,
                &ZentoApplicationBase::objectCreatedHandler);
    }

    // setFilterRules() replaces the rules of an earlier call, so an application that calls it
    // later must repeat these two lines to keep them.
    QLoggingCategory::setFilterRules(
            QStringLiteral("qt.network.ssl.warning=false\nqt.qml.connections=false\n"));
}

// Relies on initializeEngine() having set m_engine and m_system; without an engine, m_fileUtils is
// still created but neither property is published.
void ZentoApplicationBase::publishSystemAndFileUtils()
{
    setContextProperty(QStringLiteral("system"), QVariant::fromValue(m_system));
    m_fileUtils = new OrvixFileUtils(this);
    setContextProperty(QStringLiteral("fileUtils"), QVariant::fromValue(m_fileUtils));
}

void ZentoApplicationBase::setMainQmlFileName(const QString &path)
{
    QString resolved = OrvixFileUtils::findFileOrDirectoryIncludingResources(path);
    // On a failed lookup the previous file name and its context property both stay in place.
    if (resolved.isEmpty()) {
        qWarning().noquote() << "Zento [ERROR]: The mainQmlFile could not be found:"
                             << QStringLiteral("\"%1\"").arg(path);
        return;
    }
    // An absolute path becomes a URL string with a scheme, while a relative one is kept as found.
    // That is why the resource check below accepts both the :/ and the qrc:/ form.
    if (!QDir::isRelativePath(resolved))
        resolved = OrvixFileUtils::getUrlByAddingSchemeToFilename(resolved).toString();
    m_mainQmlFileName = resolved;

    if (!m_mainQmlFileName.startsWith(QLatin1String(":/"))
        && !m_mainQmlFileName.startsWith(QLatin1String("qrc:/")) && System::publishBuild()) {
        qWarning().noquote()
                << QStringLiteral("\n\n#####################################\nZento [WARNING]: "
                                  "You are running in \"publish\" stage, but your QML files are "
                                  "not loaded from RESOURCES but with DEPLOYMENTFOLDERS. To "
                                  "protect your source code, perform the following steps: ")
                        + QLatin1String(SourceProtectionGuide)
                        + QStringLiteral("\n#####################################\n\n");
    }
    setContextProperty(QStringLiteral("mainQmlFileName"), m_mainQmlFileName);
}

void ZentoApplicationBase::setFileSelectorList(const QStringList &list)
{
    // Replaces the whole list. The selector object is created once and then updated, so pointers
    // to it, such as the interceptor's, stay valid.
    m_fileSelectorList = list;
    if (!m_fileSelector)
        m_fileSelector = new QFileSelector(this);
    m_fileSelector->setExtraSelectors(m_fileSelectorList);
}

void ZentoApplicationBase::setGameWindowIsItem()
{
    // Appends to the current list, which setContentScaleAndFileSelectors() overwrites. Call this
    // after the scale has been set, or the extra selector is lost.
    setFileSelectorList(m_fileSelectorList + QStringList {QStringLiteral("gameWindowIsItem")});
}

void ZentoApplicationBase::setContentScaleThresholds(const QMap<QString, QVariant> &thresholds)
{
    // Stores the table without recomputing anything; it takes effect at the next
    // setContentScaleAndFileSelectors() call, including the one made during initializeEngine().
    m_contentScaleThresholds = thresholds;
}

void ZentoApplicationBase::setContentScaleAndFileSelectors(double scale)
{
    auto threshold = [this](const QString &name) {
        return m_contentScaleThresholds.value(name)
                .toMap()
                .value(QStringLiteral("scaleThreshold"))
                .toDouble();
    };

    // Collects the entries whose threshold the scale reaches, highest threshold first. The map
    // iterates by key, so with the defaults and a scale of 3 the order is hd, then hd2 inserted
    // before it, then sd at the end: hd2, hd, sd.
    QStringList selected;
    for (auto it = m_contentScaleThresholds.constBegin(); it != m_contentScaleThresholds.constEnd();
         ++it) {
        const double t = threshold(it.key());
        if (scale < t)
            continue;
        int position = 0;
        // Moves past thresholds greater than or equal to t, so entries with equal thresholds keep
        // their key order.
        while (position < selected.size() && !(threshold(selected.at(position)) < t))
            ++position;
        selected.insert(position, it.key());
    }

    // The highest matching threshold supplies the factor: a scale of 2.5 selects hd and sd, giving
    // a factor of 2 and an inverse of 0.5. With the default table, any scale from
    // contentScaleForScreen() matches at least sd, as both start at 1.
    double factor = 0;
    if (!selected.isEmpty()) {
        factor = m_contentScaleThresholds.value(selected.first())
                         .toMap()
                         .value(QStringLiteral("internalContentScaleFactor"))
                         .toDouble();
        setContextProperty(QStringLiteral("fileSelectorForImages"), selected.first());
    }
    setContextProperty(QStringLiteral("fileSelectorListForImages"), selected);
    setFileSelectorList(selected);

    setContextProperty(QStringLiteral("internalContentScaleFactorForImages"), 1.0 / factor);
    setContextProperty(QStringLiteral("contentScaleFactorForImages"), factor);
    setContextProperty(QStringLiteral("contentScaleFactorDefault"), scale);
    m_contentScale = scale;
    m_scaleFactorForImages = factor;
}

void ZentoApplicationBase::setDefaultContentScalingAndFileSelectors()
{
    // Without a primary screen this stays an invalid size of -1 by -1, which
    // contentScaleForScreen() turns into the minimum scale of 1.
    QSize size;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->size();
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    setContentScaleAndFileSelectors(contentScaleForScreen(size, ratio));

    const QScreen *screen = QGuiApplication::primaryScreen();
    setContextProperty(QStringLiteral("defaultSceneWidth"), 480);
    setContextProperty(QStringLiteral("defaultSceneHeight"), 320);
    setContextProperty(QStringLiteral("screenDpi"),
                       (screen ? screen->physicalDotsPerInch() : 0.0) * ratio);
    setContextProperty(QStringLiteral("devicePixelRatio"), ratio);
    setContextProperty(QStringLiteral("devicePixelRatioInverse"), 1.0 / ratio);
}

double ZentoApplicationBase::contentScaleForScreen(const QSize &size, double devicePixelRatio)
{
    // Adding 0.5 before truncation rounds to the nearest physical pixel. A 667 by 375 screen at
    // ratio 2 becomes 1334 by 750, and 1334 / 480 is about 2.78, just below the default hd2
    // threshold of 2.8, so hd is used.
    const int width = int(size.width() * devicePixelRatio + 0.5);
    const int height = int(size.height() * devicePixelRatio + 0.5);
    const double scale = qMax(width, height) / 480.0;
    return scale < 1 ? 1 : scale;
}

void ZentoApplicationBase::addCustomImportPaths()
{
    QStringList paths {
            OrvixFileUtils::findFileOrDirectoryIncludingResources(QStringLiteral("qml"))};
    // Skipped when the lookup itself returned the resource directory, which avoids adding the same
    // path twice.
    if (paths != QStringList {QStringLiteral(":/qml")})
        paths << QStringLiteral(":/qml");
    // QQmlEngine::addImportPath() puts each new path at the front of the list, so adding them in
    // reverse leaves the located qml directory ahead of :/qml.
    for (int i = paths.size() - 1; i >= 0; --i)
        addImportPath(paths.at(i));

    // Appended through the full list rather than addImportPath(), so the plugins directory comes
    // after the existing entries.
    QStringList importPaths = m_engine->importPathList();
    importPaths << adjustImportPathToCanonical(
            OrvixFileUtils::findFileOrDirectoryIncludingResources(QStringLiteral("plugins")));
    m_engine->setImportPathList(importPaths);
}

void ZentoApplicationBase::addImportPath(const QString &path)
{
    m_engine->addImportPath(OrvixFileUtils::findFileOrDirectoryIncludingResources(path));
}

QString ZentoApplicationBase::adjustImportPathToCanonical(const QString &path)
{
    const QUrl url(path, QUrl::TolerantMode);
    if (url.scheme() == QLatin1String("file"))
        return url.toLocalFile();
    QString result = path;
    // Turns a resource path into its URL form, for example :/plugins into qrc:/plugins. The
    // remaining branches handle other schemes and plain paths.
    if (path.startsWith(QLatin1Char(':')))
        return QLatin1String("qrc") + result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!url.scheme().isEmpty()) {
        // A one-letter scheme is probably a Windows drive, as in C:/sdk, which QUrl parses as
        // scheme c. It is treated as a directory only if the path exists; otherwise just the
        // slashes are normalized.
        if (url.scheme().size() == 1 && QFileInfo::exists(path))
            return QDir(path).canonicalPath();
        return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    // canonicalPath() resolves symbolic links and .. segments, and returns an empty string if the
    // directory does not exist.
    return QDir(path).canonicalPath();
}

void ZentoApplicationBase::objectCreatedHandler(QObject *object, const QUrl &url)
{
    Q_UNUSED(url)
    // A failed load reports a null object; there is then no context to read and nothing to start.
    if (!object)
        return;
    // The leading :: selects the free QtQml function, whatever members the class has. It returns
    // null for an object without a QML context, hence the fallback to the stored engine.
    QQmlEngine *engine = ::qmlEngine(object);
    if (!engine)
        engine = m_engine;
    if (!engine)
        return;

    const QVariant live
            = engine->rootContext()->contextProperty(QStringLiteral("orvixQmlLifeContextProperty"));
    // A non-null value of this property suppresses the stage messages. Otherwise a test build gets
    // the first message, a publish build in debug mode the second, and a publish build in release
    // mode none.
    if (!live.isValid() || live.isNull()) {
        if (!System::publishBuild()) {
            qWarning().noquote()
                    << QStringLiteral("Zento [INFO]: Starting in \"test\" stage. Note: When you "
                                      "are ready to publish your app, switch to Release mode and "
                                      "to \"publish\" stage in the config.json file located in "
                                      "the qml folder. For more information see: ")
                            + QLatin1String(PublishingGuide);
        } else if (System::debugBuild()) {
            qWarning().noquote()
                    << QStringLiteral("Zento [INFO]: Starting in Debug mode with \"publish\" "
                                      "stage. Warning: Make sure to change to Release mode for "
                                      "publishing your app. For more information see: ")
                            + QLatin1String(PublishingGuide);
        }
    }

    // KeepWhenStopped prevents the animation from deleting itself when it stops, which would leave
    // m_stepDriver dangling.
    m_stepDriver->start(QAbstractAnimation::KeepWhenStopped);
}

void ZentoApplicationBase::initializeWebChannel() { }

void ZentoApplicationBase::setContextProperty(const QString &name, const QVariant &value)
{
    // Values set before an engine is stored are dropped, not queued, so a caller has to set them
    // again afterwards.
    if (!m_engine)
        return;
    m_engine->rootContext()->setContextProperty(name, value);
}
