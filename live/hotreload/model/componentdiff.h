#ifndef COMPONENTDIFF_H
#define COMPONENTDIFF_H

#include <QtCore/QString>

class Match;

// A live component whose content is to be created anew from the new text of the object it
// creates.
class ComponentDiff
{
public:
    ComponentDiff() = default;

    void setMatch(Match *match) { this->match = match; }
    Match *getMatch() const { return match; }

    QString source; // the new text of the object the component creates
    QString boundProperty; // the holder's property that takes the component, if any
    Match *match = nullptr; // the object that declares or holds the component; not owned
};

#endif // COMPONENTDIFF_H
