/*
 * Holds the state that ties one QML engine to the SDK: the engine pointer, the service objects
 * handed out by getters, the file selector with its list, and the content scale values. Pointers
 * start as null, scales as zero and containers as empty, so the getters have little to return
 * until an engine has been set up. Forward declarations are enough for the helper classes, because
 * the header only stores and returns pointers to them or takes references.
 */
#ifndef ZENTOAPPLICATION_H
#define ZENTOAPPLICATION_H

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

// The SDK application object: registers the SDK resources and turns a QML engine into an SDK
// engine (services, QML types, import paths, content scaling, URL interception).
class ZentoApplication : public QObject
{
    Q_OBJECT
public:
    explicit ZentoApplication(QObject *parent = nullptr);
    ~ZentoApplication() override;

    void initialize(QQmlEngine *engine);
    void initializeEngine(QQmlEngine *engine, const char *uri);
    void registerTypes(const char *uri);

    void setMainQmlFileName(const QString &path);
    QString mainQmlFileName() const { return m_mainQmlFileName; }

    // Only records the flag and touches no font. ZentoApplicationBase::initializeEngine() tests
    // its flag of this name once, before it registers types, so a change after that point leaves
    // the application font as it is.
    void setPreservePlatformFonts(bool preserve) { m_preservePlatformFonts = preserve; }
    bool preservePlatformFonts() const { return m_preservePlatformFonts; }

    QQmlEngine *qmlEngine() const { return m_engine; }
    QFileSelector *orvixFileSelector() const { return m_fileSelector; }
    QStringList fileSelectorList() const { return m_fileSelectorList; }
    void setFileSelectorList(const QStringList &list);
    void setGameWindowIsItem();

    double contentScale() const { return m_contentScale; }
    // The factor of the chosen threshold entry, not the scale itself: with the defaults set in
    // ZentoApplicationBase, a content scale of 3 gives 4 here.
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

private:
    void setContextProperty(const QString &name, const QVariant &value);

    // The getters return these pointers unchecked, so a caller that may run before initialization
    // has to test for null.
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
    // Zero means that no scale has been stored yet, since contentScaleForScreen() returns at least
    // 1.
    double m_contentScale = 0;
    double m_scaleFactorForImages = 0;
    QMap<QString, QVariant> m_contentScaleThresholds;
    bool m_preservePlatformFonts = false;
};

#endif // ZENTOAPPLICATION_H
