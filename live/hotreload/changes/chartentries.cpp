#include "changes/chartentries.h"

#include "changes/creationorder.h"
#include "log/hot_reload_exception.h"
#include "log/qmltypenames.h"
#include "runtime/runtimelookup.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QXYSeries>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <algorithm>

namespace {

bool isPoint(const QObject *object)
{
    return RuntimeLookUp::inheritsNative(object, "QtCharts::DeclarativeXYPoint");
}

QPointF coordinates(const QObject *point)
{
    return QPointF(point->property("x").toReal(), point->property("y").toReal());
}

// The XYPoint objects of a series in the order of its children, which is the order of the
// points they gave it.
QList<QObject *> pointObjects(const QObject *series)
{
    QList<QObject *> points;
    for (QObject *child : series->children()) {
        if (isPoint(child))
            points << child;
    }
    return points;
}

template<typename Entry>
QList<QObject *> asObjects(const QList<Entry *> &entries)
{
    return QList<QObject *>(entries.cbegin(), entries.cend());
}

// Moves entry, one of entries, the slices or sets of series, before those a fresh start makes
// after the one made from node. The series stays its parent.
template<typename Series, typename Entry>
void moveWithin(Series *series, Entry *entry, const QList<Entry *> &entries,
                const QQmlJS::SimpleReaderNode *node)
{
    QList<QObject *> others = asObjects(entries);
    others.removeOne(entry);
    const int index = CreationOrder::indexBefore(others, node);
    if (entries.indexOf(entry) == index)
        return;
    series->take(entry);
    series->insert(index, entry);
}

QString pointsMoved(const QObject *series)
{
    return QStringLiteral("the points of the %1 no longer follow its XYPoint objects; reloading "
                          "in full")
            .arg(QmlTypeNames::of(series));
}

// The range of the series' data along the orientation, as a chart view gives an axis it makes
// for the series when it sets the series up; false for a kind of series not read here.
bool dataRange(const QtCharts::QAbstractSeries *series, Qt::Orientation orientation, qreal *min,
               qreal *max)
{
    QList<qreal> values;
    if (auto *xy = qobject_cast<const QtCharts::QXYSeries *>(series)) {
        for (const QPointF &point : xy->pointsVector())
            values << (orientation == Qt::Horizontal ? point.x() : point.y());
        // Without points, the range of an empty chart.
        *min = values.isEmpty() ? 0 : values.first();
        *max = values.isEmpty() ? 1 : values.first();
    } else if (series->type() == QtCharts::QAbstractSeries::SeriesTypeBar
               && orientation == Qt::Vertical) {
        // Bars stand on zero.
        for (const QtCharts::QBarSet *set :
             static_cast<const QtCharts::QAbstractBarSeries *>(series)->barSets()) {
            for (int i = 0; i < set->count(); ++i)
                values << set->at(i);
        }
        *min = *max = 0;
    } else {
        return false;
    }
    for (qreal value : qAsConst(values)) {
        *min = qMin(*min, value);
        *max = qMax(*max, value);
    }
    return true;
}

// Whether a category axis names as many categories as the sets of a bar series have values:
// the chart names them when it sets the series up.
bool namesEveryCategory(const QtCharts::QAbstractAxis *axis,
                        const QtCharts::QAbstractSeries *series)
{
    auto *categories = qobject_cast<const QtCharts::QBarCategoryAxis *>(axis);
    auto *bars = qobject_cast<const QtCharts::QAbstractBarSeries *>(series);
    if (!categories || !bars)
        return false;
    int count = 0;
    for (const QtCharts::QBarSet *set : bars->barSets())
        count = qMax(count, set->count());
    return categories->count() == count;
}

// Gives the axes that the chart view made for the series the range a fresh start gives them:
// the view fits each axis it made to the data of the series it serves, one after the other, so
// the last of them decides. An axis written in the document keeps the range it gives.
void fitMadeAxes(QObject *object)
{
    auto *series = qobject_cast<QtCharts::QAbstractSeries *>(object);
    QtCharts::QChart *chart = series ? series->chart() : nullptr;
    if (!chart)
        return;
    const QList<QtCharts::QAbstractSeries *> all = chart->series();
    for (QtCharts::QAbstractAxis *axis : series->attachedAxes()) {
        if (qmlContext(axis))
            continue;
        const auto served = [axis](QtCharts::QAbstractSeries *other) {
            return other->attachedAxes().contains(axis);
        };
        const auto last = std::find_if(all.crbegin(), all.crend(), served);
        if (last == all.crend() || *last != series)
            continue;
        qreal min = 0;
        qreal max = 0;
        if (dataRange(series, axis->orientation(), &min, &max))
            axis->setRange(min, max);
        else if (!namesEveryCategory(axis, series))
            throw hot_reload_exception(
                    QStringLiteral("the %1 of the %2 was fitted to its data when the chart was "
                                   "made; reloading in full")
                            .arg(QmlTypeNames::of(axis), QmlTypeNames::of(series)));
    }
}

} // namespace

bool ChartEntries::isEntryOf(QObject *series, QObject *object)
{
    if (!series || !object)
        return false;
    if (qobject_cast<QtCharts::QPieSeries *>(series))
        return qobject_cast<QtCharts::QPieSlice *>(object);
    if (qobject_cast<QtCharts::QAbstractBarSeries *>(series))
        return qobject_cast<QtCharts::QBarSet *>(object);
    return qobject_cast<QtCharts::QXYSeries *>(series) && isPoint(object);
}

bool ChartEntries::insert(QObject *series, QObject *entry, const QQmlJS::SimpleReaderNode *node)
{
    if (!isEntryOf(series, entry))
        return false;
    if (auto *pie = qobject_cast<QtCharts::QPieSeries *>(series)) {
        auto *slice = static_cast<QtCharts::QPieSlice *>(entry);
        if (!pie->slices().contains(slice))
            pie->insert(CreationOrder::indexBefore(asObjects(pie->slices()), node), slice);
    } else if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series)) {
        auto *set = static_cast<QtCharts::QBarSet *>(entry);
        if (!bars->barSets().contains(set))
            bars->insert(CreationOrder::indexBefore(asObjects(bars->barSets()), node), set);
    } else {
        // A point object stands among the series' children where a fresh start makes it, and
        // the series holds a point for each of those before it.
        auto *xy = static_cast<QtCharts::QXYSeries *>(series);
        const int index = int(pointObjects(series).indexOf(entry));
        if (index > xy->count())
            throw hot_reload_exception(pointsMoved(series));
        xy->insert(index, coordinates(entry));
    }
    fitMadeAxes(series);
    return true;
}

bool ChartEntries::holds(QObject *series, QObject *entry)
{
    if (!isEntryOf(series, entry))
        return false;
    if (auto *pie = qobject_cast<QtCharts::QPieSeries *>(series))
        return pie->slices().contains(static_cast<QtCharts::QPieSlice *>(entry));
    if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series))
        return bars->barSets().contains(static_cast<QtCharts::QBarSet *>(entry));
    return entry->parent() == series;
}

bool ChartEntries::move(QObject *series, QObject *entry, const QQmlJS::SimpleReaderNode *node)
{
    if (!isEntryOf(series, entry))
        return false;
    if (auto *pie = qobject_cast<QtCharts::QPieSeries *>(series))
        moveWithin(pie, static_cast<QtCharts::QPieSlice *>(entry), pie->slices(), node);
    else if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series))
        moveWithin(bars, static_cast<QtCharts::QBarSet *>(entry), bars->barSets(), node);
    // The object goes where a fresh start makes it among the series' children; a point takes
    // the series' point along.
    const int from = int(pointObjects(series).indexOf(entry));
    CreationOrder::place(series, entry, node);
    auto *xy = qobject_cast<QtCharts::QXYSeries *>(series);
    const int to = int(pointObjects(series).indexOf(entry));
    if (!xy || from == to)
        return true;
    if (from < 0 || from >= xy->count() || xy->at(from) != coordinates(entry))
        throw hot_reload_exception(pointsMoved(series));
    xy->remove(from);
    xy->insert(to, coordinates(entry));
    fitMadeAxes(series);
    return true;
}

bool ChartEntries::take(QObject *object)
{
    QObject *series = object ? object->parent() : nullptr;
    if (auto *seriesObject = qobject_cast<QtCharts::QAbstractSeries *>(object)) {
        // The chart gives its series back to whoever takes them.
        QtCharts::QChart *chart = seriesObject->chart();
        if (!chart)
            return false;
        chart->removeSeries(seriesObject);
        return true;
    }
    if (!isEntryOf(series, object))
        return false;
    // A slice or a set that the series does not hold is as good as taken.
    if (auto *pie = qobject_cast<QtCharts::QPieSeries *>(series)) {
        pie->take(static_cast<QtCharts::QPieSlice *>(object));
    } else if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series)) {
        bars->take(static_cast<QtCharts::QBarSet *>(object));
    } else {
        auto *xy = static_cast<QtCharts::QXYSeries *>(series);
        const int index = int(pointObjects(series).indexOf(object));
        if (index >= xy->count() || xy->at(index) != coordinates(object))
            throw hot_reload_exception(pointsMoved(series));
        xy->remove(index);
    }
    fitMadeAxes(series);
    return true;
}

QString ChartEntries::cannotAdd(QObject *holder, QObject *object)
{
    if (RuntimeLookUp::inheritsNative(holder, "QtCharts::DeclarativeChart")
        && qobject_cast<QtCharts::QAbstractSeries *>(object))
        return QStringLiteral("a %1 was added to a ChartView, which sets its series up only when "
                              "it is made; reloading in full")
                .arg(QmlTypeNames::of(object));
    return QString();
}

ChartEntries::EntryWrite::EntryWrite(QObject *object)
{
    QObject *series = object ? object->parent() : nullptr;
    if (!isEntryOf(series, object))
        return;
    m_entry = object;
    if (isPoint(object)) {
        m_before = coordinates(object);
        m_index = int(pointObjects(series).indexOf(object));
    }
}

void ChartEntries::EntryWrite::finish() const
{
    if (!m_entry)
        return;
    QObject *series = m_entry->parent();
    auto *xy = qobject_cast<QtCharts::QXYSeries *>(series);
    const QPointF after = xy ? coordinates(m_entry) : QPointF();
    if (xy && m_index >= 0 && after != m_before) {
        if (m_index >= xy->count() || xy->at(m_index) != m_before)
            throw hot_reload_exception(pointsMoved(series));
        xy->replace(m_index, after);
    }
    fitMadeAxes(series);
}
