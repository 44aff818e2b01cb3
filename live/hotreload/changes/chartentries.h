#ifndef CHARTENTRIES_H
#define CHARTENTRIES_H

#include <QtCore/QPointF>
#include <QtCore/QPointer>

class QObject;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// What a chart series draws of the objects written in it: a pie series its slices, a bar series
// its sets, a line or scatter series the points of its XYPoint objects. A series takes them all
// when it is complete, and a chart view its series: an object added to or taken from the text
// later reaches the series only through these operations, and a point, whose coordinates the
// series copies, gives the series its new coordinates only through an EntryWrite. The axes that
// a chart view made for a series are fitted to its data once, when the view sets it up: they
// are fitted again after each of these, as a fresh start would fit them.
class ChartEntries
{
public:
    ChartEntries() = delete;

    // Whether the object is one that series draws: a slice, a bar set or an XYPoint of it.
    static bool isEntryOf(QObject *series, QObject *object);
    // Puts entry, made from node and written in series, where a fresh start has it among the
    // series' entries. False when it is no entry of the series.
    static bool insert(QObject *series, QObject *entry, const QQmlJS::SimpleReaderNode *node);
    // Whether series draws entry now.
    static bool holds(QObject *series, QObject *entry);
    // Moves entry, an entry of series, to where a fresh start has the one made from node among
    // the series' entries (and among its children). False when it is no entry of the series.
    static bool move(QObject *series, QObject *entry, const QQmlJS::SimpleReaderNode *node);
    // Takes entry out of the series (or a series out of its chart) before it is deleted: false
    // when it is neither. A series deleted in its chart would end the program.
    static bool take(QObject *object);
    // Why an object added to holder cannot reach what it draws; empty when it can.
    static QString cannotAdd(QObject *holder, QObject *object);

    // A value written to an entry of a series while it lives: a point gives the series its new
    // coordinates at the place of the old ones, and the axes the chart view made for the series
    // are fitted to the data as a fresh start fits them, when the write is finished.
    class EntryWrite
    {
    public:
        explicit EntryWrite(QObject *object);
        // Throws hot_reload_exception when the series no longer holds the old point there, or
        // when an axis the view made cannot be fitted to the data.
        void finish() const;

    private:
        QPointer<QObject> m_entry;
        QPointF m_before;
        int m_index = -1;
    };
};

#endif // CHARTENTRIES_H
