#ifndef LIFETIMEGOODITEM_H
#define LIFETIMEGOODITEM_H

#include "gooditem.h"

// A good bought once and kept; its balance mirrors whether it is purchased.
class LifetimeGoodItem : public GoodItem
{
    Q_OBJECT
    Q_PROPERTY(bool purchased READ purchased NOTIFY purchasedChanged)
public:
    using GoodItem::GoodItem;

    bool purchased() const { return m_purchased; }

public Q_SLOTS:
    void setPurchased(bool purchased);

Q_SIGNALS:
    void purchasedChanged(bool purchased);

private:
    bool m_purchased = false;
};

#endif // LIFETIMEGOODITEM_H
