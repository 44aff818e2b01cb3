#ifndef ITEMPURCHASEITEM_H
#define ITEMPURCHASEITEM_H

#include "purchasetypeitem.h"

// Paid with an amount of a virtual currency or good.
class ItemPurchaseItem : public PurchaseTypeItem
{
    Q_OBJECT
    Q_PROPERTY(QString itemId MEMBER m_itemId)
    Q_PROPERTY(int amount MEMBER m_amount)
public:
    using PurchaseTypeItem::PurchaseTypeItem;

private:
    QString m_itemId;
    int m_amount = 0;
};

#endif // ITEMPURCHASEITEM_H
