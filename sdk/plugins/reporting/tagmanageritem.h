/*
 * Declares a QML item that keeps one container id and takes maps of values through push(). The id
 * is a property without a change signal, and its setter acts on every write, an equal value
 * included.
 */
#ifndef TAGMANAGERITEM_H
#define TAGMANAGERITEM_H

#include <pluginitem.h>

#include <QtCore/qvariant.h>

// Google Tag Manager: a container and the values pushed to it.
class TagManagerItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString containerId READ containerId WRITE setContainerId)
public:
    explicit TagManagerItem(QQuickItem *parent = nullptr);
    ~TagManagerItem() override;

    QString containerId() const { return m_containerId; }
    void setContainerId(const QString &id);

public Q_SLOTS:
    void push(const QVariantMap &keyValuePairs);

protected:
    void itemInitialized() override;

private:
    QString m_containerId;
};

#endif // TAGMANAGERITEM_H
