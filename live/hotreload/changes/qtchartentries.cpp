#include "changes/qtchartentries.h"

#include "changes/creationorder.h"
#include "log/hot_reload_exception.h"
#include "engine/qmltypenames.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

#include <QtCharts/QAbstractAxis>
#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QAreaSeries>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QXYSeries>
#include <QtCore/QMetaProperty>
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

// Whether the object is one that series draws: a slice, a bar set or an XYPoint of it.
bool drawnBy(QObject *series, QObject *object)
{
    if (!series || !object)
        return false;
    if (qobject_cast<QtCharts::QPieSeries *>(series))
        return qobject_cast<QtCharts::QPieSlice *>(object);
    if (qobject_cast<QtCharts::QAbstractBarSeries *>(series))
        return qobject_cast<QtCharts::QBarSet *>(object);
    return qobject_cast<QtCharts::QXYSeries *>(series) && isPoint(object);
}

// What a series or an entry draws with, each of which the chart's theme gives it when the chart
// sets it up, unless the text gave one of the values that make it up.
enum Part { Pen, Brush, LabelBrush, PartCount };

bool drawsAsShape(const QObject *object)
{
    return qobject_cast<const QtCharts::QScatterSeries *>(object)
            || qobject_cast<const QtCharts::QAreaSeries *>(object)
            || qobject_cast<const QtCharts::QBarSet *>(object)
            || qobject_cast<const QtCharts::QPieSlice *>(object);
}

// The properties whose values make up the part of how the object draws. A line's colour and
// width are its pen's; a shape (a scatter marker, an area, a bar, a slice) is filled with its
// colour and bordered with its border's.
QList<QByteArray> madeUpOf(const QObject *object, Part part)
{
    if (!drawsAsShape(object)) {
        if (part == Pen && qobject_cast<const QtCharts::QXYSeries *>(object))
            return {"color", "width", "style", "capStyle"};
        return {};
    }
    switch (part) {
    case Pen:
        return {"borderColor", "borderWidth"};
    case Brush:
        return {"color", "brushFilename"};
    case LabelBrush:
        if (qobject_cast<const QtCharts::QBarSet *>(object)
            || qobject_cast<const QtCharts::QPieSlice *>(object))
            return {"labelColor"};
        return {};
    case PartCount:
        break;
    }
    return {};
}

// Gives the object the part as it is before the text gives any of its values.
template<typename Drawn>
void resetPart(Drawn *drawn, Part part)
{
    if (part == Pen)
        drawn->setPen(QPen());
    else if (part == Brush)
        drawn->setBrush(QBrush());
}

void resetPart(QObject *object, Part part)
{
    if (auto *xy = qobject_cast<QtCharts::QXYSeries *>(object)) {
        resetPart(xy, part);
    } else if (auto *area = qobject_cast<QtCharts::QAreaSeries *>(object)) {
        resetPart(area, part);
    } else if (auto *set = qobject_cast<QtCharts::QBarSet *>(object)) {
        resetPart(set, part);
        if (part == LabelBrush)
            set->setLabelBrush(QBrush());
    } else if (auto *slice = qobject_cast<QtCharts::QPieSlice *>(object)) {
        resetPart(slice, part);
        if (part == LabelBrush)
            slice->setLabelBrush(QBrush());
    }
}

} // namespace

bool QtChartEntries::isEntryOf(QObject *series, QObject *object, const Match &) const
{
    return drawnBy(series, object);
}

bool QtChartEntries::insert(QObject *series, QObject *entry, const Match &change) const
{
    const QQmlJS::SimpleReaderNode *node = change.rightNode.data();
    if (!drawnBy(series, entry))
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

bool QtChartEntries::holds(QObject *series, QObject *entry, const Match &) const
{
    if (!drawnBy(series, entry))
        return false;
    if (auto *pie = qobject_cast<QtCharts::QPieSeries *>(series))
        return pie->slices().contains(static_cast<QtCharts::QPieSlice *>(entry));
    if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series))
        return bars->barSets().contains(static_cast<QtCharts::QBarSet *>(entry));
    return entry->parent() == series;
}

bool QtChartEntries::move(QObject *series, QObject *entry, const Match &change) const
{
    const QQmlJS::SimpleReaderNode *node = change.rightNode.data();
    if (!drawnBy(series, entry))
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

bool QtChartEntries::take(QObject *object, const Match &) const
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
    if (!drawnBy(series, object))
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

ChartEntries::Written QtChartEntries::beforeWrite(QObject *object, const QString &name,
                                                  const Match &change) const
{
    Written written;
    const QByteArray property = name.toUtf8();
    const QQmlJS::SimpleReaderNode *after = change.rightNode.data();
    for (int part = 0; object && part < PartCount; ++part) {
        const QList<QByteArray> properties = madeUpOf(object, Part(part));
        if (!properties.contains(property))
            continue;
        written.drawn = object;
        written.name = name;
        written.part = part;
        for (const QByteArray &given : properties) {
            if (after && after->properties().contains(QString::fromUtf8(given)))
                written.given << given;
        }
        break;
    }
    QObject *series = object ? object->parent() : nullptr;
    if (!drawnBy(series, object))
        return written;
    written.entry = object;
    if (isPoint(object)) {
        written.before = coordinates(object);
        written.index = int(pointObjects(series).indexOf(object));
    }
    return written;
}

void QtChartEntries::afterWrite(const Written &written) const
{
    drawAsMade(written);
    if (!written.entry)
        return;
    QObject *series = written.entry->parent();
    auto *xy = qobject_cast<QtCharts::QXYSeries *>(series);
    const QPointF after = xy ? coordinates(written.entry) : QPointF();
    if (xy && written.index >= 0 && after != written.before) {
        if (written.index >= xy->count() || xy->at(written.index) != written.before)
            throw hot_reload_exception(pointsMoved(series));
        xy->replace(written.index, after);
    }
    fitMadeAxes(series);
}

// The part the write changed, made anew from the values the new text gives it, in the setters'
// own way, as when the object is made: each value is first given its type's default, so that a
// setter that keeps the value it was given (an image's file name) makes the part again.
void QtChartEntries::drawAsMade(const Written &written)
{
    if (!written.drawn)
        return;
    if (written.given.isEmpty())
        throw hot_reload_exception(
                QStringLiteral("the %1 of the %2 was deleted, and the chart gives a series the "
                               "colours of its theme only when it sets the series up; reloading "
                               "in full")
                        .arg(written.name, QmlTypeNames::of(written.drawn)));
    const QMetaObject *meta = written.drawn->metaObject();
    QList<QMetaProperty> properties;
    QVariantList values;
    for (const QByteArray &name : written.given) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(name.constData()));
        if (!property.isWritable())
            continue;
        properties << property;
        values << property.read(written.drawn);
        property.write(written.drawn, QVariant(property.userType(), nullptr));
    }
    resetPart(written.drawn, Part(written.part));
    for (int i = 0; i < properties.size(); ++i)
        properties.at(i).write(written.drawn, values.at(i));
}
