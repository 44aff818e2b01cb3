#ifndef ZENTOLIVEENGINE_H
#define ZENTOLIVEENGINE_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlerror.h>

#include <QtQml/qqmlengine.h>

#include <QtQuick/qquickwindow.h>

// Document store and reload driver of the live client.
// Incomplete: loads documents with a plain full reload and stores received files directly on
// the GUI thread; the worker thread, auto ids, hot reload, the menus and the error view are not
// built yet.
class ZentoLiveEngine : public QObject
{
    Q_OBJECT
public:
    explicit ZentoLiveEngine(QObject *parent = nullptr);
    ~ZentoLiveEngine() override;

    void setQmlEngine(QQmlEngine *engine);
    QQmlEngine *qmlEngine() const { return m_engine; }
    void setWelcomeView(const QString &welcomeView) { m_welcomeView = welcomeView; }
    QString welcomeView() const { return m_welcomeView; }
    QUrl activeDocument() const { return m_activeDocument; }
    QQuickWindow *activeWindow() const { return m_activeWindow; }
    QObject *liveObject() const { return m_liveRoot; }

    void setBasePath(const QString &basePath) { m_basePath = basePath; }
    QString basePath() const { return m_basePath; }
    void setProjectName(const QString &projectName) { m_projectName = projectName; }
    QString projectName() const { return m_projectName; }

    bool isBulkRunning() const { return m_bulkRunning; }
    QString cacheDirectory() const;
    bool isMobileClient() const;

    bool isHotReloadEnabled() const { return m_hotReloadEnabled; }
    bool isOnTop() const { return m_onTop; }
    Q_INVOKABLE bool keepPersistentWindow() const { return m_keepPersistentWindow; }

    void loadPersistentWelcomeWindow();
    void reset();

public Q_SLOTS:
    void setActiveDocument(const QString &document);
    void loadDocument(const QUrl &url);
    void reload(bool forceFullReload = false);
    void unload();
    void setOnTop(bool onTop);
    void enableHotReload(bool hotReloadEnabled, bool isFromServer);
    void resetTheme();

    void updateDocument(const QString &document, const QByteArray &content);
    void setBulkRunning(bool running);
    void changeProject(const QString &projectName, const QString &projectMainFile);
    void setSendLogsEnabled(bool enabled);
    void setAutoClearEnabled(bool enabled);

Q_SIGNALS:
    void activateDocument(const QString &document);
    void clearLog();
    void beforeLoadingDocument();
    void documentLoaded();
    void documentClosed();
    void projectChanged(const QString &projectName, const QString &projectMainFile);
    void logErrors(const QList<QQmlError> &errors);

private:
    void liveReload();

    QPointer<QQmlEngine> m_engine;
    QPointer<QObject> m_liveRoot;
    QPointer<QQuickWindow> m_activeWindow;
    QPointer<QQuickWindow> m_persistentWindow;
    QUrl m_activeDocument;
    QString m_welcomeView;
    QString m_basePath;
    QString m_projectName;
    bool m_onTop = true;
    bool m_hotReloadEnabled = true;
    bool m_keepPersistentWindow = false;
    bool m_bulkRunning = false;
};

#endif // ZENTOLIVEENGINE_H
