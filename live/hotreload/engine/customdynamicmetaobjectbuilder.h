#ifndef CUSTOMDYNAMICMETAOBJECTBUILDER_H
#define CUSTOMDYNAMICMETAOBJECTBUILDER_H

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtQml/QJSValue>

#include <functional>

class CustomDynamicMetaObject;
class CustomMetaObjectType;
class QQmlContext;

// One batch of member additions and removals for one live object, applied by install(). The
// first install gives the object a CustomDynamicMetaObject; later batches extend the same one.
//
//     CustomDynamicMetaObjectBuilder(object)
//             .addProperty("count", QMetaType::Int, 3)
//             .removeMethod("f()")
//             .install();
//
// Removing a member the object was created with hides it behind an inert member of the same
// name; its index stays in use, as do the indices of all other members.
class CustomDynamicMetaObjectBuilder
{
public:
    explicit CustomDynamicMetaObjectBuilder(QObject *object);
    ~CustomDynamicMetaObjectBuilder();

    CustomDynamicMetaObjectBuilder &addProperty(const QByteArray &name, const QByteArray &typeName,
                                                const QVariant &value, bool notify = true,
                                                bool readOnly = false, bool isDefault = false,
                                                bool isRequired = false);
    CustomDynamicMetaObjectBuilder &addProperty(const QByteArray &name, int type,
                                                const QVariant &value, bool notify = true,
                                                bool readOnly = false, bool isDefault = false,
                                                bool isRequired = false);
    // Throws hot_reload_exception when the reference (id or id.property) does not resolve in
    // the context.
    CustomDynamicMetaObjectBuilder &addAliasProperty(const QByteArray &name, QQmlContext *context,
                                                     const QString &reference,
                                                     bool readOnly = false, bool isDefault = false);
    CustomDynamicMetaObjectBuilder &addSignal(const QByteArray &signature,
                                              const QList<QByteArray> &parameterNames = {});
    CustomDynamicMetaObjectBuilder &addMethod(const QByteArray &signature,
                                              const QJSValue &function);
    CustomDynamicMetaObjectBuilder &removeProperty(const QByteArray &name);
    CustomDynamicMetaObjectBuilder &removeMethod(const QByteArray &signature);
    CustomDynamicMetaObjectBuilder &removeMethod(int index);

    // Applies the batch and returns the object's dynamic meta-object; null for an object that
    // is gone or being deleted. Throws hot_reload_exception for an object of no QML engine.
    CustomDynamicMetaObject *install();

    // The dynamic meta-object that hot reload gave the object, while it is the object's
    // current one; null otherwise.
    static CustomDynamicMetaObject *dynamicMetaObject(const QObject *object);
    // The methods of the object named name that calls reach, in index order: not removed and
    // not hidden by a later method of the same signature.
    static QList<int> visibleMethods(const QObject *object, const QByteArray &name);
    // The type of value as a member's type: for an object, the pointer type of its most derived
    // class that is registered; the variant's own type otherwise.
    static int memberTypeOf(const QVariant &value);

    // The dynamic meta-object of each object that has one; an entry leaves with its object.
    static QHash<const QObject *, CustomDynamicMetaObject *> CMO_BY_OBJECT;

private:
    Q_DISABLE_COPY(CustomDynamicMetaObjectBuilder)

    using Operation = std::function<void(CustomMetaObjectType *type, QMap<int, QVariant> &values,
                                         QMap<int, QJSValue> &functions)>;

    QPointer<QObject> m_object;
    QList<Operation> m_operations;
};

#endif // CUSTOMDYNAMICMETAOBJECTBUILDER_H
