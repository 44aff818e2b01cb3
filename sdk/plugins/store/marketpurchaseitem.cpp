/*
 * Implements the setters for the market fields through one shared template, which skips equal
 * values, stores the new one and then emits the field's own signal.
 */
#include "marketpurchaseitem.h"

namespace {
// T is deduced from both field and value, so the two must have the same type.
template<typename T, typename Signal>
void update(MarketPurchaseItem *item, T &field, const T &value, Signal signal)
{
    // Exact comparison, for doubles too: with the initial price of 0, setMarketPrice(0) emits
    // nothing.
    if (field == value)
        return;
    field = value;
    emit(item->*signal)(value);
}
} // namespace

void MarketPurchaseItem::setMarketPriceAndCurrency(const QString &value)
{
    update(this, m_marketPriceAndCurrency, value,
           &MarketPurchaseItem::marketPriceAndCurrencyChanged);
}

void MarketPurchaseItem::setMarketTitle(const QString &value)
{
    update(this, m_marketTitle, value, &MarketPurchaseItem::marketTitleChanged);
}

void MarketPurchaseItem::setMarketDescription(const QString &value)
{
    update(this, m_marketDescription, value, &MarketPurchaseItem::marketDescriptionChanged);
}

void MarketPurchaseItem::setMarketCurrencyCode(const QString &value)
{
    update(this, m_marketCurrencyCode, value, &MarketPurchaseItem::marketCurrencyCodeChanged);
}

void MarketPurchaseItem::setMarketPrice(double value)
{
    update(this, m_marketPrice, value, &MarketPurchaseItem::marketPriceChanged);
}
