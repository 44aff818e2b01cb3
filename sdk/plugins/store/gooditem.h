/*
 * Adds the way of buying to BaseItem; purchaseType has no NOTIFY, so QML bindings miss later
 * changes.
 */
#ifndef GOODITEM_H
#define GOODITEM_H

#include "baseitem.h"

class PurchaseTypeItem;

// A virtual good.
class GoodItem : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(PurchaseTypeItem *purchaseType MEMBER m_purchaseType)
public:
    using BaseItem::BaseItem;

    PurchaseTypeItem *purchaseType() const { return m_purchaseType; }

private:
    PurchaseTypeItem *m_purchaseType = nullptr;
};

#endif // GOODITEM_H
