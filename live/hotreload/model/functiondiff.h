#ifndef FUNCTIONDIFF_H
#define FUNCTIONDIFF_H

#include "reader/qmljssimplereader.h"

#include <QtCore/QObject>

class Match;

// A JavaScript function of an object that was added, removed or given another text.
class FunctionDiff
{
    Q_GADGET
public:
    enum FunctionDiffKind { ADD = 0, REMOVE = 1, CHANGE = 2 };
    Q_ENUM(FunctionDiffKind)

    FunctionDiff() = default;

    void setMatch(Match *match) { this->match = match; }
    Match *getMatch() const { return match; }

    FunctionDiffKind kind = ADD;
    // The new object's function for ADD and CHANGE, the old object's for REMOVE.
    QQmlJS::FunctionDefinition definition;
    Match *match = nullptr; // not owned
};

#endif // FUNCTIONDIFF_H
