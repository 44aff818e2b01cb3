#ifndef SALESMODEL_H
#define SALESMODEL_H

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qrandom.h>
#include <QtCore/qvector.h>

// Monthly sales of three products, one row per month: column 0 is the month's name, columns
// 1 to 3 the products' figures. QML maps the product columns to the bars of a chart.
class SalesModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(QStringList months READ months CONSTANT)
    Q_PROPERTY(QStringList products READ products CONSTANT)
    Q_PROPERTY(int maximum READ maximum NOTIFY figuresChanged)
    Q_PROPERTY(QVariantList totals READ totals NOTIFY figuresChanged)
public:
    explicit SalesModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // The product's name over its column: the label of its bars.
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    QStringList months() const;
    QStringList products() const;
    // The largest figure, for the value axis.
    int maximum() const;
    // Each product's sum over the months.
    QVariantList totals() const;

    // New figures for every month, drawn by the model's own generator.
    Q_INVOKABLE void simulateYear();
    // One more unit of the product in the month.
    Q_INVOKABLE void addSale(int month, int product);

Q_SIGNALS:
    void figuresChanged();

private:
    QVector<QVector<int>> m_figures;
    QRandomGenerator m_random;
};

#endif // SALESMODEL_H
