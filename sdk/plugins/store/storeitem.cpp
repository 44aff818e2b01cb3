/*
 * Keeps the app's declared currencies, packs and goods in three lists that QML fills through list
 * properties. Lookups by id search those lists, and printing builds the product lists from them
 * afresh on each call. Purchase and balance requests go out as named platform calls, and those
 * with a result return a fixed failure value.
 */
#include "storeitem.h"

#include "currencyitem.h"
#include "currencypackitem.h"
#include "gooditem.h"
#include "storeproductlists.h"

#include <QtCore/qdebug.h>

namespace {
template<typename T>
int count(QQmlListProperty<T> *list)
{
    // The data pointer is the address of one of the store's member lists, cast without a check, so
    // T must match the list it was created with.
    return static_cast<QList<T *> *>(list->data)->size();
}

template<typename T>
T *at(QQmlListProperty<T> *list, int index)
{
    // value() returns null for an index out of range instead of asserting.
    return static_cast<QList<T *> *>(list->data)->value(index);
}

template<typename T>
T *findById(const QList<T *> &items, const QString &itemId)
{
    // Items with no id set would otherwise match an empty id.
    if (itemId.isEmpty())
        return nullptr;
    for (T *item : items) {
        if (item->itemId() == itemId)
            return item;
    }
    return nullptr;
}
} // namespace

StoreItem::StoreItem(QQuickItem *parent)
    : PluginItem(parent)
{
    initPlugin(QStringLiteral("Orvix.plugins.soomla"), QStringLiteral("1.2"));
    // Emitting the first spelling also emits the second, but not the other way round.
    connect(this, &StoreItem::storePurchaseCanceled, this, &StoreItem::storePurchaseCancelled);
}

StoreItem::~StoreItem()
{
    platformCall("platform_destroy");
}

void StoreItem::setSupported(bool supported)
{
    if (supported == m_supported)
        return;
    m_supported = supported;
    emit supportedChanged(supported);
}

template<typename T>
void StoreItem::append(QQmlListProperty<T> *list, T *item)
{
    // The store owns what is appended to its lists.
    item->setParent(list->object);
    static_cast<QList<T *> *>(list->data)->append(item);
}

QQmlListProperty<CurrencyItem> StoreItem::currencies()
{
    // The last argument is the clear function; with null, QML can append to the list but not empty
    // it. The same holds for the other two lists.
    return QQmlListProperty<CurrencyItem>(this, &m_currencies, &StoreItem::append<CurrencyItem>,
                                          &count<CurrencyItem>, &at<CurrencyItem>, nullptr);
}

QQmlListProperty<CurrencyPackItem> StoreItem::currencyPacks()
{
    return QQmlListProperty<CurrencyPackItem>(
            this, &m_currencyPacks, &StoreItem::append<CurrencyPackItem>, &count<CurrencyPackItem>,
            &at<CurrencyPackItem>, nullptr);
}

QQmlListProperty<GoodItem> StoreItem::goods()
{
    return QQmlListProperty<GoodItem>(this, &m_goods, &StoreItem::append<GoodItem>,
                                      &count<GoodItem>, &at<GoodItem>, nullptr);
}

CurrencyItem *StoreItem::getCurrency(const QString &itemId) const
{
    return findById(m_currencies, itemId);
}

GoodItem *StoreItem::getGood(const QString &itemId) const
{
    return findById(m_goods, itemId);
}

void StoreItem::buyStoreItem(const QString &)
{
    platformCall("buyStoreItem");
}

void StoreItem::restoreAllTransactions()
{
    platformCall("restoreAllTransactions");
}

void StoreItem::refreshGoodDetails()
{
    platformCall("refreshGoodDetails");
}

void StoreItem::buyItem(const QString &)
{
    platformCall("buyItem");
}

int StoreItem::getItemBalance(const QString &)
{
    platformCall("getItemBalance");
    // A value no empty balance can be confused with, as that would be 0.
    return -1;
}

bool StoreItem::giveItem(const QString &, int)
{
    platformCall("giveItem");
    return false;
}

bool StoreItem::takeItem(const QString &, int)
{
    platformCall("takeItem");
    return false;
}

void StoreItem::printStoreProductLists()
{
    const QStringList lines = StoreProductLists(m_goods, m_currencyPacks).lines();
    // Without noquote(), QDebug would put quotes round each line and escape its tabs and quotes,
    // spoiling the rows.
    for (const QString &line : lines)
        qWarning().noquote() << line;
}

void StoreItem::itemInitialized()
{
    // platform_init goes first; the calls that update purchased states and amounts come last.
    platformCall("platform_init");
    platformCall("platform_componentComplete");
    platformCall("updateLifetimeGoodPurchasedStates");
    platformCall("updateGoodAmounts");
    platformCall("updateCurrencyAmounts");
}
