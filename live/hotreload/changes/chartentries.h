#ifndef CHARTENTRIES_H
#define CHARTENTRIES_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QPointer>
#include <QtCore/QString>

class Match;
class QObject;

// What a chart series draws of the objects written in it: a pie series its slices, a bar series
// its sets, a line or scatter series the points of its XYPoint objects. A series takes them all
// when it is complete, and a chart view its series: an object added to or taken from the text
// later reaches the series only through these operations, and a point, whose coordinates the
// series copies, gives the series its new coordinates only through an EntryWrite.
//
// The change classes reach the charts only through this interface. A client built with Qt
// Charts follows the entries (QtChartEntries); one built without it cannot read a series and
// reloads in full on a save that touches what a series draws (NoChartEntries). Each operation
// is given the match of the change it serves: a refusal names the line of the file it is about.
class ChartEntries
{
public:
    virtual ~ChartEntries();

    // The chart entries of this build.
    static const ChartEntries &instance();

    // Whether the object is one that series draws: a slice, a bar set or an XYPoint of it.
    virtual bool isEntryOf(QObject *series, QObject *object, const Match &change) const = 0;
    // Puts entry, made from the change's new object and written in series, where a fresh start
    // has it among the series' entries. False when it is no entry of the series.
    virtual bool insert(QObject *series, QObject *entry, const Match &change) const = 0;
    // Whether series draws entry now.
    virtual bool holds(QObject *series, QObject *entry, const Match &change) const = 0;
    // Moves entry, an entry of series, to where a fresh start has the change's new object among
    // the series' entries (and among its children). False when it is no entry of the series.
    virtual bool move(QObject *series, QObject *entry, const Match &change) const = 0;
    // Takes entry out of the series (or a series out of its chart) before it is deleted: false
    // when it is neither. A series deleted in its chart would end the program.
    virtual bool take(QObject *object, const Match &change) const = 0;
    // Why an object added to holder cannot reach what it draws; empty when it can.
    static QString cannotAdd(QObject *holder, QObject *object);

    // An entry as it was before a value was written to it, and the part of how a series or an
    // entry draws (its pen, brush or label brush) that the write is part of.
    struct Written
    {
        QPointer<QObject> entry; // none: the object written to is no entry of a series
        QPointF before;
        int index = -1;
        QPointer<QObject> drawn; // none: the write is of no part of how the object draws
        QString name;
        QList<QByteArray> given; // the properties making up the part that the new text gives
        int part = -1;
    };
    // The write of the property name, as the change's new text gives it or leaves it out.
    virtual Written beforeWrite(QObject *object, const QString &name,
                                const Match &change) const = 0;
    // Gives the series what the write changed. Throws hot_reload_exception when the series
    // cannot follow it.
    virtual void afterWrite(const Written &written) const = 0;

    // A value written to an object while it lives: an entry of a series gives the series what
    // changed (a point its new coordinates at the place of the old ones) when the write is
    // finished. A value of how a series or an entry draws (its colour, its border's width) is
    // drawn as at a fresh start: the chart gives the object its theme's pen, brush or label
    // brush when it sets the object up, but only where the text gives none of the values that
    // make it up.
    class EntryWrite
    {
    public:
        EntryWrite(QObject *object, const QString &name, const Match &change);
        void finish() const;

    private:
        Written m_written;
    };
};

#endif // CHARTENTRIES_H
