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
// series copies, gives the series its new coordinates only through a PointWrite.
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

    // The coordinates of an XYPoint, written to it while it lives: the series is given the
    // new point at the place of the old one when the write is finished.
    class PointWrite
    {
    public:
        explicit PointWrite(QObject *object);
        // Throws hot_reload_exception when the series no longer holds the old point there.
        void finish() const;

    private:
        QPointer<QObject> m_point;
        QPointF m_before;
        int m_index = -1;
    };
};

#endif // CHARTENTRIES_H
