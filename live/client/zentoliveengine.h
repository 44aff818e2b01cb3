#ifndef ZENTOLIVEENGINE_H
#define ZENTOLIVEENGINE_H

#include <QtCore/qhash.h>
#include <QtCore/qmutex.h>
#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qset.h>
#include <QtCore/qtimer.h>
#include <QtCore/qurl.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlerror.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickview.h>
#include <QtQuick/qquickwindow.h>

#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include "bulksendrecord.h"

#include <exception>

class BackgroundWorker;
class ComparisonModel;
class MatchEngine;
class StoreStep;

// The live client's live engine. As document store it writes the files a live server pushes
// into the project cache on a worker thread, in arrival order, giving QML files their auto ids
// and matching them with their previous version. As reload driver it loads the active document
// and, after stored changes, applies them to the running tree (hot reload) or reloads the
// project in full.
class ZentoLiveEngine : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuickItem *contentLoader READ contentLoader WRITE setContentLoader NOTIFY
                       contentLoaderChanged)
public:
    static const int ReloadDelay = 250;

    explicit ZentoLiveEngine(QObject *parent = nullptr);
    ~ZentoLiveEngine() override;

    // Store
    QString basePath() const { return m_basePath; }
    QString projectName() const { return m_projectName; }
    QString cacheDirectory() const;
    // The text with the hidden id properties inserted into the objects of the root read from
    // it. With rootUpdated, the nodes are brought in line with the returned text, as reading it
    // would give them, where that can be done (then rootUpdated is true).
    QString insertCustomIds(const QQmlJS::SimpleReaderNode::Ptr &root, const QString &text,
                            const QString &filePath, bool *rootUpdated = nullptr);
    // The absolute path where a pushed document is stored, or an empty text when the project
    // name or the document path would lead outside the project's own folder.
    static QString projectFilePath(const QString &basePath, const QString &projectName,
                                   const QString &document);
    // The project's own folder in the store, or an empty text for a name that leads out of it.
    static QString projectFolderPath(const QString &basePath, const QString &projectName);
    // A log text with the paths into the running project's copy in the store named by their
    // place in the project, as the reasons of full reloads name them.
    QString inProject(const QString &text) const;
    // The folder of the project's copy that inProject names files in; empty for a project in
    // the program's resources.
    QString projectFolder() const;
    bool isBulkRunning() const;
    QStringList changedFiles() const;
    QTimer *reloadTimer() const { return m_reloadTimer; }
    BackgroundWorker *worker() const { return m_worker; }
    ComparisonModel *comparisonModel() const { return m_model.data(); }

    // Reload driver
    void setQmlEngine(QQmlEngine *engine);
    QQmlEngine *qmlEngine() const { return m_engine; }
    void setWelcomeView(const QString &welcomeView) { m_welcomeView = welcomeView; }
    QString welcomeView() const { return m_welcomeView; }
    QUrl activeDocument() const { return m_activeDocument; }
    // Where a new project window of the given size and frame goes to take the old window's
    // corner while fitting the screen's available area.
    static QPoint fitOnScreen(const QPoint &corner, const QSize &size, const QMargins &frame,
                              const QRect &available);
    QQuickWindow *activeWindow() const { return m_activeWindow; }
    QQuickView *errorView() const { return m_errorView; }
    QObject *liveObject() const { return m_liveRoot; }
    bool isHotReloadEnabled() const { return m_hotReloadEnabled; }
    bool isHotReloading() const;
    bool isOnTop() const { return m_onTop; }
    bool isMobileClient() const;
    bool sendLogsEnabled() const;
    bool autoClearEnabled() const;
    QQuickItem *contentLoader() const { return m_contentLoader; }
    void setContentLoader(QQuickItem *contentLoader);
    Q_INVOKABLE bool keepPersistentWindow() const { return m_keepPersistentWindow; }
    Q_INVOKABLE void startQtCreator(const QString &file = QString());
    // Whether an installed SDK holds the IDE that startQtCreator opens.
    Q_INVOKABLE bool qtCreatorAvailable() const { return !zentoSdkRoot().isEmpty(); }
    void reset();
    void loadPersistentWelcomeWindow();
    void updateOnTopState();
    static QString zentoSdkRoot();
    void hotReload();
    void liveReload();

public Q_SLOTS:
    void updateDocument(const QString &document, const QByteArray &content);
    void setBulkRunning(bool running);
    // Drops a bulk send that will not end (its connection is gone): what it stored stays.
    void abandonBulkSend();
    void setBasePath(const QString &path) { m_basePath = path; }
    void setProjectName(const QString &projectName) { m_projectName = projectName; }
    void changeProject(const QString &projectName, const QString &projectMainFile);

    void setActiveDocument(const QString &document);
    void loadDocument(const QUrl &url);
    void reload(bool forceFullReload);
    void reload() { reload(false); }
    void unload();
    void setOnTop(bool onTop);
    void enableHotReload(bool hotReloadEnabled, bool isFromServer);
    void setSendLogsEnabled(bool enabled);
    void setAutoClearEnabled(bool enabled);
    void restorePersistentWindow();
    void resetTheme();

Q_SIGNALS:
    void activateDocument(const QString &document);
    void clearLog();
    void beforeLoadingDocument();
    void documentLoaded();
    void documentClosed();
    void projectChanged(const QString &projectName, const QString &projectMainFile);
    void logErrors(const QList<QQmlError> &errors);
    void contentLoaderChanged(QQuickItem *contentLoader);

private Q_SLOTS:
    void doReload(bool forceFullReload);

private:
    void trackEvent(const QString &name, const QVariantMap &properties);
    void tellFullReload(const std::exception &exception);
    void reportErrors(const QList<QQmlError> &errors);
    // The line of the saved file nearest to what stood on line of file before the save: that
    // object's line, or the line of the closest enclosing object that the save kept; 0 when
    // nothing is known of it. A file the reload did not change keeps its lines.
    int savedLine(const QUrl &file, int line) const;
    QStringList savedFiles() const;
    void releaseWindow(QQuickWindow *old);
    void showErrorScreen(const QList<QQmlError> &errors);
    void addDesktopMenus(QObject *root);
    void setMenuItemChecked(const QPointer<QObject> &item, bool checked);
    void setHotReloading(bool hotReloading);
    QString storeBasePath() const;
    // The project's own qml/config.json, which System reads while the project runs; empty for
    // a name that leads out of the store.
    QString projectConfigurationFile() const;
    void useConfiguration(const QString &file);
    void collectGarbageAfter(QObject *old);
    void destroyBeforeNewTree(QObject *old);
    void reloadChangedFonts();
    static QPoint positionOnScreen(const QPoint &corner, const QWindow *window);

    // Shared with the worker thread, guarded by m_storeLock.
    mutable QRecursiveMutex m_storeLock;
    QStringList m_changedFiles;
    // The other files stored since the last reload, relative to the project.
    QStringList m_changedLoadedFiles;
    QStringList m_addedLoadedFiles;
    QMap<QString, QStringList> m_newSingletons;
    // The text that runs of each file in m_changedFiles: the text stored before its first save
    // since the last reload.
    QHash<QString, QString> m_runningTexts;
    bool m_hotReloading = false;
    bool m_reEnablePending = false;
    // The files that the last bulk send removed while hot reloading was on: the reload it
    // causes says so.
    QStringList m_removedWhileHot;
    QScopedPointer<ComparisonModel> m_model;
    QScopedPointer<MatchEngine> m_matchEngine;

    // Worker thread only.
    bool m_bulkRunning = false;
    BulkSendRecord m_bulkSend;
    int m_elementIdCounter = 1;
    int m_componentIdCounter = 1;

    // GUI thread.
    bool m_reloading = false;
    QUrl m_activeDocument;
    // The configuration the active document reads when it exists: the project's, or empty for
    // the client's.
    QString m_configurationFile;
    // The keychain scope of the client itself, taken before a project names its own.
    QString m_clientKeychainScope;
    bool m_clientKeychainScopeTaken = false;
    bool m_onTop = true;
    bool m_hotReloadEnabled = true;
    // A document was activated and its load is still to run: that reload is no save's.
    bool m_documentLoadPending = false;
    // While a hot reload applies its changes, the QML errors of the running tree are held back:
    // told once the tree is the saved one, dropped when a full reload takes its place.
    bool m_holdingErrors = false;
    QList<QQmlError> m_heldErrors;
    bool m_keepPersistentWindow = false;
    QString m_basePath;
    QString m_welcomeView;
    QString m_projectName;
    QPointer<QQmlEngine> m_engine;
    QPointer<QObject> m_liveRoot;
    // The index of the loaded project's objects, from the creation of its root until it goes.
    QScopedPointer<RuntimeLookUp::LoadedTree> m_loadedTree;
    QPointer<QQuickWindow> m_activeWindow;
    QPointer<QQuickWindow> m_persistentWindow;
    QQuickView *m_errorView = nullptr;
    QPointer<QQuickItem> m_contentLoader;
    QPointer<QObject> m_hotReloadItem;
    QPointer<QObject> m_stayOnTopItem;
    QPointer<QObject> m_sendLogsItem;
    QPointer<QObject> m_autoClearItem;
    QTimer *m_reloadTimer;
    BackgroundWorker *m_worker;
    // Stores each pushed document, on the worker thread.
    QScopedPointer<StoreStep> m_storeStep;
};

#endif // ZENTOLIVEENGINE_H
