/*
 * Declares the state shared by the push items as QML properties whose change signals are emitted
 * only when a value differs. Nothing in this class calls startFetching(): a subclass has to do so
 * from its itemInitialized(), and until then the channels are merely stored.
 */
#ifndef BACKGROUNDFETCHITEM_H
#define BACKGROUNDFETCHITEM_H

#include <pluginitem.h>

#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>

// Base of the push items with channels and background fetches (Google Cloud Messaging and
// Parse).
class BackgroundFetchItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QStringList channels READ channels WRITE setChannels NOTIFY channelsChanged)
    Q_PROPERTY(bool backgroundFetchEnabled READ backgroundFetchEnabled WRITE
                       setBackgroundFetchEnabled NOTIFY backgroundFetchEnabledChanged)
    Q_PROPERTY(QString backgroundFetchUrl READ backgroundFetchUrl WRITE setBackgroundFetchUrl NOTIFY
                       backgroundFetchUrlChanged)
    Q_PROPERTY(int backgroundFetchStackSize READ backgroundFetchStackSize WRITE
                       setBackgroundFetchStackSize NOTIFY backgroundFetchStackSizeChanged)
    Q_PROPERTY(
            bool processForegroundNotifications READ processForegroundNotifications WRITE
                    setProcessForegroundNotifications NOTIFY processForegroundNotificationsChanged)
public:
    // The warning prefix names the item in the stack-size warning ("" for none).
    BackgroundFetchItem(const char *warningPrefix, QQuickItem *parent);
    ~BackgroundFetchItem() override;

    QStringList channels() const { return m_channels; }
    // Before startFetching() this only stores and emits; afterwards the signal also leads to
    // updateChannels().
    void setChannels(const QStringList &channels);
    bool backgroundFetchEnabled() const { return m_backgroundFetchEnabled; }
    // Makes its platform call even when the value is unchanged; the signal still needs a change.
    void setBackgroundFetchEnabled(bool enabled);
    QString backgroundFetchUrl() const { return m_backgroundFetchUrl; }
    void setBackgroundFetchUrl(const QString &url);
    int backgroundFetchStackSize() const { return m_backgroundFetchStackSize; }
    // A negative size is replaced by 0 with a warning, not refused.
    void setBackgroundFetchStackSize(int size);
    bool processForegroundNotifications() const { return m_processForegroundNotifications; }
    void setProcessForegroundNotifications(bool process);

Q_SIGNALS:
    void channelsChanged();
    void backgroundFetchEnabledChanged();
    void backgroundFetchUrlChanged();
    void backgroundFetchStackSizeChanged();
    void processForegroundNotificationsChanged();
    void notificationReceived(const QVariantMap &data);
    void backgroundFetchAvailable(const QStringList &content);

protected Q_SLOTS:
    // Runs once in startFetching(), then on each change of the channels or of the item's enabled
    // state.
    void updateChannels();
    // Runs once during start-up and again whenever the application becomes active.
    void processBackgroundFetches();

protected:
    // The start-up shared by both items.
    void startFetching();

private Q_SLOTS:
    void applicationStateChanged(Qt::ApplicationState state);

private:
    // The pointer is kept, not the text, so the string must outlive the item; the literals the
    // subclasses pass do.
    const char *m_warningPrefix;
    QStringList m_channels;
    bool m_backgroundFetchEnabled = false;
    QString m_backgroundFetchUrl;
    // Not below 0, since the setter clamps it.
    int m_backgroundFetchStackSize = 1;
    bool m_processForegroundNotifications = true;
};

#endif // BACKGROUNDFETCHITEM_H
