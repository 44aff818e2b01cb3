#ifndef STOREITEM_H
#define STOREITEM_H

#include <pluginitem.h>

#include <QtCore/qvariant.h>
#include <QtQml/qqmllist.h>

class CurrencyItem;
class CurrencyPackItem;
class GoodItem;

// The in-app store: what the app sells, the balances, purchases and their outcome. Without a
// store engine (this platform) it keeps the declarations, answers no balance and starts no
// purchase.
class StoreItem : public PluginItem
{
    Q_OBJECT
    Q_PROPERTY(QString secret MEMBER m_secret)
    Q_PROPERTY(int version READ storeVersion WRITE setStoreVersion)
    Q_PROPERTY(QString androidPublicKey MEMBER m_androidPublicKey)
    Q_PROPERTY(bool supported READ supported NOTIFY supportedChanged)
    Q_PROPERTY(QQmlListProperty<CurrencyItem> currencies READ currencies CONSTANT)
    Q_PROPERTY(QQmlListProperty<CurrencyPackItem> currencyPacks READ currencyPacks CONSTANT)
    Q_PROPERTY(QQmlListProperty<GoodItem> goods READ goods CONSTANT)
public:
    explicit StoreItem(QQuickItem *parent = nullptr);
    ~StoreItem() override;

    int storeVersion() const { return m_storeVersion; }
    void setStoreVersion(int version) { m_storeVersion = version; }
    bool supported() const { return m_supported; }
    // The platform's way to tell whether its store engine works.
    void setSupported(bool supported);

    QQmlListProperty<CurrencyItem> currencies();
    QQmlListProperty<CurrencyPackItem> currencyPacks();
    QQmlListProperty<GoodItem> goods();

    // The first currency or good of the id; null for an empty or unknown id.
    CurrencyItem *getCurrency(const QString &itemId) const;
    GoodItem *getGood(const QString &itemId) const;

public Q_SLOTS:
    void buyStoreItem(const QString &itemId);
    void restoreAllTransactions();
    void refreshGoodDetails();
    void buyItem(const QString &itemId);
    int getItemBalance(const QString &itemId);
    bool giveItem(const QString &itemId, int amount = 1);
    bool takeItem(const QString &itemId, int amount = 1);
    // Logs the product lists to paste into the two app stores' bulk-import forms.
    void printStoreProductLists();

Q_SIGNALS:
    void supportedChanged(bool supported);
    void currencyBalanceChanged(const QString &itemId, int balance, int amountAdded);
    void goodBalanceChanged(const QString &itemId, int balance, int amountAdded);
    void goodEquipped(const QString &itemId);
    void goodUnequipped(const QString &itemId);
    void goodUpgrade(const QString &itemId, const QString &upgradeItemId);
    void itemPurchased(const QString &itemId);
    void storePurchaseCanceled(const QString &itemId);
    void storePurchaseCancelled(const QString &itemId);
    void storePurchased(const QString &itemId, const QVariant &transactionData);
    void storePurchaseStarted(const QString &itemId);
    void storeRefund(const QString &itemId);
    void restoreAllTransactionsStarted();
    void restoreAllTransactionsFinished(bool success);
    void marketItemsRefreshStarted();
    void marketItemsRefreshFinished(bool success);
    void unexpectedError();
    void itemNotFoundError(const QString &itemId);
    void insufficientFundsError(const QString &itemId);

protected:
    void itemInitialized() override;

private:
    template<typename T>
    static void append(QQmlListProperty<T> *list, T *item);

    QString m_secret;
    int m_storeVersion = 0;
    QString m_androidPublicKey;
    bool m_supported = false;
    QList<CurrencyItem *> m_currencies;
    QList<CurrencyPackItem *> m_currencyPacks;
    QList<GoodItem *> m_goods;
};

#endif // STOREITEM_H
