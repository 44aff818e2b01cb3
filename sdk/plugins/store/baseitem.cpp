/*
 * Implements the setters, which ignore an equal value and otherwise store first and emit second,
 * so a handler that reads the property back sees the new value.
 */
#include "baseitem.h"

void BaseItem::setItemId(const QString &itemId)
{
    if (itemId == m_itemId)
        return;
    m_itemId = itemId;
    emit itemIdChanged(itemId);
}

void BaseItem::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit nameChanged(name);
}

void BaseItem::setDescription(const QString &description)
{
    if (description == m_description)
        return;
    m_description = description;
    emit descriptionChanged(description);
}

void BaseItem::setBalance(int balance)
{
    if (balance == m_balance)
        return;
    m_balance = balance;
    emit balanceChanged(balance);
}
