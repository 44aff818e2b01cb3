#ifndef PLUGINITEM_H
#define PLUGINITEM_H

#include <QtCore/qmetaobject.h>
#include <QtCore/qurl.h>
#include <QtQuick/qquickitem.h>

class QQmlContext;

// Base of every service plugin item: the plugin's identity, the readiness step that runs once
// the application's root object exists, the readiness test of platform operations and the
// test for a run inside the live tools.
class PluginItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(bool platformSupported READ nativePlatformSupported CONSTANT)
    Q_PROPERTY(bool platformLoaded READ nativeFrameworksAvailable CONSTANT)
public:
    explicit PluginItem(QQuickItem *parent = nullptr);
    ~PluginItem() override;

    // The two platform checks of the platform layer.
    Q_INVOKABLE virtual bool nativePlatformSupported() const;
    Q_INVOKABLE virtual bool nativeFrameworksAvailable() const;
    // True when both checks pass and the readiness step has run.
    virtual bool isReadyInternal() const;

    bool isInitialized() const { return m_initialized; }
    bool isQmlLive() const;
    QString identifier() const { return m_identifier; }
    QString version() const { return m_version; }

Q_SIGNALS:
    void loadComponent();
    void pluginLoaded();

protected:
    Q_INVOKABLE void initPlugin(const QString &identifier, const QString &version);
    // The item's start-up, once both platform checks passed.
    virtual void itemInitialized() = 0;
    void componentComplete() override;
    // Runs the named operation of the item's platform layer.
    void platformCall(const char *operation) const;

protected Q_SLOTS:
    // The readiness step; the arguments are not used.
    void objectCreatedHandler(QObject *object, const QUrl &url);

private:
    QString m_identifier;
    QString m_version;
    QQmlContext *m_rootContext = nullptr;
    bool m_initialized = false;
    QMetaObject::Connection m_objectCreated;
};

#endif // PLUGINITEM_H
