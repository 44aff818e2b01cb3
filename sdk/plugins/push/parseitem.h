/*
 * Declares the Parse push item, which adds two credentials to the shared channel and fetch
 * settings. Both lack a change signal and are checked in itemInitialized(), so they belong in
 * place before that.
 */
#ifndef PARSEITEM_H
#define PARSEITEM_H

#include "backgroundfetchitem.h"

// Push notifications of a Parse server.
class ParseItem : public BackgroundFetchItem
{
    Q_OBJECT
    Q_PROPERTY(QString applicationId MEMBER m_applicationId)
    Q_PROPERTY(QString clientKey MEMBER m_clientKey)
public:
    explicit ParseItem(QQuickItem *parent = nullptr);

public Q_SLOTS:
    void putInstallation(const QString &key, const QVariant &value);

protected:
    void itemInitialized() override;

private:
    QString m_applicationId;
    QString m_clientKey;
};

#endif // PARSEITEM_H
