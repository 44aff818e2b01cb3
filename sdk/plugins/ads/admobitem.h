/*
 * Stores the ad settings and the open-ad flag as plain values, and ties the item's life to two
 * platform hooks. The setters only assign: they neither call the platform nor emit a signal, and
 * since the properties have no NOTIFY, QML bindings that read them are not re-evaluated on a
 * change. The platform is started from itemInitialized() and shut down from the destructor.
 */
#ifndef ADMOBITEM_H
#define ADMOBITEM_H

#include <pluginitem.h>

#include <QtCore/qstringlist.h>

// Base of the three AdMob ad items: the ad unit and the request settings.
class AdMobItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString adUnitId READ adUnitId WRITE setAdUnitId)
    Q_PROPERTY(QStringList testDeviceIds READ testDeviceIds WRITE setTestDeviceIds)
    Q_PROPERTY(bool designedForFamilies READ designedForFamilies WRITE setDesignedForFamilies)
    Q_PROPERTY(
            bool childDirectedTreatment READ childDirectedTreatment WRITE setChildDirectedTreatment)
    Q_PROPERTY(bool requestAdTrackingAuthorization READ requestAdTrackingAuthorization WRITE
                       setRequestAdTrackingAuthorization)
public:
    explicit AdMobItem(QQuickItem *parent = nullptr);
    ~AdMobItem() override;

    QString adUnitId() const { return m_adUnitId; }
    void setAdUnitId(const QString &id) { m_adUnitId = id; }
    QStringList testDeviceIds() const { return m_testDeviceIds; }
    void setTestDeviceIds(const QStringList &ids) { m_testDeviceIds = ids; }
    bool designedForFamilies() const { return m_designedForFamilies; }
    void setDesignedForFamilies(bool value) { m_designedForFamilies = value; }
    bool childDirectedTreatment() const { return m_childDirectedTreatment; }
    void setChildDirectedTreatment(bool value) { m_childDirectedTreatment = value; }
    bool requestAdTrackingAuthorization() const { return m_requestAdTrackingAuthorization; }
    void setRequestAdTrackingAuthorization(bool value) { m_requestAdTrackingAuthorization = value; }

    bool isAdOpen() const { return m_adOpen; }
    // Set by the platform layer while an ad covers the app.
    void setAdOpen(bool open) { m_adOpen = open; }

    // Runs from itemInitialized(), not from the constructor, so an override in a derived class is
    // reached.
    virtual void platform_init();
    // Also called by the base destructor, where an override in a derived class no longer takes
    // part.
    virtual void platform_destroy();

protected:
    void itemInitialized() override;

private:
    QString m_adUnitId;
    QStringList m_testDeviceIds;
    bool m_designedForFamilies = false;
    bool m_childDirectedTreatment = false;
    bool m_requestAdTrackingAuthorization = false;
    // Plain state without a signal, so code that needs it has to ask through isAdOpen().
    bool m_adOpen = false;
};

#endif // ADMOBITEM_H
