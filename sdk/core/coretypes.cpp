#include "coretypes.h"

#include "assetimageprovider.h"
#include "downloadableresourceitem.h"
#include "edgeinset.h"
#include "nativeobjectbridge.h"
#include "nativeutils.h"
#include "nativeviewitem.h"
#include "orvixfileutils.h"
#include "orvixquickkeyevent.h"
#include "orvixscheduler.h"
#include "orvixwebsocket.h"
#include "pdfpageprovider.h"
#include "system.h"
#include "windowcontentdata.h"

#include <QtPositioning/qgeocircle.h>
#include <QtPositioning/qgeocoordinate.h>
#include <QtPositioning/qgeopath.h>
#include <QtPositioning/qgeopolygon.h>
#include <QtPositioning/qgeorectangle.h>
#include <QtPositioning/qgeoshape.h>
#include <QtQml/qqml.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

namespace {
template<typename T>
void registerService(const char *uri, int major, const char *qmlName)
{
    qmlRegisterUncreatableType<T>(uri, major, 0, qmlName, CoreTypes::serviceReason(qmlName));
}

QObject *nativeObjectUtilsProvider(QQmlEngine *, QJSEngine *)
{
    return new NativeObjectUtils;
}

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

namespace CoreTypes {

QString serviceReason(const char *qmlName)
{
    return QStringLiteral("Creation of %1 is not allowed, this is set by the system and only "
                          "exists once in the application.")
            .arg(QLatin1String(qmlName));
}

void registerServices(const char *uri, int major)
{
    registerService<System>(uri, major, "System");
    registerService<NativeUtils>(uri, major, "NativeUtils");
    registerService<OrvixFileUtils>(uri, major, "FileUtils");
}

void registerScheduler(const char *uri, int major)
{
    registerService<OrvixScheduler>(uri, major, "OrvixScheduler");
}

void registerValueTypes()
{
    qRegisterMetaType<EdgeInset>("EdgeInset");
    qRegisterMetaType<OrvixQuickKeyEvent *>();

    // Positioning's value types get their ids now, before any document is released. Qt hands
    // the ids of a released document's types to the next types registered, and its table of
    // QML value types keeps what it answered for an id before; registered only when a document
    // first imports QtPositioning (after a full reload, say), a coordinate or shape could land
    // on such an id and be refused with "Type QGeoCircle is not a value type".
    qRegisterMetaType<QGeoCoordinate>();
    qRegisterMetaType<QGeoShape>();
    qRegisterMetaType<QGeoRectangle>();
    qRegisterMetaType<QGeoCircle>();
    qRegisterMetaType<QGeoPath>();
    qRegisterMetaType<QGeoPolygon>();
}

void registerNativeUtilsSingletons(const char *uri, int major)
{
    qmlRegisterSingletonType<NativeUtils>(uri, major, 0, "ZeroConf", nativeUtilsProvider);
    qmlRegisterSingletonType<NativeUtils>(uri, major, 0, "SpeechToText", nativeUtilsProvider);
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

void registerDownloadableResource(const char *uri, int major)
{
    qmlRegisterType<DownloadableResourceItem>(uri, major, 0, "DownloadableResource");
}

void registerWebSocket(const char *uri, int major)
{
    qmlRegisterType<QQmlWebSocket>(uri, major, 0, "WebSocket");
}

void registerWindowContentData()
{
    qmlRegisterType<WindowContentData>("Zento.Internal", 1, 0, "WindowContentData");
}

void addImageProviders(QQmlEngine *engine)
{
    engine->addImageProvider(QStringLiteral("imageasset"), new AssetImageProvider);
    engine->addImageProvider(QStringLiteral("pdfpage"), new PdfPageProvider);
}

} // namespace CoreTypes
