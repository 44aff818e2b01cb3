#include "tracker.h"

Tracker::Tracker(QObject *parent)
    : QObject(parent)
{
}

Tracker *Tracker::instance()
{
    static Tracker *tracker = new Tracker;
    return tracker;
}

void Tracker::trackEvent(const QString &name, const QVariantMap &properties)
{
    Q_UNUSED(name)
    Q_UNUSED(properties)
}

void Tracker::trackEventQml(const QString &name, const QVariant &properties)
{
    trackEvent(name, properties.toMap());
}
