/*
 * Tells the QML engine how to make the kit's objects. Each provider runs when an engine needs its
 * singleton: the client, promise module and image utilities are made anew per engine, while the
 * activity indicator is one object shared by all engines. HttpCacheControl gets no object, as QML
 * needs its enums only.
 */
#include "httpkit.h"

#include "httpactivityindicator.h"
#include "httpcachecontrol.h"
#include "httpclient.h"
#include "httpimageutils.h"
#include "httppromisemodule.h"
#include "httprequestbuilder.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlengine.h>

namespace com {
namespace cutehacks {
namespace duperagent {

namespace {
QObject *clientProvider(QQmlEngine *engine, QJSEngine *)
{
    return new HttpClient(engine);
}

QObject *promiseProvider(QQmlEngine *engine, QJSEngine *)
{
    return new HttpPromiseModule(engine);
}

QObject *activityProvider(QQmlEngine *, QJSEngine *)
{
    // One indicator for all engines; it belongs to the application object.
    HttpActivityIndicator *indicator = HttpActivityIndicator::instance();
    // The engine would otherwise own the object its provider returned, and the first engine
    // destroyed would delete the indicator under the others.
    QQmlEngine::setObjectOwnership(indicator, QQmlEngine::CppOwnership);
    return indicator;
}

QObject *imageUtilsProvider(QQmlEngine *, QJSEngine *)
{
    return new HttpImageUtils;
}
} // namespace

void registerOrvixTypes(const char *uri, int major, int minor)
{
    qmlRegisterSingletonType<HttpClient>(uri, major, minor, "HttpRequest", clientProvider);
    qmlRegisterSingletonType<HttpPromiseModule>(uri, major, minor, "Promise", promiseProvider);
    qmlRegisterSingletonType<HttpActivityIndicator>(
            uri, major, minor, "HttpNetworkActivityIndicator", activityProvider);
    qmlRegisterSingletonType<HttpImageUtils>(uri, major, minor, "HttpImageUtils",
                                             imageUtilsProvider);
    qmlRegisterUncreatableType<HttpCacheControl>(uri, major, minor, "HttpCacheControl",
                                                 QStringLiteral("Duperagent CacheControl enums."));
    // Makes the pointer types known to the meta-object system, through which QML receives what
    // invokable methods return.
    qRegisterMetaType<HttpRequestBuilder *>();
    qRegisterMetaType<HttpClient *>();
}

} // namespace duperagent
} // namespace cutehacks
} // namespace com
