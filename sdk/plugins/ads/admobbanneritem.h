#ifndef ADMOBBANNERITEM_H
#define ADMOBBANNERITEM_H

#include "admobitem.h"

class NativeViewTracker;

// A banner ad shown by a native view over the item's place on screen.
class AdMobBannerItem : public AdMobItem
{
    Q_OBJECT
    Q_PROPERTY(BannerType banner READ banner WRITE setBanner)
public:
    enum BannerType { None = 0, Standard = 1, Medium = 2, Large = 3, LeaderBoard = 4, Smart = 5 };
    Q_ENUM(BannerType)

    explicit AdMobBannerItem(QQuickItem *parent = nullptr);

    BannerType banner() const { return m_banner; }
    void setBanner(BannerType banner);

public Q_SLOTS:
    // The platform layer reports the banner's size.
    void sizeUpdated(qreal width, qreal height);

Q_SIGNALS:
    void adReceived();
    void adFailedToReceive();
    void adOpened();
    void adClosed();
    void adLeftApplication();

protected:
    void geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void updateBannerPosition();

    BannerType m_banner = Smart;
    NativeViewTracker *m_tracker;
};

#endif // ADMOBBANNERITEM_H
