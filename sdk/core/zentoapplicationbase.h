#ifndef ZENTOAPPLICATIONBASE_H
#define ZENTOAPPLICATIONBASE_H

#include <QtCore/qmap.h>
#include <QtCore/qobject.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

class QFileSelector;
class QSize;
class QQmlEngine;
class GlobalKeyForwarder;
class OrvixFileUtils;
class OrvixScheduler;
class OrvixTranslation;
class OrvixUrlInterceptor;
class OXStepDriver;
class System;

// The core of the SDK application object: turns a QML engine into an SDK engine (services,
// import paths, content scaling, URL interception). The QML types of the layers above the core
// (game items, physics, models, plugins) and the SDK's resource bundles are registered by the
// application object that derives from it (ZentoApplication), which knows all layers.
class ZentoApplicationBase : public QObject
{
    Q_OBJECT
public:
    explicit ZentoApplicationBase(QObject *parent = nullptr);
    ~ZentoApplicationBase() override;

    void initialize(QQmlEngine *engine);
    void initializeEngine(QQmlEngine *engine, const char *uri);
    // Publishes "system" and "fileUtils" and registers the native QML types, in their fixed
    // order, under the given URI and the application, plugin and umbrella module URIs.
    virtual void registerTypes(const char *uri) = 0;

    void setMainQmlFileName(const QString &path);
    QString mainQmlFileName() const { return m_mainQmlFileName; }

    void setPreservePlatformFonts(bool preserve) { m_preservePlatformFonts = preserve; }
    bool preservePlatformFonts() const { return m_preservePlatformFonts; }

    QQmlEngine *qmlEngine() const { return m_engine; }
    QFileSelector *orvixFileSelector() const { return m_fileSelector; }
    QStringList fileSelectorList() const { return m_fileSelectorList; }
    void setFileSelectorList(const QStringList &list);
    void setGameWindowIsItem();

    double contentScale() const { return m_contentScale; }
    double scaleFactorForImages() const { return m_scaleFactorForImages; }
    QMap<QString, QVariant> contentScaleThresholds() const { return m_contentScaleThresholds; }
    void setContentScaleThresholds(const QMap<QString, QVariant> &thresholds);
    void setContentScaleAndFileSelectors(double scale);
    void setDefaultContentScalingAndFileSelectors();
    // The content scale of a screen of the given logical size and device pixel ratio: its
    // longer physical side over the default scene's longer side (480), at least 1.
    static double contentScaleForScreen(const QSize &size, double devicePixelRatio);

    void addCustomImportPaths();
    void addImportPath(const QString &path);
    static QString adjustImportPathToCanonical(const QString &path);

    System *system() const { return m_system; }
    OrvixScheduler *scheduler() const { return m_scheduler; }
    OXStepDriver *stepDriver() const { return m_stepDriver; }
    OrvixFileUtils *fileUtils() const { return m_fileUtils; }
    GlobalKeyForwarder *keyForwarder() const { return m_keyForwarder; }
    OrvixTranslation *translation() const { return m_translation; }
    OrvixUrlInterceptor *urlInterceptor() const { return m_urlInterceptor; }

public Q_SLOTS:
    void objectCreatedHandler(QObject *object, const QUrl &url);
    void initializeWebChannel();

protected:
    // Registers the physics types under the given URI and the umbrella module; runs right
    // after registerTypes() during engine setup.
    virtual void registerPhysicsTypes(const char *uri) = 0;
    // The first two registration steps: publishes the System service as "system", and creates
    // the file utilities and publishes them as "fileUtils".
    void publishSystemAndFileUtils();

private:
    void setContextProperty(const QString &name, const QVariant &value);

    QQmlEngine *m_engine = nullptr;
    System *m_system = nullptr;
    OrvixScheduler *m_scheduler = nullptr;
    OXStepDriver *m_stepDriver = nullptr;
    GlobalKeyForwarder *m_keyForwarder = nullptr;
    OrvixFileUtils *m_fileUtils = nullptr;
    OrvixTranslation *m_translation = nullptr;
    OrvixUrlInterceptor *m_urlInterceptor = nullptr;
    QFileSelector *m_fileSelector = nullptr;
    QStringList m_fileSelectorList;
    QString m_mainQmlFileName;
    double m_contentScale = 0;
    double m_scaleFactorForImages = 0;
    QMap<QString, QVariant> m_contentScaleThresholds;
    bool m_preservePlatformFonts = false;
};

#endif // ZENTOAPPLICATIONBASE_H
