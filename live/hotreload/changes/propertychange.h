#ifndef PROPERTYCHANGE_H
#define PROPERTYCHANGE_H

#include "model/change.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QString>

class QQmlContext;
class QQmlProperty;

// Writes a literal value into a property of the live objects, gives a removed property its
// default back, changes an object's id or declares and undeclares properties.
class PropertyChange final : public Change
{
public:
    explicit PropertyChange(Match *match);

    bool isRootChange() const override;
    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    int sourceLine() const override;

    // The context in which names of the change resolve on object.
    static QQmlContext *contextFor(const Change *change, QObject *object);
    // The property name on object; a handler in a Connections object reaches its target.
    static QQmlProperty liveProperty(QObject *object, const QString &name, QQmlContext *context);
    // Whether object is an instance of a type whose change this is, and the instance's own file
    // sets the property.
    static bool overriddenByInstance(const Change *change, QObject *object, const QString &name);
    // Throws when the file declares the property again with another type or other flags: the
    // running objects keep the declaration they were made with.
    static void checkDeclaration(const QString &name,
                                 const QQmlJS::PropertyDefinition &oldDefinition,
                                 const QQmlJS::PropertyDefinition &newDefinition);
    // Removes a declared property and lets the bindings that read it evaluate again.
    static void undeclareProperty(QObject *object, const QString &name);

    QString name; // group prefix included, as in font.pixelSize
    QQmlJS::PropertyDefinition oldDefinition;
    QQmlJS::PropertyDefinition newDefinition; // the empty record when the property was removed

private:
    void declareProperty(QObject *object) const;
};

// The name of the property that a property or binding change writes; empty for other changes.
QString writtenProperty(const Change *change);

#endif // PROPERTYCHANGE_H
