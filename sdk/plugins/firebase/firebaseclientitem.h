#ifndef FIREBASECLIENTITEM_H
#define FIREBASECLIENTITEM_H

#include <pluginitem.h>

class FirebaseConfigItem;

// Base of the Firebase items that work on a project: the optional configuration and the
// start-up that waits for that configuration's own readiness step.
class FirebaseClientItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(FirebaseConfigItem *config READ config WRITE setConfig)
public:
    explicit FirebaseClientItem(QQuickItem *parent = nullptr);
    ~FirebaseClientItem() override;

    FirebaseConfigItem *config() const { return m_config; }
    void setConfig(FirebaseConfigItem *config) { m_config = config; }

Q_SIGNALS:
    void firebaseReady();

protected:
    void itemInitialized() override;
    // The item's start-up once its project is configured.
    virtual void configStep() = 0;

private:
    FirebaseConfigItem *m_config = nullptr;
};

#endif // FIREBASECLIENTITEM_H
