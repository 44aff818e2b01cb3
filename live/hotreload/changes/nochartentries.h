#ifndef NOCHARTENTRIES_H
#define NOCHARTENTRIES_H

#include "changes/chartentries.h"

// The chart entries of a client built without Qt Charts. The chart types can still be there at
// run time (the QML module is installed apart from the C++ library): the objects a series draws
// are known by their class names, and a change that would have to give a series an entry, take
// one from it, move one in it or write one of its values makes the save reload in full, naming
// the line of the change.
class NoChartEntries : public ChartEntries
{
public:
    bool isEntryOf(QObject *series, QObject *object, const Match &change) const override;
    bool insert(QObject *series, QObject *entry, const Match &change) const override;
    bool holds(QObject *series, QObject *entry, const Match &change) const override;
    bool move(QObject *series, QObject *entry, const Match &change) const override;
    bool take(QObject *object, const Match &change) const override;
    Written beforeWrite(QObject *object, const QString &name, const Match &change) const override;
    void afterWrite(const Written &written) const override;
};

#endif // NOCHARTENTRIES_H
