#ifndef CURRENCYITEM_H
#define CURRENCYITEM_H

#include "baseitem.h"

// A virtual currency.
class CurrencyItem : public BaseItem
{
    Q_OBJECT
public:
    using BaseItem::BaseItem;
};

#endif // CURRENCYITEM_H
