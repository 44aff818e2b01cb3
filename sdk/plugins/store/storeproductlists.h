#ifndef STOREPRODUCTLISTS_H
#define STOREPRODUCTLISTS_H

#include <QtCore/qlist.h>
#include <QtCore/qstringlist.h>

class CurrencyPackItem;
class GoodItem;

// The product lists of the goods and currency packs sold in the app stores, in the forms of
// the two stores' bulk-import files.
class StoreProductLists
{
public:
    StoreProductLists(const QList<GoodItem *> &goods, const QList<CurrencyPackItem *> &packs);

    // The lines printed for the developer: both files with their headers and the count of
    // the subscriptions left out.
    QStringList lines() const;

    // The price in micros, rounded to the nearest integer with halves rounded upward.
    static qint64 micros(double price);

private:
    void addRows(const QString &productId, double price, const QString &name,
                 const QString &description, bool lifetime);

    QStringList m_googlePlayRows;
    QStringList m_iTunesRows;
    int m_skipped = 0;
};

#endif // STOREPRODUCTLISTS_H
