/*
 * Turns goods and currency packs bought with real money into rows for two import files. The
 * constructor picks the items and addRows() formats each into one Google Play row and one iTunes
 * row, so the two lists stay in step. lines() then puts the headers, rows and skipped count
 * together without changing anything.
 */
#include "storeproductlists.h"

#include "currencypackitem.h"
#include "lifetimegooditem.h"
#include "marketpurchaseitem.h"

#include <cmath>

namespace {
// The text in double quotes with its double quotes doubled, when it holds one of the
// characters; else the text unchanged.
QString quotedIfHolding(const QString &text, const QString &characters)
{
    // One match is enough to quote the whole text: with a double quote among the characters, say
    // "hi" becomes "say ""hi""".
    for (const QChar c : characters) {
        if (text.contains(c)) {
            QString quoted = text;
            quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
            return QLatin1Char('"') + quoted + QLatin1Char('"');
        }
    }
    return text;
}

// A title or description inside the "locale; title; description" column of the Google Play
// file: backslashes and semicolons are escaped with a backslash.
QString googlePlayText(const QString &text)
{
    QString escaped = text;
    // Backslashes must go first, or those added for semicolons would be doubled too. So a;b\c
    // becomes a\;b\\c.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char(';'), QLatin1String("\\;"));
    return escaped;
}
} // namespace

StoreProductLists::StoreProductLists(const QList<GoodItem *> &goods,
                                     const QList<CurrencyPackItem *> &packs)
{
    for (GoodItem *good : goods) {
        auto *purchase = qobject_cast<MarketPurchaseItem *>(good->purchaseType());
        // The cast gives null both for a good with no purchase type and for one paid with virtual
        // items; neither is counted as skipped.
        if (!purchase)
            continue;
        if (purchase->isSubscription()) {
            ++m_skipped;
            continue;
        }
        // The good's class, not a property, decides whether it is listed as a lasting purchase.
        addRows(purchase->productId(), purchase->price(), good->name(), good->description(),
                qobject_cast<LifetimeGoodItem *>(good) != nullptr);
    }
    for (CurrencyPackItem *pack : packs) {
        auto *purchase = qobject_cast<MarketPurchaseItem *>(pack->purchaseType());
        if (purchase) {
            addRows(purchase->productId(), purchase->price(), pack->name(), pack->description(),
                    false);
        }
    }
}

qint64 StoreProductLists::micros(double price)
{
    // Adding a half before floor() absorbs products that land just under a whole number: 0.99
    // gives 990000.
    return qint64(std::floor(price * 1000000.0 + 0.5));
}

void StoreProductLists::addRows(const QString &productId, double price, const QString &name,
                                const QString &description, bool lifetime)
{
    // The two-argument arg() fills both places in one pass, so a "%2" inside the name stays as it
    // is.
    const QString localized
            = QStringLiteral("en_US;%1;%2").arg(googlePlayText(name), googlePlayText(description));
    // The order must match the eight columns of the header in lines(). The empty last string
    // leaves the template column blank, so the row ends in a comma.
    m_googlePlayRows.append(QStringList {
            productId, QStringLiteral("published"),
            lifetime ? QStringLiteral("managed_by_android")
                     : QStringLiteral("managed_by_publisher"),
            QStringLiteral("false"), quotedIfHolding(localized, QStringLiteral(",\"\n\r")),
            QStringLiteral("true"), QString::number(micros(price)), QString()}
                                    .join(QLatin1Char(',')));

    // Tabs separate this file's columns, so a comma needs no quoting here: "Gold, big" stays bare,
    // while its Google Play column is quoted.
    const QString special = QStringLiteral("\t\"\n\r");
    // Nine columns, in the order of the iTunes header. The bracketed texts are placeholders that
    // are printed as they stand.
    m_iTunesRows.append(QStringList {
            QStringLiteral("[SKU]"), productId, productId,
            lifetime ? QStringLiteral("Non-Consumable") : QStringLiteral("Consumable"),
            QStringLiteral("yes"), QStringLiteral("[PRICE TIER]"), quotedIfHolding(name, special),
            quotedIfHolding(description, special), QStringLiteral("now")}
                                .join(QLatin1Char('\t')));
}

QStringList StoreProductLists::lines() const
{
    const QString rule(80, QLatin1Char('='));
    QStringList lines {rule, QString(), QStringLiteral("Google Play CSV file:"), QString(),
                       QStringLiteral("Product ID,Published State,Purchase Type,Auto Translate,"
                                      "Locale; Title; Description,Auto Fill Prices,Price,"
                                      "Pricing Template ID")};
    lines += m_googlePlayRows;
    lines += QStringList {
            QString(), QStringLiteral("iTunes Connect CSV file:"), QString(),
            QStringList {QStringLiteral("SKU"), QStringLiteral("Product ID"),
                         QStringLiteral("Reference Name"), QStringLiteral("Type"),
                         QStringLiteral("Cleared For Sale"), QStringLiteral("Wholesale Price Tier"),
                         QStringLiteral("Displayed Name"), QStringLiteral("Description"),
                         QStringLiteral("Effective Date")}
                    .join(QLatin1Char('\t'))};
    lines += m_iTunesRows;
    // The count is printed even when it is 0, and the closing rule repeats the opening one.
    lines += QStringList {QString(), QStringLiteral("(Skipped %1 subscriptions.)").arg(m_skipped),
                          rule};
    return lines;
}
