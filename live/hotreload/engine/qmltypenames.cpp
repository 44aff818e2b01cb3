/*
 * Turns meta-objects and meta-type ids into the type names a QML author would write. Class names
 * that the engine generates are cut back to the document's name or skipped in favour of the class
 * they extend, and registered C++ classes give their QML element name. ofMetaType() sends object
 * pointers through of(), unwraps lists by calling itself, and falls back to a table of value types
 * and then to Qt's own name.
 */
#include "engine/qmltypenames.h"

#include <QtCore/QHash>
#include <QtCore/QMetaObject>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtQml/QJSValue>

#include <private/qqmlmetatype_p.h>

namespace {

// Generated for a QML document: the document's file name, then this.
const char DocumentSuffix[] = "_QMLTYPE_";
// Generated for an object that declares members of its own: the class it extends, then this.
const char MembersSuffix[] = "_QML_";

// An empty result means that the table has no entry, and ofMetaType() then uses Qt's name, which
// already suits types such as int and bool.
QString basicTypeName(int type)
{
    static const QHash<int, QString> names {
            {QMetaType::QString, QStringLiteral("string")},
            {QMetaType::Double, QStringLiteral("real")},
            {QMetaType::Float, QStringLiteral("real")},
            {QMetaType::QUrl, QStringLiteral("url")},
            {QMetaType::QColor, QStringLiteral("color")},
            {QMetaType::QDateTime, QStringLiteral("date")},
            {QMetaType::QDate, QStringLiteral("date")},
            {QMetaType::QTime, QStringLiteral("date")},
            {QMetaType::QPoint, QStringLiteral("point")},
            {QMetaType::QPointF, QStringLiteral("point")},
            {QMetaType::QSize, QStringLiteral("size")},
            {QMetaType::QSizeF, QStringLiteral("size")},
            {QMetaType::QRect, QStringLiteral("rect")},
            {QMetaType::QRectF, QStringLiteral("rect")},
            {QMetaType::QFont, QStringLiteral("font")},
            {QMetaType::QVariant, QStringLiteral("var")},
            {QMetaType::QVariantMap, QStringLiteral("var")},
            {QMetaType::QVariantList, QStringLiteral("list")},
            {QMetaType::QStringList, QStringLiteral("list<string>")},
            {QMetaType::QVector2D, QStringLiteral("vector2d")},
            {QMetaType::QVector3D, QStringLiteral("vector3d")},
            {QMetaType::QVector4D, QStringLiteral("vector4d")},
            {QMetaType::QQuaternion, QStringLiteral("quaternion")},
            {QMetaType::QMatrix4x4, QStringLiteral("matrix4x4")},
    };
    const auto found = names.constFind(type);
    if (found != names.constEnd())
        return found.value();
    // QJSValue gets its id when it is registered at run time, so it has no QMetaType constant to
    // list in the table.
    if (type == qMetaTypeId<QJSValue>())
        return QStringLiteral("var");
    return QString();
}

} // namespace

QString QmlTypeNames::of(const QObject *object)
{
    return object ? of(object->metaObject()) : QString();
}

QString QmlTypeNames::of(const QMetaObject *meta)
{
    // Button_QMLTYPE_12 gives Button at once. QQuickRectangle_QML_7 is skipped, and its superclass
    // QQuickRectangle gives Rectangle. The document suffix is tested first, so
    // Button_QMLTYPE_12_QML_13 also gives Button.
    for (const QMetaObject *written = meta; written; written = written->superClass()) {
        const QByteArray name = written->className();
        const int document = name.indexOf(DocumentSuffix);
        if (document > 0)
            return QString::fromUtf8(name.left(document));
        if (name.contains(MembersSuffix))
            continue;
        const QQmlType type = QQmlMetaType::qmlType(written);
        if (type.isValid() && !type.elementName().isEmpty())
            return type.elementName();
        // An unregistered class ends the walk with its C++ name; its base classes are not tried.
        return QString::fromUtf8(name);
    }
    return QString();
}

QString QmlTypeNames::ofMetaType(int type)
{
    // When no meta-object is found, the pointer type falls through to the trimming of its name at
    // the end.
    if (QMetaType::typeFlags(type).testFlag(QMetaType::PointerToQObject)) {
        if (const QMetaObject *meta = QMetaType::metaObjectForType(type))
            return of(meta);
    }
    // The element type goes through the same steps, so a list of QQuickItem pointers becomes
    // list<Item>.
    if (QQmlMetaType::isList(type))
        return QStringLiteral("list<%1>").arg(ofMetaType(QQmlMetaType::listType(type)));
    const QString basic = basicTypeName(type);
    if (!basic.isEmpty())
        return basic;
    const QString name = QString::fromLatin1(QMetaType::typeName(type));
    // A pointer to a generated class that no meta-object was found for.
    for (const char *suffix : {DocumentSuffix, MembersSuffix}) {
        // Cutting at the suffix also drops the pointer's star: Button_QMLTYPE_12* becomes Button.
        const int generated = name.indexOf(QLatin1String(suffix));
        if (generated > 0)
            return name.left(generated);
    }
    return name;
}
