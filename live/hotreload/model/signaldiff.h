#ifndef SIGNALDIFF_H
#define SIGNALDIFF_H

#include "reader/qmljssimplereader.h"

#include <QtCore/QString>

class Match;

// A declared signal that was added, removed or given other parameters. The side that lacks
// the signal holds a record without name and parameters.
class SignalDiff
{
public:
    SignalDiff() = default;

    void setMatch(Match *match) { this->match = match; }
    Match *getMatch() const { return match; }

    QString name;
    QQmlJS::SignalDefinition oldDefinition;
    QQmlJS::SignalDefinition newDefinition;
    Match *match = nullptr; // not owned
};

#endif // SIGNALDIFF_H
