#include "changes/nochartentries.h"

#include "log/hot_reload_exception.h"
#include "engine/qmltypenames.h"
#include "model/match.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"

namespace {

// Whether series, a chart series, draws objects of the class of object.
bool drawnBy(const QObject *series, const QObject *object)
{
    if (!series || !object)
        return false;
    if (RuntimeLookUp::inheritsNative(series, "QtCharts::QPieSeries"))
        return RuntimeLookUp::inheritsNative(object, "QtCharts::QPieSlice");
    if (RuntimeLookUp::inheritsNative(series, "QtCharts::QAbstractBarSeries"))
        return RuntimeLookUp::inheritsNative(object, "QtCharts::QBarSet");
    return RuntimeLookUp::inheritsNative(series, "QtCharts::QXYSeries")
            && RuntimeLookUp::inheritsNative(object, "QtCharts::DeclarativeXYPoint");
}

// The line the change is about: its object in the saved text, or for an object the save
// removes, the object it was taken from.
int lineOf(const Match &change)
{
    if (change.rightNode)
        return int(change.rightNode->line);
    const Match *super = change.superMatch;
    return super && super->rightNode ? int(super->rightNode->line) : 0;
}

[[noreturn]] void refuse(const QString &drawer, const QObject *object, const Match &change)
{
    throw hot_reload_exception(
            QStringLiteral("the %1 is drawn by a %2, which this client, built without Qt "
                           "Charts, cannot follow; reloading in full")
                    .arg(QmlTypeNames::of(object), drawer),
            change.url, lineOf(change));
}

} // namespace

bool NoChartEntries::isEntryOf(QObject *series, QObject *object, const Match &change) const
{
    if (drawnBy(series, object))
        refuse(QmlTypeNames::of(series), object, change);
    return false;
}

bool NoChartEntries::insert(QObject *series, QObject *entry, const Match &change) const
{
    return isEntryOf(series, entry, change);
}

bool NoChartEntries::holds(QObject *series, QObject *entry, const Match &change) const
{
    return isEntryOf(series, entry, change);
}

bool NoChartEntries::move(QObject *series, QObject *entry, const Match &change) const
{
    return isEntryOf(series, entry, change);
}

bool NoChartEntries::take(QObject *object, const Match &change) const
{
    QObject *holder = object ? object->parent() : nullptr;
    // A chart view takes its series into a chart of its own, which would be left drawing a
    // deleted one; without Qt Charts that chart cannot be asked for, and no series is taken.
    if (RuntimeLookUp::inheritsNative(object, "QtCharts::QAbstractSeries"))
        refuse(QStringLiteral("ChartView"), object, change);
    return isEntryOf(holder, object, change);
}

ChartEntries::Written NoChartEntries::beforeWrite(QObject *object, const QString &name,
                                                  const Match &change) const
{
    isEntryOf(object ? object->parent() : nullptr, object, change);
    // How a series or an entry draws is the chart theme's where the text gives none of it, which
    // only Qt Charts can give again.
    static const QStringList drawing
            = {QStringLiteral("color"),         QStringLiteral("width"),
               QStringLiteral("style"),         QStringLiteral("capStyle"),
               QStringLiteral("borderColor"),   QStringLiteral("borderWidth"),
               QStringLiteral("brushFilename"), QStringLiteral("labelColor")};
    const bool drawn = RuntimeLookUp::inheritsNative(object, "QtCharts::QAbstractSeries")
            || RuntimeLookUp::inheritsNative(object, "QtCharts::QBarSet")
            || RuntimeLookUp::inheritsNative(object, "QtCharts::QPieSlice");
    if (drawn && drawing.contains(name))
        refuse(QStringLiteral("chart"), object, change);
    return Written();
}

void NoChartEntries::afterWrite(const Written &) const { }
