#ifndef CUSTOMMETAOBJECTTYPE_H
#define CUSTOMMETAOBJECTTYPE_H

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QMetaObject>
#include <QtCore/QScopedPointer>
#include <QtCore/QVector>

// Qt 5.15 private QML engine API: the reference count of QML engine structures.
#include <private/qqmlrefcount_p.h>

class QQmlEngine;
class CustomMetaObjectTypePrivate;

// The member table that hot reload adds on top of an object's meta-object.
//
// Like the meta-objects the QML engine makes for documents, the table holds only the added
// members and chains to the object's meta-object through its super class, so that every member
// the object was created with keeps its index. Indices never move: a removed added member stays
// in place under a hidden name, and a removed member of the object's own meta-object is hidden
// behind an inert member of the same name (a shadow). A signal can follow a method only on a
// new level of the table, since signals precede the other methods within one meta-object.
class CustomMetaObjectType : public QQmlRefCount
{
public:
    struct Member
    {
        enum Kind { Property, Signal, Method };
        enum State {
            Live, // added and in use
            Removed, // removed again; kept under a hidden name
            Shadow, // hides a removed member of the base meta-object
            Reserved // a free signal slot in front of the methods of a level
        };

        Kind kind = Property;
        State state = Live;
        QByteArray name; // property name, or normalized method signature
        QByteArray typeName; // property type, or method return type
        QList<QByteArray> parameterNames;
        int index = -1; // absolute property or method index
        int metaType = 0; // property type
        int notifySignal = -1; // absolute method index of the change signal
        // Change signals of earlier declarations of the same name, emitted with this one so that
        // connections made to them keep working.
        QVector<int> formerNotifySignals;
        bool readOnly = false;
        bool isDefault = false;
    };

    CustomMetaObjectType(const QMetaObject *meta, QQmlEngine *engine);
    ~CustomMetaObjectType() override;

    const QMetaObject *baseMetaObject() const;
    QQmlEngine *engine() const;

    // First absolute indices served by the table; the counts of the base meta-object.
    int propertyOffset() const;
    int methodOffset() const;
    int propertyCount() const;
    int methodCount() const;

    // The levels of the table as meta-objects, the top one returned; each level's super class
    // is the level below, the lowest level's the base meta-object. The caller owns all levels
    // (allocated as by QMetaObjectBuilder::toMetaObject, released with free()).
    QMetaObject *build() const;

    int createProperty(const QByteArray &name, const QByteArray &typeName, bool notify,
                       bool readOnly, bool isDefault);
    int removeProperty(const QByteArray &name);
    int createMethod(const QByteArray &signature);
    int createSignal(const QByteArray &signature, const QList<QByteArray> &parameterNames);
    int removeMethod(const QByteArray &signature);
    int removeMethod(int index);

    // The member at an absolute index; null below the offsets or past the end.
    const Member *property(int index) const;
    const Member *method(int index) const;
    // The added property that took the place of a property of the base meta-object declared
    // anew (an alias given another target); null when the base's own property is in use.
    const Member *redeclaredProperty(int index) const;
    // False for methods that are removed, reserved, shadows, or hidden by a shadow.
    bool isMethodVisible(int index) const;

private:
    Q_DISABLE_COPY(CustomMetaObjectType)
    QScopedPointer<CustomMetaObjectTypePrivate> d;
};

#endif // CUSTOMMETAOBJECTTYPE_H
