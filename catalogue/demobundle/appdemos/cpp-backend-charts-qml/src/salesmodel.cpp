/*
 * The sales figures live in one table of months by products, which views read through the table
 * model's methods and QML through the properties for the maximum and the totals. Each change
 * writes the figures first and then sends two signals: dataChanged for the cells and
 * figuresChanged for those properties.
 */
#include "salesmodel.h"

namespace {
const char *const Months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
const char *const Products[] = {"Coffee", "Tea", "Cocoa"};
// The counts follow from the name lists, so a new name enlarges the table; here they give 6 and 3.
constexpr int MonthCount = int(sizeof(Months) / sizeof(Months[0]));
constexpr int ProductCount = int(sizeof(Products) / sizeof(Products[0]));
} // namespace

// The table gets its full size here, because simulateYear() and addSale() write to existing cells.
// The fixed seed gives the same figures on each start.
SalesModel::SalesModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_figures(MonthCount, QVector<int>(ProductCount))
    , m_random(2024)
{
    simulateYear();
}

int SalesModel::rowCount(const QModelIndex &parent) const
{
    // A table has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : MonthCount;
}

int SalesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ProductCount + 1;
}

QVariant SalesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return QString::fromLatin1(Months[index.row()]);
    // Column 0 holds the month's name, so product 0 is in column 1.
    return m_figures[index.row()][index.column() - 1];
}

QVariant SalesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Section 3 is still valid, as the month column shifts the products by one.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0
        || section > ProductCount)
        return {};
    return section == 0 ? QStringLiteral("Month") : QString::fromLatin1(Products[section - 1]);
}

QStringList SalesModel::months() const
{
    QStringList names;
    for (const char *month : Months)
        names.append(QString::fromLatin1(month));
    return names;
}

QStringList SalesModel::products() const
{
    QStringList names;
    for (const char *product : Products)
        names.append(QString::fromLatin1(product));
    return names;
}

int SalesModel::maximum() const
{
    int largest = 0;
    for (const QVector<int> &month : m_figures) {
        for (int figure : month)
            largest = qMax(largest, figure);
    }
    return largest;
}

QVariantList SalesModel::totals() const
{
    QVariantList sums;
    for (int product = 0; product < ProductCount; ++product) {
        int sum = 0;
        for (const QVector<int> &month : m_figures)
            sum += month[product];
        sums.append(sum);
    }
    return sums;
}

void SalesModel::simulateYear()
{
    for (QVector<int> &month : m_figures) {
        // bounded(80) gives 0 to 79, so figures run from 20 to 99.
        for (int &figure : month)
            figure = 20 + int(m_random.bounded(80));
    }
    emit dataChanged(index(0, 1), index(MonthCount - 1, ProductCount));
    emit figuresChanged();
}

void SalesModel::addSale(int month, int product)
{
    // QML can pass any numbers, so a cell outside the table is ignored without a signal.
    if (month < 0 || month >= MonthCount || product < 0 || product >= ProductCount)
        return;
    ++m_figures[month][product];
    emit dataChanged(index(month, product + 1), index(month, product + 1));
    emit figuresChanged();
}
