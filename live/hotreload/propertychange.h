#ifndef PROPERTYCHANGE_H
#define PROPERTYCHANGE_H

#include "change.h"
#include "qmljssimplereader.h"

#include <QtCore/QString>

// Writes a literal value into a property of the live objects, gives a removed property its
// default back, changes an object's id or declares and undeclares properties.
class PropertyChange : public Change
{
public:
    explicit PropertyChange(Match *match);

    bool isRootChange() const override;
    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;

    QString name; // group prefix included, as in font.pixelSize
    QQmlJS::PropertyDefinition oldDefinition;
    QQmlJS::PropertyDefinition newDefinition; // the empty record when the property was removed
};

#endif // PROPERTYCHANGE_H
