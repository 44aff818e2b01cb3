#include "zentoliveengine.h"

#ifndef ZENTO_BUILD_PLATFORM
#define ZENTO_BUILD_PLATFORM "xcb"
#endif

#include <QtCore/qdebug.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qstandardpaths.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQuick/qquickwindow.h>

ZentoLiveEngine::ZentoLiveEngine(QObject *parent)
    : QObject(parent)
{
}

ZentoLiveEngine::~ZentoLiveEngine()
{
    delete m_liveRoot.data();
    delete m_persistentWindow.data();
}

void ZentoLiveEngine::setQmlEngine(QQmlEngine *engine)
{
    m_engine = engine;
}

void ZentoLiveEngine::setActiveDocument(const QString &document)
{
    QUrl url;
    if (!document.isEmpty()) {
        QString base = m_basePath;
        if (base.isEmpty())
            base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (base.startsWith(QLatin1String("qrc:/")))
            url = QUrl(base + m_projectName + QLatin1Char('/') + document);
        else
            url = QUrl::fromLocalFile(base + QLatin1Char('/') + m_projectName + QLatin1Char('/')
                                      + document);
        url.setPath(QDir::cleanPath(url.path()));
    }
    loadDocument(url);
    emit activateDocument(document);
}

void ZentoLiveEngine::loadDocument(const QUrl &url)
{
    m_activeDocument = url;
    if (!url.isEmpty())
        reload(false);
}

void ZentoLiveEngine::reload(bool forceFullReload)
{
    Q_UNUSED(forceFullReload)
    if (!m_engine)
        return;
    emit beforeLoadingDocument();
    liveReload();
}

void ZentoLiveEngine::liveReload()
{
    m_engine->clearComponentCache();

    // Keeps a window on screen while the old one is closed and the new one is created, so that
    // closing the old one does not end the application.
    QScopedPointer<QQuickWindow> placeholder;
    if (!m_keepPersistentWindow) {
        placeholder.reset(new QQuickWindow);
        const QLatin1String platform(ZENTO_BUILD_PLATFORM);
        if (platform != QLatin1String("eglfs") && platform != QLatin1String("linuxfb"))
            placeholder->show();
    }

    if (m_activeWindow) {
        m_activeWindow->close();
        m_activeWindow->deleteLater();
        m_activeWindow = nullptr;
    } else if (m_liveRoot) {
        m_liveRoot->deleteLater();
        m_liveRoot = nullptr;
    }

    QQmlComponent component(m_engine, m_activeDocument);
    QObject *object = component.isReady() ? component.create(m_engine->rootContext()) : nullptr;
    if (!object) {
        emit logErrors(component.errors());
        for (const QQmlError &error : component.errors())
            qWarning().noquote() << error.toString();
    } else {
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        if (auto *appEngine = qobject_cast<QQmlApplicationEngine *>(m_engine.data()))
            emit appEngine->objectCreated(object, m_activeDocument);
        if (auto *window = qobject_cast<QQuickWindow *>(object)) {
            m_activeWindow = window;
            m_liveRoot = object;
        } else {
            qWarning("Error loading document. Root component must be App or GameWindow.");
            delete object;
        }
    }
    emit documentLoaded();
    if (m_activeWindow)
        m_activeWindow->show();
}

void ZentoLiveEngine::unload()
{
    if (m_engine)
        m_engine->clearComponentCache();
    if (m_activeWindow) {
        m_activeWindow->close();
        m_activeWindow->deleteLater();
        m_activeWindow = nullptr;
    } else if (m_liveRoot) {
        m_liveRoot->deleteLater();
        m_liveRoot = nullptr;
    }
}

void ZentoLiveEngine::reset()
{
    m_basePath = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_activeDocument = QUrl(m_welcomeView);
}

void ZentoLiveEngine::loadPersistentWelcomeWindow()
{
    m_activeDocument = QUrl(m_welcomeView);
    m_keepPersistentWindow = true;
    if (!m_engine)
        return;
    QQmlComponent component(m_engine, QUrl(m_welcomeView));
    if (!component.isReady())
        return;
    QObject *object = component.create();
    if (!object)
        return;
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    if (auto *appEngine = qobject_cast<QQmlApplicationEngine *>(m_engine.data()))
        emit appEngine->objectCreated(object, QUrl(m_welcomeView));
    if (auto *window = qobject_cast<QQuickWindow *>(object)) {
        m_persistentWindow = window;
        window->show();
    } else {
        delete object;
    }
}

void ZentoLiveEngine::setOnTop(bool onTop)
{
    m_onTop = onTop;
}

void ZentoLiveEngine::enableHotReload(bool hotReloadEnabled, bool isFromServer)
{
    Q_UNUSED(isFromServer)
    m_hotReloadEnabled = hotReloadEnabled;
}

void ZentoLiveEngine::resetTheme() { }

QString ZentoLiveEngine::cacheDirectory() const
{
    if (!m_engine)
        return QString();
    QObject *client = m_engine->rootContext()
                              ->contextProperty(QStringLiteral("zentoLiveClient"))
                              .value<QObject *>();
    return client ? client->property("cacheDirectory").toString() : QString();
}

bool ZentoLiveEngine::isMobileClient() const
{
    if (!m_engine)
        return false;
    QObject *system
            = m_engine->rootContext()->contextProperty(QStringLiteral("system")).value<QObject *>();
    return system && !system->property("desktopPlatform").toBool();
}

void ZentoLiveEngine::updateDocument(const QString &document, const QByteArray &content)
{
    // Only ever inside the project's own folder.
    const bool plainProject = !m_projectName.isEmpty() && m_projectName != QLatin1String(".")
            && m_projectName != QLatin1String("..") && !m_projectName.contains(QLatin1Char('/'))
            && !m_projectName.contains(QLatin1Char('\\'));
    const QStringList segments = document.split(QRegularExpression(QStringLiteral("[/\\\\]")));
    if (!plainProject || document.isEmpty() || segments.contains(QLatin1String(".."))) {
        qWarning().noquote() << "Refusing to store" << document << "of project" << m_projectName;
        return;
    }

    QString base = m_basePath;
    if (base.isEmpty())
        base = cacheDirectory();
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QFile file(base + QLatin1Char('/') + m_projectName + QLatin1Char('/') + document);
    QDir().mkpath(QFileInfo(file).absolutePath());
    if (!file.open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "Unable to save file: " + file.errorString();
        return;
    }
    file.write(content);
}

void ZentoLiveEngine::setBulkRunning(bool running)
{
    m_bulkRunning = running;
}

void ZentoLiveEngine::changeProject(const QString &projectName, const QString &projectMainFile)
{
    setProjectName(projectName);
    emit projectChanged(projectName, projectMainFile);
}

void ZentoLiveEngine::setSendLogsEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}

void ZentoLiveEngine::setAutoClearEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}
