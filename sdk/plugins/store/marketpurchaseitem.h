/*
 * Declares a purchase type with two groups of data. The app declares productId, price and
 * isSubscription, which are plain members without change signals. The market fields are filled
 * through slots and notify QML. StoreProductLists reads the declared group when it builds its
 * rows.
 */
#ifndef MARKETPURCHASEITEM_H
#define MARKETPURCHASEITEM_H

#include "purchasetypeitem.h"

// Bought with real money in the platform's app store, as the product of that store's id. The
// market fields are what the app store reports.
class MarketPurchaseItem : public PurchaseTypeItem
{
    Q_OBJECT
    Q_PROPERTY(QString productId MEMBER m_productId)
    Q_PROPERTY(double price MEMBER m_price)
    Q_PROPERTY(bool isSubscription MEMBER m_isSubscription)
    Q_PROPERTY(QString marketPriceAndCurrency READ marketPriceAndCurrency NOTIFY
                       marketPriceAndCurrencyChanged REVISION 2)
    Q_PROPERTY(QString marketTitle READ marketTitle NOTIFY marketTitleChanged REVISION 2)
    Q_PROPERTY(QString marketDescription READ marketDescription NOTIFY marketDescriptionChanged
                       REVISION 2)
    Q_PROPERTY(QString marketCurrencyCode READ marketCurrencyCode NOTIFY marketCurrencyCodeChanged
                       REVISION 2)
    Q_PROPERTY(double marketPrice READ marketPrice NOTIFY marketPriceChanged REVISION 2)
public:
    using PurchaseTypeItem::PurchaseTypeItem;

    QString productId() const { return m_productId; }
    // The declared price, the one written to the product lists; marketPrice() is kept apart and
    // does not replace it.
    double price() const { return m_price; }
    // StoreProductLists counts a good with this flag as skipped and gives it no row.
    bool isSubscription() const { return m_isSubscription; }
    QString marketPriceAndCurrency() const { return m_marketPriceAndCurrency; }
    QString marketTitle() const { return m_marketTitle; }
    QString marketDescription() const { return m_marketDescription; }
    QString marketCurrencyCode() const { return m_marketCurrencyCode; }
    double marketPrice() const { return m_marketPrice; }

public Q_SLOTS:
    // The market properties have no WRITE, so QML bindings can read but not assign them; these
    // slots are the way in.
    void setMarketPriceAndCurrency(const QString &value);
    void setMarketTitle(const QString &value);
    void setMarketDescription(const QString &value);
    void setMarketCurrencyCode(const QString &value);
    void setMarketPrice(double value);

Q_SIGNALS:
    // The revision matches that of the property, so QML sees both only where the type is
    // registered with revision 2 or higher.
    Q_REVISION(2) void marketPriceAndCurrencyChanged(const QString &marketPriceAndCurrency);
    Q_REVISION(2) void marketTitleChanged(const QString &marketTitle);
    Q_REVISION(2) void marketDescriptionChanged(const QString &marketDescription);
    Q_REVISION(2) void marketCurrencyCodeChanged(const QString &marketCurrencyCode);
    Q_REVISION(2) void marketPriceChanged(double marketPrice);

private:
    QString m_productId;
    double m_price = 0;
    bool m_isSubscription = false;
    QString m_marketPriceAndCurrency;
    QString m_marketTitle;
    QString m_marketDescription;
    QString m_marketCurrencyCode;
    double m_marketPrice = 0;
};

#endif // MARKETPURCHASEITEM_H
