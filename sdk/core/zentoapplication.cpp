/*
 * Prepares a QML engine for the SDK. The constructor loads embedded resources and the default
 * image scales; initialize() then creates the services, registers the QML types and sets import
 * paths, file selectors and the URL interceptor. Values reach QML through setContextProperty(),
 * which needs m_engine to be set. The screen size becomes a content scale, the scale becomes a
 * list of file selectors, and the interceptor receives the selector object. Once a
 * QQmlApplicationEngine reports its root object, objectCreatedHandler() starts the step driver.
 * Call initialize() before loading QML.
 */
#include "zentoapplication.h"

#include "assetimageprovider.h"
#include "bluetoothlecharacteristic.h"
#include "bluetoothledevice.h"
#include "bluetoothlemanager.h"
#include "bluetoothleservice.h"
#include "downloadableresourceitem.h"
#include "edgeinset.h"
#include "globalkeyforwarder.h"
#include "http/httpkit.h"
#include "jsonlistmodel/qsyncable.h"
#include "nativeobjectbridge.h"
#include "nativeutils.h"
#include "nativeviewitem.h"
#include "orvixfileutils.h"
#include "orvixquickkeyevent.h"
#include "orvixscheduler.h"
#include "orvixtranslation.h"
#include "orvixurlinterceptor.h"
#include "orvixwebsocket.h"
#include "oxstepdriver.h"
#include "pdfpageprovider.h"
#include "plugintypes.h"
#include "system.h"
#include "variantlistinterpolator.h"
#include "../game/items/gameitemtypes.h"
#include "../game/qml-box2d/box2dplugin.h"
#include "../game/qml-spine/skeletalanimationtypes.h"
#include "../game/sprites/texturepackerspriteinternal.h"
#include "../models/sortfilterproxymodel/sortfilterproxymodeltypes.h"
#include "../models/tablemodeltypes.h"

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

// Has to stay outside a namespace, because Q_INIT_RESOURCE declares a function that lives in the
// global one. When resources are linked from a static library, these calls also keep the linker
// from dropping them.
static void initSdkResources()
{
    Q_INIT_RESOURCE(resources_orvix);
    Q_INIT_RESOURCE(resources_orvix_translations);
    Q_INIT_RESOURCE(resources_orvixapps);
    Q_INIT_RESOURCE(resources_orvixapps_fonts);
    Q_INIT_RESOURCE(resources_orvix_plugins);
    Q_INIT_RESOURCE(resources_admob_native);
    Q_INIT_RESOURCE(resources_applesignin);
    Q_INIT_RESOURCE(resources_analytics);
    Q_INIT_RESOURCE(resources_zento);
}

namespace {
const char PublishingGuide[] = "the \"Publishing\" section of the SDK's README.md";
const char SourceProtectionGuide[]
        = "the \"Protecting source code\" section of the SDK's README.md";

QString serviceReason(const char *qmlName)
{
    return QStringLiteral("Creation of %1 is not allowed, this is set by the system and only "
                          "exists once in the application.")
            .arg(QLatin1String(qmlName));
}

// The minor version is fixed at 0. An uncreatable type still gives QML its name and enums, while
// the working object is handed over separately as a context property.
template<typename T>
void registerService(const char *uri, int major, const char *qmlName)
{
    qmlRegisterUncreatableType<T>(uri, major, 0, qmlName, serviceReason(qmlName));
}

// The QML engine takes ownership of what a singleton provider returns, so the object gets no
// parent here and is deleted with the engine.
QObject *nativeObjectUtilsProvider(QQmlEngine *, QJSEngine *)
{
    return new NativeObjectUtils;
}

void registerNativeBridge()
{
    qmlRegisterType<DynamicNativeViewItem>("Zento", 3, 0, "NativeView");
    qmlRegisterType<NativeViewBinding>("Zento", 3, 0, "NativeViewBinding");
    qmlRegisterUncreatableType<NativeObjectBridge>(
            "Zento", 3, 0, "NativeObject",
            QStringLiteral("This type is only created by NativeView methods and properties."));
    qmlRegisterUncreatableType<NativeClassBridge>(
            "Zento", 3, 0, "NativeClass",
            QStringLiteral("This type is only created by NativeObjectUtils and NativeView "
                           "methods and properties."));
    qmlRegisterSingletonType<NativeObjectUtils>("Zento", 3, 0, "NativeObjectUtils",
                                                nativeObjectUtilsProvider);
}

// The version is fixed at 3.0 for whichever module is passed. Under the game module these types
// therefore belong to 3.0, while its game items are registered for major version 2.
void registerBluetoothLeTypes(const char *uri)
{
    qmlRegisterType<BluetoothLeDevice>(uri, 3, 0, "BluetoothLeDevice");
    qmlRegisterType<BluetoothLeService>(uri, 3, 0, "BluetoothLeService");
    qmlRegisterType<BluetoothLeManager>(uri, 3, 0, "BluetoothLeManager");
    qmlRegisterType<BluetoothLeCharacteristic>(uri, 3, 0, "BluetoothLeCharacteristic");
}

void registerServices(const char *uri, int major)
{
    registerService<System>(uri, major, "System");
    registerService<NativeUtils>(uri, major, "NativeUtils");
    registerService<OrvixFileUtils>(uri, major, "FileUtils");
}

// Called when QML first uses the singleton, not at registration. That is why registerTypes() can
// register it before initializeEngine() has created the "nativeUtils" object. "ZeroConf" and
// "SpeechToText" both end up at that one object; without the context property the result is null.
QObject *nativeUtilsProvider(QQmlEngine *engine, QJSEngine *)
{
    QObject *object = engine->rootContext()
                              ->contextProperty(QStringLiteral("nativeUtils"))
                              .value<QObject *>();
    // The service belongs to the application object, not to the engine.
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}
} // namespace

ZentoApplication::ZentoApplication(QObject *parent)
    : QObject(parent)
{
    initSdkResources();
    qputenv("QV4_NO_SSA", "1");

    auto entry = [](QVariant threshold, QVariant factor) {
        return QVariantMap {{QStringLiteral("scaleThreshold"), threshold},
                            {QStringLiteral("internalContentScaleFactor"), factor}};
    };
    m_contentScaleThresholds.insert(QStringLiteral("sd"), entry(1, 1));
    m_contentScaleThresholds.insert(QStringLiteral("hd"), entry(2, 2));
    // Threshold and factor differ here: hd2 images are chosen from scale 2.8 on but count as 4
    // times the base size. A screen scale of 3 thus gives an image factor of 4.
    m_contentScaleThresholds.insert(QStringLiteral("hd2"), entry(2.8, 4));
}

ZentoApplication::~ZentoApplication()
{
    // The interceptor is created without a parent and the engine does not take ownership of it, so
    // it is deleted by hand. The engine must not resolve URLs after this point.
    delete m_urlInterceptor;
}

// Fixes "Orvix" as the module that the steps in registerTypes() call the game module.
void ZentoApplication::initialize(QQmlEngine *engine)
{
    initializeEngine(engine, "Orvix");
}

// The order of steps matters: m_engine comes before the first context property, m_system before
// registerTypes(), the scheduler before the step driver, and the file selector before the
// interceptor. The engine must not be null, since import paths and base URL are set on it
// directly. A second call would create the services anew, while the interceptor and the file
// selector are reused.
void ZentoApplication::initializeEngine(QQmlEngine *engine, const char *uri)
{
    m_engine = engine;
    m_system = new System(engine, this);

    // On desktop platforms QStandardPaths builds the per-application folders from this name, so
    // changing "title" in the configuration also changes where stored data is looked for.
    QCoreApplication::setApplicationName(
            System::getConfigValue(QStringLiteral("title")).toString());
    QCoreApplication::setOrganizationDomain(
            System::getConfigValue(QStringLiteral("identifier")).toString());
    QCoreApplication::setApplicationVersion(
            System::getConfigValue(QStringLiteral("versionname")).toString());

    // Unless the platform font is to be kept, the default font is replaced even when the font file
    // cannot be loaded. In that case the family stays the default one and just the size of 14
    // pixels is applied.
    if (!m_preservePlatformFonts) {
        QFont font;
        font.setPixelSize(14);
        const int id = QFontDatabase::addApplicationFont(
                OrvixFileUtils::findFileOrDirectoryIncludingResources(
                        QStringLiteral("qml/Orvix/fonts/pts-regular.ttf")));
        if (id >= 0) {
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (!families.isEmpty())
                font.setFamily(families.first());
        }
        QGuiApplication::setFont(font);
    }

    registerTypes(uri);

    {
        // The plugin object is needed just while it registers. Moving this block above
        // registerTypes() would change which "Profile" wins in Zento 3.0.
        Box2DPlugin physics;
        physics.registerTypes(uri);
        physics.registerTypes("Zento", 3, 0);
    }

    m_scheduler = new OrvixScheduler(this);
    setContextProperty(QStringLiteral("orvixScheduler"), QVariant::fromValue(m_scheduler));

    m_translation = new OrvixTranslation(this, false);
    setContextProperty(QStringLiteral("translation"), QVariant::fromValue(m_translation));
    const QString translationReason = serviceReason("OrvixTranslation");
    qmlRegisterUncreatableType<OrvixTranslation>("Orvix", 1, 0, "OrvixTranslation",
                                                 translationReason);
    qmlRegisterUncreatableType<OrvixTranslation>("Zento", 3, 0, "ZentoTranslation",
                                                 translationReason);

    auto *nativeUtils = new NativeUtils(engine, this);
    setContextProperty(QStringLiteral("nativeUtils"), QVariant::fromValue(nativeUtils));

    m_keyForwarder = new GlobalKeyForwarder(this);
    setContextProperty(QStringLiteral("globalKeyForwarder"), QVariant::fromValue(m_keyForwarder));

    // Takes the scheduler and so has to be created after it. It is not started here; that happens
    // in objectCreatedHandler().
    m_stepDriver = new OXStepDriver(m_scheduler);
    setContextProperty(QStringLiteral("stepDriver"), QVariant::fromValue(m_stepDriver));

    addCustomImportPaths();
    // Has to come before the interceptor is set up: it creates m_fileSelector by way of
    // setFileSelectorList(), and without it the pointer passed on below could still be null.
    setDefaultContentScalingAndFileSelectors();

    if (!m_urlInterceptor)
        m_urlInterceptor = new OrvixUrlInterceptor;
    m_urlInterceptor->setFileSelector(m_fileSelector);

    // The slash at the end marks a folder. "b.qml" resolved against "qrc:/a/" gives
    // "qrc:/a/b.qml", but against "qrc:/a" it gives "qrc:/b.qml".
    const QString baseUrl = QStringLiteral("%1/").arg(OrvixFileUtils::engineBaseUrlPath());
    engine->setBaseUrl(QUrl(baseUrl));
    m_urlInterceptor->setBasePath(baseUrl);
    engine->setUrlInterceptor(m_urlInterceptor);

    // A plain QQmlEngine has no objectCreated signal. With one, objectCreatedHandler() is not
    // connected here and has to be called in another way for the step driver to start.
    if (auto *appEngine = qobject_cast<QQmlApplicationEngine *>(engine)) {
        connect(appEngine, &QQmlApplicationEngine::objectCreated, this,
                &ZentoApplication::objectCreatedHandler);
    }

    // Replaces rules set by an earlier call of setFilterRules. The QT_LOGGING_RULES environment
    // variable is evaluated later and can turn these warnings on again.
    QLoggingCategory::setFilterRules(
            QStringLiteral("qt.network.ssl.warning=false\nqt.qml.connections=false\n"));
}

// Type registrations apply to the whole process, whereas the context properties and image
// providers set here belong to m_engine alone. m_system has to exist already, as step 1 publishes
// it.
void ZentoApplication::registerTypes(const char *uri)
{
    // The registrations run in this fixed order, one numbered step after the other. Types of
    // parts that are not built yet are added at their step, as one line or call each.

    // 1.-2. The root-context services.
    setContextProperty(QStringLiteral("system"), QVariant::fromValue(m_system));
    m_fileUtils = new OrvixFileUtils(this);
    setContextProperty(QStringLiteral("fileUtils"), QVariant::fromValue(m_fileUtils));

    // 3. The services as uncreatable types under the game module.
    registerServices(uri, 2);
    // 4. Value types.
    qRegisterMetaType<EdgeInset>("EdgeInset");
    qRegisterMetaType<OrvixQuickKeyEvent *>();
    // 5. The services under the application module.
    registerServices("OrvixApps", 1);
    // 6. The scheduler under the game module.
    registerService<OrvixScheduler>(uri, 2, "OrvixScheduler");
    // 7. The services under the umbrella module.
    registerServices("Zento", 3);
    // 8. Singletons that hand out the "nativeUtils" object.
    qmlRegisterSingletonType<NativeUtils>("Zento", 3, 0, "ZeroConf", nativeUtilsProvider);
    qmlRegisterSingletonType<NativeUtils>("Zento", 3, 0, "SpeechToText", nativeUtilsProvider);
    // 9. The scheduler under the umbrella module.
    registerService<OrvixScheduler>("Zento", 3, "OrvixScheduler");

    // 10. Native bridge (umbrella module only).
    registerNativeBridge();
    // 11. Game items under the game module 2.0.
    registerGameItemTypes(uri, 2);
    // 12. Frame meter and Bluetooth LE under the game module 3.0.
    registerFpsMeterType(uri, 3);
    registerBluetoothLeTypes(uri);
    // 13. Bluetooth LE list metatypes.
    qRegisterMetaType<QList<BluetoothLeDevice *>>("QList<BluetoothLeDevice*>");
    // The text has to match the normalized spelling that the meta-object compiler records, without
    // a space before the star, because the type is looked up by that name.
    qRegisterMetaType<QList<BluetoothLeService *>>("QList<BluetoothLeService*>");
    qRegisterMetaType<QBluetoothDeviceInfo *>("QBluetoothDeviceInfo*");
    // 14. Steps 11 and 12 under the umbrella module.
    registerGameItemTypes("Zento", 3);
    registerFpsMeterType("Zento", 3);
    registerBluetoothLeTypes("Zento");
    // 15. Downloadable resources under the game, application and umbrella modules.
    qmlRegisterType<DownloadableResourceItem>(uri, 2, 0, "DownloadableResource");
    qmlRegisterType<DownloadableResourceItem>("OrvixApps", 1, 0, "DownloadableResource");
    qmlRegisterType<DownloadableResourceItem>("Zento", 3, 0, "DownloadableResource");
    // 16. WebSocket and sprite sheets under the game module, then the umbrella module.
    qmlRegisterType<QQmlWebSocket>(uri, 2, 0, "WebSocket");
    qmlRegisterType<TexturePackerSpriteInternal>(uri, 2, 0, "TexturePackerSpriteInternal");
    qmlRegisterType<QQmlWebSocket>("Zento", 3, 0, "WebSocket");
    qmlRegisterType<TexturePackerSpriteInternal>("Zento", 3, 0, "TexturePackerSpriteInternal");
    // 17. Service plugin items under the plugin module.
    registerPluginTypes("OrvixPlugins", 1);
    // 18. Step 17 under the umbrella module. Its "Profile" (the social profile) is registered
    //     under Zento 3.0 again by the physics types after this function; QML resolves a name
    //     to the latest registration, so "Profile" in Zento 3.0 is then the physics profile.
    registerPluginTypes("Zento", 3);

    // 19. Skeletal animation under the game module, with the list interpolator between
    //     "SkeletonAnimationFbo" and "SpineMeshItem".
    registerSkeletalAnimationTypes(uri, 2);
    // 20. Step 19 under the umbrella module.
    registerSkeletalAnimationTypes("Zento", 3);

    // 21. HTTP requests.
    com::cutehacks::duperagent::registerOrvixTypes("OrvixApps", 1, 0);
    com::cutehacks::duperagent::registerOrvixTypes("Zento", 3, 0);

    // 22.-23. Sort/filter proxy model with its filters, proxy roles and sorters, under the
    //         application module, then the umbrella module.
    qqsfpm::registerSortFilterProxyModelTypes("OrvixApps", 1, 0);
    qqsfpm::registerSortFilterProxyModelTypes("Zento", 3, 0);

    // 24. Dynamic table model (umbrella module only).
    registerTableModelTypes();

    // 25. Keyed JSON list model.
    QSyncable::registerOrvixTypes("OrvixApps", 1, 0);
    QSyncable::registerOrvixTypes("Zento", 3, 0);

    // 26. Image providers; the engine owns them.
    if (m_engine) {
        m_engine->addImageProvider(QStringLiteral("imageasset"), new AssetImageProvider);
        m_engine->addImageProvider(QStringLiteral("pdfpage"), new PdfPageProvider);
    }
}

// Looks the file up, turns an absolute result into a URL string and publishes it as
// "mainQmlFileName". If the file is not found, the previous name and context property stay as they
// were. Before initialize() the name is stored in the member but does not reach QML.
void ZentoApplication::setMainQmlFileName(const QString &path)
{
    QString resolved = OrvixFileUtils::findFileOrDirectoryIncludingResources(path);
    if (resolved.isEmpty()) {
        qWarning().noquote() << "Zento [ERROR]: The mainQmlFile could not be found:"
                             << QStringLiteral("\"%1\"").arg(path);
        return;
    }
    // A resource path such as ":/qml/Main.qml" counts as absolute too and is converted as well. A
    // relative result is kept as found.
    if (!QDir::isRelativePath(resolved))
        resolved = OrvixFileUtils::getUrlByAddingSchemeToFilename(resolved).toString();
    m_mainQmlFileName = resolved;

    // Applies in publish stage to a file outside the resources, which can appear in either of the
    // two spellings tested. It just warns; the name is already stored and is still published
    // below.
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

// Replaces the whole list of extra selectors. QFileSelector tries them in list order and before
// its built-in locale and platform selectors, so the first entry has the highest priority. The
// selector object is created once and then reused, so a pointer already given to the interceptor
// stays valid.
void ZentoApplication::setFileSelectorList(const QStringList &list)
{
    m_fileSelectorList = list;
    if (!m_fileSelector)
        m_fileSelector = new QFileSelector(this);
    m_fileSelector->setExtraSelectors(m_fileSelectorList);
}

// Call this after initialize(): the scale set-up there replaces the selector list and would drop
// the entry. With "hd", "sd" in the list the result is "hd", "sd", "gameWindowIsItem", so the
// scale selectors keep priority.
void ZentoApplication::setGameWindowIsItem()
{
    setFileSelectorList(m_fileSelectorList + QStringList {QStringLiteral("gameWindowIsItem")});
}

// Just stores the table; it takes effect at the next setContentScaleAndFileSelectors(), so call
// this before initialize() or follow it with that call. Each value is a map with "scaleThreshold"
// and "internalContentScaleFactor". Keep one entry with a threshold of at most 1 and a factor
// above 0, because the smallest screen scale is 1 and the factor is used as a divisor.
void ZentoApplication::setContentScaleThresholds(const QMap<QString, QVariant> &thresholds)
{
    m_contentScaleThresholds = thresholds;
}

// Collects the names whose threshold the scale reaches, highest threshold first, and takes the
// image factor from the first of them. With the default table, scale 3 gives "hd2", "hd", "sd",
// factor 4 and inverse 0.25; scale 2.5 gives "hd", "sd", factor 2 and inverse 0.5. The same list
// becomes the file selectors, so an image missing for the best size falls back to the next one.
void ZentoApplication::setContentScaleAndFileSelectors(double scale)
{
    // A missing name or key reads as 0, so an entry without a threshold is reached by each scale
    // from 0 up.
    auto threshold = [this](const QString &name) {
        return m_contentScaleThresholds.value(name)
                .toMap()
                .value(QStringLiteral("scaleThreshold"))
                .toDouble();
    };

    QStringList selected;
    for (auto it = m_contentScaleThresholds.constBegin(); it != m_contentScaleThresholds.constEnd();
         ++it) {
        const double t = threshold(it.key());
        // Reaching the threshold exactly is enough: scale 2 selects "hd".
        if (scale < t)
            continue;
        int position = 0;
        // The map is walked in name order ("hd", "hd2", "sd"), not by threshold. Each name is
        // therefore inserted before the first one with a smaller threshold: at scale 3, "hd2" with
        // 2.8 goes in front of "hd" with 2. Equal thresholds keep their name order.
        while (position < selected.size() && !(threshold(selected.at(position)) < t))
            ++position;
        selected.insert(position, it.key());
    }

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
    // The scale as passed in, not the step chosen for images: 3 here goes with an image factor of
    // 4.
    setContextProperty(QStringLiteral("contentScaleFactorDefault"), scale);
    m_contentScale = scale;
    m_scaleFactorForImages = factor;
}

// Without a screen the size stays invalid, which contentScaleForScreen() turns into scale 1. The
// ratio is the highest one among the connected screens, as QGuiApplication reports it.
void ZentoApplication::setDefaultContentScalingAndFileSelectors()
{
    QSize size;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        size = screen->size();
    const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    setContentScaleAndFileSelectors(contentScaleForScreen(size, ratio));

    const QScreen *screen = QGuiApplication::primaryScreen();
    setContextProperty(QStringLiteral("defaultSceneWidth"), 480);
    setContextProperty(QStringLiteral("defaultSceneHeight"), 320);
    // The screen's value counts device-independent pixels, so the ratio converts it to real ones:
    // 110 at ratio 2 becomes 220. Without a screen it is 0.
    setContextProperty(QStringLiteral("screenDpi"),
                       (screen ? screen->physicalDotsPerInch() : 0.0) * ratio);
    setContextProperty(QStringLiteral("devicePixelRatio"), ratio);
    setContextProperty(QStringLiteral("devicePixelRatioInverse"), 1.0 / ratio);
}

// Converts the size to real pixels, rounded to the nearest, and divides the longer side by 480, so
// portrait and landscape give the same scale. A screen of 667 by 375 at ratio 2 has 1334 pixels on
// its longer side, which gives about 2.78, just below the hd2 threshold of 2.8. Smaller screens
// are raised to 1.
double ZentoApplication::contentScaleForScreen(const QSize &size, double devicePixelRatio)
{
    const int width = int(size.width() * devicePixelRatio + 0.5);
    const int height = int(size.height() * devicePixelRatio + 0.5);
    const double scale = qMax(width, height) / 480.0;
    return scale < 1 ? 1 : scale;
}

void ZentoApplication::addCustomImportPaths()
{
    QStringList paths {
            OrvixFileUtils::findFileOrDirectoryIncludingResources(QStringLiteral("qml"))};
    // Adds the embedded folder as a second place to look, unless the lookup has already ended
    // there.
    if (paths != QStringList {QStringLiteral(":/qml")})
        paths << QStringLiteral(":/qml");
    // The engine puts each added path at the front of its list. Going backwards leaves the found
    // "qml" folder ahead of ":/qml", so its modules are preferred.
    for (int i = paths.size() - 1; i >= 0; --i)
        addImportPath(paths.at(i));

    // setImportPathList replaces the whole list, so the current one is read first. Appending
    // places "plugins" last in the search order.
    QStringList importPaths = m_engine->importPathList();
    importPaths << adjustImportPathToCanonical(
            OrvixFileUtils::findFileOrDirectoryIncludingResources(QStringLiteral("plugins")));
    m_engine->setImportPathList(importPaths);
}

// Needs m_engine, so call it after initialize(). The new path is searched before those added
// earlier.
void ZentoApplication::addImportPath(const QString &path)
{
    m_engine->addImportPath(OrvixFileUtils::findFileOrDirectoryIncludingResources(path));
}

QString ZentoApplication::adjustImportPathToCanonical(const QString &path)
{
    const QUrl url(path, QUrl::TolerantMode);
    if (url.scheme() == QLatin1String("file"))
        return url.toLocalFile();
    QString result = path;
    if (path.startsWith(QLatin1Char(':')))
        return QLatin1String("qrc") + result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!url.scheme().isEmpty()) {
        // A one-letter scheme is taken for a Windows drive: "C:/app/plugins" parses as a URL with
        // the scheme "c". If the path exists, it is treated as a folder and not as a URL.
        if (url.scheme().size() == 1 && QFileInfo::exists(path))
            return QDir(path).canonicalPath();
        return result.replace(QLatin1Char('\\'), QLatin1Char('/'));
    }
    return QDir(path).canonicalPath();
}

void ZentoApplication::objectCreatedHandler(QObject *object, const QUrl &url)
{
    Q_UNUSED(url)
    // A failed load reports a null object; there is then no context to read and nothing to start.
    if (!object)
        return;
    // An object without a QML context has no engine of its own; the stored one is used then.
    QQmlEngine *engine = ::qmlEngine(object);
    if (!engine)
        engine = m_engine;
    if (!engine)
        return;

    const QVariant live
            = engine->rootContext()->contextProperty(QStringLiteral("orvixQmlLifeContextProperty"));
    // When this context property holds a value, the stage hints are skipped, but the step driver
    // is started all the same. Without it, a test stage gives the first hint, a debug build in
    // publish stage the second, and a release build in publish stage none.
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

    // KeepWhenStopped leaves the driver alive after it stops, so m_stepDriver does not dangle.
    m_stepDriver->start(QAbstractAnimation::KeepWhenStopped);
}

void ZentoApplication::initializeWebChannel() { }

// Does nothing before initialize() has set the engine, and gives no message about it. Setting a
// property after QML is loaded makes the bindings in that context evaluate again, so values are
// best set beforehand.
void ZentoApplication::setContextProperty(const QString &name, const QVariant &value)
{
    if (!m_engine)
        return;
    m_engine->rootContext()->setContextProperty(name, value);
}
