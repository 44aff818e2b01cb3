/*
 * Describes one Firebase project as plain QML properties bound straight to members, without
 * setters or change signals. Client items refer to it through their config property and delay
 * their own start until its readiness step has run.
 */
#ifndef FIREBASECONFIGITEM_H
#define FIREBASECONFIGITEM_H

#include <pluginitem.h>

// A Firebase project that the authentication, database and storage items may name.
class FirebaseConfigItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER m_name)
    Q_PROPERTY(QString apiKey MEMBER m_apiKey)
    Q_PROPERTY(QString applicationId MEMBER m_applicationId)
    Q_PROPERTY(QString databaseUrl MEMBER m_databaseUrl)
    Q_PROPERTY(QString gcmSenderId MEMBER m_gcmSenderId)
    Q_PROPERTY(QString projectId MEMBER m_projectId)
    Q_PROPERTY(QString storageBucket MEMBER m_storageBucket)
public:
    explicit FirebaseConfigItem(QQuickItem *parent = nullptr);
    ~FirebaseConfigItem() override;

protected:
    void itemInitialized() override;

private:
    // A name is present even when QML sets none; the other fields start empty.
    QString m_name = QStringLiteral("OX_CUSTOM_FB_APP");
    QString m_apiKey;
    QString m_applicationId;
    QString m_databaseUrl;
    QString m_gcmSenderId;
    QString m_projectId;
    QString m_storageBucket;
};

#endif // FIREBASECONFIGITEM_H
