#include "lifetimegooditem.h"

void LifetimeGoodItem::setPurchased(bool purchased)
{
    if (purchased == m_purchased)
        return;
    m_purchased = purchased;
    // Handlers of this signal still see the old balance.
    emit purchasedChanged(purchased);
    setBalance(purchased ? 1 : 0);
}
