/*
 * Hands work on chart entries to one shared implementation, picked at build time with or without
 * Qt Charts, and brackets a write to an entry with two calls to it.
 */
#include "changes/chartentries.h"

#include "engine/qmltypenames.h"
#include "runtime/runtimelookup.h"

#ifdef ZENTO_HOTRELOAD_QT_CHARTS
#include "changes/qtchartentries.h"
using BuiltChartEntries = QtChartEntries;
#else
#include "changes/nochartentries.h"
using BuiltChartEntries = NoChartEntries;
#endif

ChartEntries::~ChartEntries() = default;

const ChartEntries &ChartEntries::instance()
{
    static const BuiltChartEntries entries;
    return entries;
}

// Must be constructed before the value is written, since finish passes what beforeWrite returned
// here on to afterWrite.
ChartEntries::EntryWrite::EntryWrite(QObject *object, const QString &name, const Match &change)
    : m_written(instance().beforeWrite(object, name, change))
{
}

void ChartEntries::EntryWrite::finish() const
{
    instance().afterWrite(m_written);
}

QString ChartEntries::cannotAdd(QObject *holder, QObject *object)
{
    // Classes are named by strings, so this also compiles without Qt Charts. A slice added to a
    // pie series fails both tests and yields the empty string.
    if (RuntimeLookUp::inheritsNative(holder, "QtCharts::DeclarativeChart")
        && RuntimeLookUp::inheritsNative(object, "QtCharts::QAbstractSeries"))
        return QStringLiteral("a %1 was added to a ChartView, which sets its series up only when "
                              "it is made; reloading in full")
                .arg(QmlTypeNames::of(object));
    return QString();
}
