/*
 * Adds the id of the contained good and its amount, separate from the pack's own itemId() and
 * reached through properties.
 */
#ifndef SINGLEUSEPACKGOODITEM_H
#define SINGLEUSEPACKGOODITEM_H

#include "gooditem.h"

// A pack of a consumable good.
class SingleUsePackGoodItem : public GoodItem
{
    Q_OBJECT
    Q_PROPERTY(QString goodItemId MEMBER m_goodItemId)
    Q_PROPERTY(int amount MEMBER m_amount)
public:
    using GoodItem::GoodItem;

private:
    QString m_goodItemId;
    int m_amount = 0;
};

#endif // SINGLEUSEPACKGOODITEM_H
