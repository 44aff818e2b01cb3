#ifndef GCMITEM_H
#define GCMITEM_H

#include "backgroundfetchitem.h"

// Push notifications of Google Cloud Messaging; its topics are the channels.
class GcmItem : public BackgroundFetchItem
{
    Q_OBJECT
    Q_PROPERTY(QStringList topics READ channels WRITE setChannels NOTIFY channelsChanged)
public:
    explicit GcmItem(QQuickItem *parent = nullptr);

Q_SIGNALS:
    void registrationTokenReceived(const QString &token);

protected:
    void itemInitialized() override { startFetching(); }
};

#endif // GCMITEM_H
