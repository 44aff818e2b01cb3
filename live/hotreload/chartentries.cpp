/*
 * Keeps what a live chart series draws in step with the objects written in it. Slices and bar sets
 * are held by the series itself, so they are inserted, moved and taken through its own API. A
 * point object is different: the series holds a copy of its coordinates, and the link between the
 * two is the position among the point objects in the series' children. Operations on points
 * therefore work out that position first, and those that remove or replace a point compare the
 * coordinates there before changing it. A mismatch throws hot_reload_exception, which asks for a
 * full reload.
 */
#include "chartentries.h"

#include "creationorder.h"
#include "hot_reload_exception.h"
#include "qmltypenames.h"
#include "runtimelookup.h"

#include <QtCharts/QAbstractBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QPieSeries>
#include <QtCharts/QPieSlice>
#include <QtCharts/QXYSeries>

namespace {

// The point class is matched by its name, and its coordinates are read as named properties, so no
// header that declares it is needed.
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
        // Children of other kinds are skipped, so a position counts points alone: with children
        // other, p0, p1, the index of p1 is 1, as in the series.
        if (isPoint(child))
            points << child;
    }
    return points;
}

// Copies the pointers, not the objects, into the list type that CreationOrder works on.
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
    // The place is counted without the entry, as insert sees the list after take. With A, B, C and
    // A going last, the others are B, C and the index is 2: A is at 0, so it is taken and inserted
    // at 2, giving B, C, A.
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

} // namespace

// Judges by class alone: a slice passes for a pie series that does not hold it, and holds() tells
// whether it does. The static casts in the other methods rely on this check having passed.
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
        // An entry the series already holds counts as inserted and stays at its place. Otherwise
        // the result is that of the series' own insert.
        return pie->slices().contains(slice)
                || pie->insert(CreationOrder::indexBefore(asObjects(pie->slices()), node), slice);
    }
    if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series)) {
        auto *set = static_cast<QtCharts::QBarSet *>(entry);
        return bars->barSets().contains(set)
                || bars->insert(CreationOrder::indexBefore(asObjects(bars->barSets()), node), set);
    }
    // A point object stands among the series' children where a fresh start makes it, and the
    // series holds a point for each of those before it.
    auto *xy = static_cast<QtCharts::QXYSeries *>(series);
    const int index = int(pointObjects(series).indexOf(entry));
    // An index equal to the count appends. With one point in the series and an index of 2, a point
    // before this one is missing, and the insertion would pair objects with the wrong points.
    if (index > xy->count())
        throw hot_reload_exception(pointsMoved(series));
    xy->insert(index, coordinates(entry));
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
    // The series knows nothing of the point object, so being its child is what counts.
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
    // Read after the children are reordered, while the old index had to be read before. The new
    // index counts the other points before this one, so it still fits once the old point is
    // removed: moving the first of three gives 0 and 2, and the insertion at 2 appends.
    const int to = int(pointObjects(series).indexOf(entry));
    if (!xy || from == to)
        return true;
    if (from < 0 || from >= xy->count() || xy->at(from) != coordinates(entry))
        throw hot_reload_exception(pointsMoved(series));
    xy->remove(from);
    xy->insert(to, coordinates(entry));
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
        return true;
    }
    if (auto *bars = qobject_cast<QtCharts::QAbstractBarSeries *>(series)) {
        bars->take(static_cast<QtCharts::QBarSet *>(object));
        return true;
    }
    auto *xy = static_cast<QtCharts::QXYSeries *>(series);
    // The series is the object's parent here, so the object is found among its points and the
    // index is not negative. This needs the object to be still a child of the series.
    const int index = int(pointObjects(series).indexOf(object));
    if (index >= xy->count() || xy->at(index) != coordinates(object))
        throw hot_reload_exception(pointsMoved(series));
    xy->remove(index);
    return true;
}

QString ChartEntries::cannotAdd(QObject *holder, QObject *object)
{
    // Other additions give an empty string, which means that nothing stands in the way.
    if (RuntimeLookUp::inheritsNative(holder, "QtCharts::DeclarativeChart")
        && qobject_cast<QtCharts::QAbstractSeries *>(object))
        return QStringLiteral("a %1 was added to a ChartView, which sets its series up only when "
                              "it is made; reloading in full")
                .arg(QmlTypeNames::of(object));
    return QString();
}

// Made before the coordinates are written, since it records the old ones and the point's position.
// For any other object the index stays -1 and finish() does nothing.
ChartEntries::PointWrite::PointWrite(QObject *object)
{
    QObject *series = object ? object->parent() : nullptr;
    if (!isPoint(object) || !qobject_cast<QtCharts::QXYSeries *>(series))
        return;
    m_point = object;
    m_before = coordinates(object);
    m_index = int(pointObjects(series).indexOf(object));
}

void ChartEntries::PointWrite::finish() const
{
    if (!m_point || m_index < 0)
        return;
    auto *series = qobject_cast<QtCharts::QXYSeries *>(m_point->parent());
    const QPointF after = coordinates(m_point);
    if (!series || after == m_before)
        return;
    // The old coordinates must still be at the recorded index. If y goes from 5 to 7 in the point
    // (1, 5) at index 1, the series must hold (1, 5) there, and it is replaced by (1, 7).
    if (m_index >= series->count() || series->at(m_index) != m_before)
        throw hot_reload_exception(pointsMoved(series));
    series->replace(m_index, after);
}
