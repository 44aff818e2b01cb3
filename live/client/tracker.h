#ifndef TRACKER_H
#define TRACKER_H

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

// Usage-event sender, published as "oxTracking".
// Incomplete: events are dropped; nothing is ever sent.
class Tracker : public QObject
{
    Q_OBJECT
public:
    static Tracker *instance();

    void setOrvixVersion(const QString &version) { m_orvixVersion = version; }
    void setDevApp(bool devApp) { m_devApp = devApp; }

    Q_INVOKABLE void trackEvent(const QString &name, const QVariantMap &properties = {});
    Q_INVOKABLE void trackEventQml(const QString &name, const QVariant &properties);

private:
    explicit Tracker(QObject *parent = nullptr);

    QString m_orvixVersion;
    bool m_devApp = false;
};

#endif // TRACKER_H
