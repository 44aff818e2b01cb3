#ifndef ALIASDATA_H
#define ALIASDATA_H

#include <QtCore/QMetaType>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtQml/QQmlContext>

// The value a dynamic meta-object stores for an alias property: the reference id.property,
// resolved in a context each time the alias is read or written.
struct AliasData
{
    QPointer<QQmlContext> context;
    QString idName;
    QString propertyName; // empty for an alias to the object itself
    int metaTypeId = QMetaType::UnknownType;

    static int metaType();
};

Q_DECLARE_METATYPE(AliasData)

#endif // ALIASDATA_H
