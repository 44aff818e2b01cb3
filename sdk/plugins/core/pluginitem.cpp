#include "pluginitem.h"

#include "pluginplatformlayer.h"

#include <QtCore/qdebug.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>

PluginItem::PluginItem(QQuickItem *parent)
    : QQuickItem(parent)
{
}

PluginItem::~PluginItem() = default;

bool PluginItem::nativePlatformSupported() const
{
    return PluginPlatformLayer::instance()->platformSupported(m_identifier);
}

bool PluginItem::nativeFrameworksAvailable() const
{
    return PluginPlatformLayer::instance()->frameworksAvailable(m_identifier);
}

bool PluginItem::isReadyInternal() const
{
    return nativePlatformSupported() && nativeFrameworksAvailable() && m_rootContext;
}

bool PluginItem::isQmlLive() const
{
    QQmlEngine *engine = qmlEngine(this);
    if (!engine)
        return false;
    return engine->rootContext()
            ->contextProperty(QStringLiteral("orvixQmlLifeContextProperty"))
            .isValid();
}

void PluginItem::initPlugin(const QString &identifier, const QString &version)
{
    m_identifier = identifier;
    m_version = version;
}

void PluginItem::platformCall(const char *operation) const
{
    PluginPlatformLayer::instance()->call(this, operation);
}

void PluginItem::componentComplete()
{
    emit loadComponent();
    QQuickItem::componentComplete();

    QQmlEngine *engine = qmlEngine(this);
    auto *appEngine = qobject_cast<QQmlApplicationEngine *>(engine);
    if (appEngine && appEngine->rootObjects().isEmpty()) {
        // Created with the application's root object: the step waits for the engine's report.
        m_objectCreated = connect(appEngine, &QQmlApplicationEngine::objectCreated, this,
                                  &PluginItem::objectCreatedHandler);
    } else if (appEngine) {
        objectCreatedHandler(nullptr, QUrl());
    } else {
        // Other engines report no created root object; it is complete once the creation that
        // completes this item has returned.
        QMetaObject::invokeMethod(
                this, [this] { objectCreatedHandler(nullptr, QUrl()); }, Qt::QueuedConnection);
    }
}

void PluginItem::objectCreatedHandler(QObject *, const QUrl &)
{
    // The step runs once per item: a later root object (a full reload of the project) must
    // not start the item again or repeat its warning.
    if (m_initialized)
        return;
    disconnect(m_objectCreated);

    if (!m_rootContext) {
        if (QQmlEngine *engine = qmlEngine(this))
            m_rootContext = engine->rootContext();
    }
    if (!nativePlatformSupported()) {
        qWarning() << "Warning: Plugin" << m_identifier << "disabled:"
                   << "Plugin not supported on this platform";
    } else if (!nativeFrameworksAvailable()) {
        qWarning() << "Warning: Plugin" << m_identifier << "disabled:"
                   << "Native frameworks not found";
    } else {
        itemInitialized();
    }
    m_initialized = true;
    emit pluginLoaded();
}
