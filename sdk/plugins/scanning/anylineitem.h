#ifndef ANYLINEITEM_H
#define ANYLINEITEM_H

#include <pluginitem.h>

#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>

class NativeViewTracker;

// The Anyline scanning service's camera view over the item's place on screen.
class AnylineItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QUrl configFileUrl READ configFileUrl WRITE setConfigFileUrl NOTIFY
                       configFileUrlChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
public:
    explicit AnylineItem(QQuickItem *parent = nullptr);
    ~AnylineItem() override;

    QUrl configFileUrl() const { return m_configFileUrl; }
    void setConfigFileUrl(const QUrl &url);
    bool running() const { return m_running; }
    void setRunning(bool running);

    // The text of the configuration file; empty when it cannot be read.
    QString getConfigJson() const;

public Q_SLOTS:
    void startScanFullscreen();

Q_SIGNALS:
    void configFileUrlChanged(const QUrl &configFileUrl);
    void runningChanged(bool running);
    void scanResult(bool success, const QVariantMap &data);

protected:
    void itemInitialized() override;

private Q_SLOTS:
    void platform_setRunning();
    void platform_visibleChanged();

private:
    QUrl m_configFileUrl;
    bool m_running = false;
    NativeViewTracker *m_tracker;
};

#endif // ANYLINEITEM_H
