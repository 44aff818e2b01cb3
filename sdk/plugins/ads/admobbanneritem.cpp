/*
 * Keeps the native banner in line with its QML item: moves, resizes and changes of banner type
 * become platform calls once the item is ready.
 */
#include "admobbanneritem.h"

#include <nativeviewtracker.h>

AdMobBannerItem::AdMobBannerItem(QQuickItem *parent)
    : AdMobItem(parent)
    , m_tracker(new NativeViewTracker(this, NativeViewTracker::PositionOnly, [this] {
        if (isReadyInternal())
            updateBannerPosition();
    }))
{
}

void AdMobBannerItem::setBanner(BannerType banner)
{
    m_banner = banner;
    // Before the item is ready the type is only stored.
    if (isReadyInternal())
        platformCall("bannerChanged");
}

void AdMobBannerItem::sizeUpdated(qreal width, qreal height)
{
    // A changed size comes back through geometryChanged(), which repositions the banner.
    setSize(QSizeF(width, height));
}

void AdMobBannerItem::geometryChanged(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    AdMobItem::geometryChanged(newGeometry, oldGeometry);
    if (isReadyInternal())
        updateBannerPosition();
}

void AdMobBannerItem::itemChange(ItemChange change, const ItemChangeData &value)
{
    if (change == ItemVisibleHasChanged)
        platformCall("platform_visibleChanged");
    AdMobItem::itemChange(change, value);
}

void AdMobBannerItem::updateBannerPosition()
{
    platformCall("updateBannerPosition");
}
