#ifndef COMPONENTCHANGE_H
#define COMPONENTCHANGE_H

#include "change.h"

#include <QtCore/QString>

// Replaces a live component by one compiled from the new text of the object it creates. The
// match is that of the holder: the object that declares or holds the component.
class ComponentChange : public Change
{
public:
    explicit ComponentChange(Match *match);

    void apply(QObject *liveRoot) const override;

    // Off by default: until regenerated content always equals a fresh load, a component change
    // reloads in full. Tests switch it on to follow the remaining differences.
    static void setHotApplyEnabled(bool enabled) { s_hotApplyEnabled = enabled; }
    static bool isHotApplyEnabled() { return s_hotApplyEnabled; }
    QDebug debug(QDebug debug) const override;

    QString source; // the new text of the object the component creates
    QString boundProperty; // the holder's property that takes the component, if any

private:
    static bool s_hotApplyEnabled;
};

#endif // COMPONENTCHANGE_H
