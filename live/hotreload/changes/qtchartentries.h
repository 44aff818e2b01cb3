#ifndef QTCHARTENTRIES_H
#define QTCHARTENTRIES_H

#include "changes/chartentries.h"

// The chart entries as Qt Charts draws them. The axes that a chart view made for a series are
// fitted to its data once, when the view sets it up: they are fitted again after each
// operation, as a fresh start would fit them.
class QtChartEntries : public ChartEntries
{
public:
    bool isEntryOf(QObject *series, QObject *object, const Match &change) const override;
    bool insert(QObject *series, QObject *entry, const Match &change) const override;
    bool holds(QObject *series, QObject *entry, const Match &change) const override;
    bool move(QObject *series, QObject *entry, const Match &change) const override;
    bool take(QObject *object, const Match &change) const override;
    // A point keeps its coordinates and its place among the series' points, for the series to
    // be given the new ones at the same place; the others need nothing kept.
    Written beforeWrite(QObject *object, const QString &name, const Match &change) const override;
    // Throws hot_reload_exception when the series no longer holds the old point there, when an
    // axis the view made cannot be fitted to the data, or when the new text leaves the theme to
    // give what the object draws with.
    void afterWrite(const Written &written) const override;

private:
    // The part the write changed, made anew from the values the new text gives it. Throws
    // hot_reload_exception when the text gives none of them any more.
    static void drawAsMade(const Written &written);
};

#endif // QTCHARTENTRIES_H
