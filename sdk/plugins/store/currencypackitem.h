/*
 * Declares a pack that ties a currency, by its id, to an amount and to a way of buying it. The
 * currency is held as a string, so nothing here checks that it exists.
 */
#ifndef CURRENCYPACKITEM_H
#define CURRENCYPACKITEM_H

#include "baseitem.h"

// Code that calls into the object, such as a qobject_cast, must include the full definition.
class PurchaseTypeItem;

// A purchasable amount of one currency.
class CurrencyPackItem : public BaseItem
{
    Q_OBJECT
    Q_PROPERTY(QString currencyId READ currencyId WRITE setCurrencyId NOTIFY currencyIdChanged)
    Q_PROPERTY(int currencyAmount READ currencyAmount WRITE setCurrencyAmount NOTIFY
                       currencyAmountChanged)
    Q_PROPERTY(PurchaseTypeItem *purchaseType READ purchaseType WRITE setPurchaseType NOTIFY
                       purchaseTypeChanged)
public:
    using BaseItem::BaseItem;

    QString currencyId() const { return m_currencyId; }
    void setCurrencyId(const QString &currencyId);
    int currencyAmount() const { return m_currencyAmount; }
    void setCurrencyAmount(int amount);
    PurchaseTypeItem *purchaseType() const { return m_purchaseType; }
    void setPurchaseType(PurchaseTypeItem *purchaseType);

Q_SIGNALS:
    void currencyIdChanged(const QString &currencyId);
    void currencyAmountChanged(int currencyAmount);
    void purchaseTypeChanged(PurchaseTypeItem *purchaseType);

private:
    QString m_currencyId;
    int m_currencyAmount = 0;
    // Null until set; StoreProductLists passes over packs without a market purchase.
    PurchaseTypeItem *m_purchaseType = nullptr;
};

#endif // CURRENCYPACKITEM_H
