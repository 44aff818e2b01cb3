#ifndef CUSTOMDYNAMICMETAOBJECT_P_H
#define CUSTOMDYNAMICMETAOBJECT_P_H

#include <QtCore/QMap>
#include <QtCore/QMetaObject>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtQml/QJSValue>

// Qt 5.15 private QML engine API: the meta-object class of objects declared in documents.
#include <private/qqmlvmemetaobject_p.h>

#include "engine/custommetaobjecttype.h"

class QQmlPropertyCache;

// The dynamic meta-object through which hot reload gives a live object members it was not
// created with. It sits on top of the object's meta-object as the QML engine's own document
// meta-objects do: it answers for the members of its CustomMetaObjectType (property values
// from its own table, aliases through the aliased object, signals by activation, methods by
// calling stored JavaScript functions) and passes every other call, after the property value
// interceptors installed on it, to the meta-object the object had before.
//
// Created by CustomDynamicMetaObjectBuilder; deleted with its object.
class CustomDynamicMetaObject : public QQmlVMEMetaObject
{
public:
    CustomDynamicMetaObject(CustomMetaObjectType *type, QObject *object);
    ~CustomDynamicMetaObject() override;

    CustomMetaObjectType *objectType() const { return m_objectType; }

    // The first C++ class of the object: the levels this meta-object builds are no documents'
    // but are not C++ classes either.
    const QMetaObject *nativeMetaObject() const;

    // Takes over the current member table of the type, renews the object's property cache and
    // stores the new property values (by absolute index) and method functions.
    void install(const QMap<int, QVariant> &values, const QMap<int, QJSValue> &functions);

    // Stores the value of an added property; emits its change signal when the value differs.
    void setValue(int index, const QVariant &value);
    QVariant value(int index) const { return m_propertyValues.value(index); }

    // The dynamic meta-object below this one; null when below there is only the object's
    // static meta-object, or one that is not a QAbstractDynamicMetaObject.
    QAbstractDynamicMetaObject *dynamicMetaObjectParent() const;
    QAbstractDynamicMetaObject *parent() const { return dynamicMetaObjectParent(); }

    void copyTypeMetaObject(const QMetaObject *meta);

protected:
    int metaCall(QObject *object, QMetaObject::Call call, int index, void **arguments) override;
    int openMetaCall(QObject *object, QMetaObject::Call call, int index, void **arguments);

private:
    struct Generation
    {
        QVector<QMetaObject *> levels; // bottom to top
        QVector<QQmlPropertyCache *> caches; // one reference each, bottom to top
    };

    int passDown(QObject *object, QMetaObject::Call call, int index, void **arguments);
    void readMember(int index, void **arguments) const;
    void writeMember(int index, void **arguments);
    void invokeMember(QObject *object, int index, void **arguments);
    void installAlias(int index, const QVariant &value);
    void disconnectAlias(int index);
    QVariant memberValue(const CustomMetaObjectType::Member &member) const;
    bool redirectToRedeclaration(int call, int index, void **arguments);

    static void retire(Generation generation, bool release = true);
    static void releaseRetired();

    QMap<int, QVariant> m_propertyValues;
    QMap<int, QJSValue> m_methodFunctions;
    // By alias index: from the aliased property's change signal to the alias's change signals.
    QMultiMap<int, QMetaObject::Connection> m_aliasConnections;
    CustomMetaObjectType *m_objectType;
    QQmlRefPointer<QQmlPropertyCache> m_baseCache;
    Generation m_generation;
};

#endif // CUSTOMDYNAMICMETAOBJECT_P_H
