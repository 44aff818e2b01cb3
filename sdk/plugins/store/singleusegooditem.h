#ifndef SINGLEUSEGOODITEM_H
#define SINGLEUSEGOODITEM_H

#include "gooditem.h"

// A consumable good.
class SingleUseGoodItem : public GoodItem
{
    Q_OBJECT
public:
    using GoodItem::GoodItem;
};

#endif // SINGLEUSEGOODITEM_H
