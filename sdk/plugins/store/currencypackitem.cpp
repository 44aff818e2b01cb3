/*
 * Implements the pack's setters, which emit only on a real change.
 */
#include "currencypackitem.h"

void CurrencyPackItem::setCurrencyId(const QString &currencyId)
{
    if (currencyId == m_currencyId)
        return;
    m_currencyId = currencyId;
    emit currencyIdChanged(currencyId);
}

void CurrencyPackItem::setCurrencyAmount(int amount)
{
    if (amount == m_currencyAmount)
        return;
    m_currencyAmount = amount;
    emit currencyAmountChanged(amount);
}

// Compares pointers, not contents: editing the same purchase object emits nothing. The object
// replaced is not deleted here.
void CurrencyPackItem::setPurchaseType(PurchaseTypeItem *purchaseType)
{
    if (purchaseType == m_purchaseType)
        return;
    m_purchaseType = purchaseType;
    emit purchaseTypeChanged(purchaseType);
}
