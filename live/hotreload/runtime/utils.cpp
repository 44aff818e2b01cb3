// Utils: identity and types. Its other operations stand in utils*.cpp, one source file per
// concern.

#include "runtime/utils.h"

#include "engine/customdynamicmetaobjectbuilder.h"

#include "engine/qmlprivatemembers_p.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMetaObject>
#include <QtQml/QQmlComponent>

// Qt 5.15 private QML engine API.
#include <private/qqmlcomponent_p.h>
#include <private/qqmlpropertycache_p.h>
#include <private/qv4executablecompilationunit_p.h>

const QMap<QString, int> Utils::QML_TYPE_TO_META_TYPE = {
        {QStringLiteral("var"), QMetaType::QVariant},
        {QStringLiteral("variant"), QMetaType::QVariant},
        {QStringLiteral("int"), QMetaType::Int},
        {QStringLiteral("bool"), QMetaType::Bool},
        {QStringLiteral("real"), QMetaType::Double},
        {QStringLiteral("string"), QMetaType::QString},
        {QStringLiteral("url"), QMetaType::QUrl},
        {QStringLiteral("color"), QMetaType::QColor},
        {QStringLiteral("font"), QMetaType::QFont},
        {QStringLiteral("time"), QMetaType::QTime},
        {QStringLiteral("date"), QMetaType::QDate},
        {QStringLiteral("datetime"), QMetaType::QDateTime},
        {QStringLiteral("rect"), QMetaType::QRectF},
        {QStringLiteral("point"), QMetaType::QPointF},
        {QStringLiteral("size"), QMetaType::QSizeF},
        {QStringLiteral("vector2d"), QMetaType::QVector2D},
        {QStringLiteral("vector3d"), QMetaType::QVector3D},
        {QStringLiteral("vector4d"), QMetaType::QVector4D},
        {QStringLiteral("matrix4x4"), QMetaType::QMatrix4x4},
        {QStringLiteral("quaternion"), QMetaType::QQuaternion},
};

QByteArray Utils::stringHashCode(const QString &text)
{
    return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
}

int Utils::stringHashCode16(const QString &text)
{
    const QByteArray digest = stringHashCode(text);
    quint16 result = 0;
    for (int i = 0; i + 1 < digest.size(); i += 2) {
        const quint16 word = quint16((quint8(digest.at(i)) << 8) | quint8(digest.at(i + 1)));
        result ^= word;
    }
    return result;
}

bool Utils::isInstanceOf(const QObject *object, const QString &classPrefix)
{
    if (!object)
        return false;
    for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
        if (QLatin1String(meta->className()).startsWith(QStringView(classPrefix)))
            return true;
    }
    return false;
}

int Utils::getActualType(int type, int userType)
{
    return type == QVariant::UserType ? userType : type;
}

int Utils::getActualType(const QVariant &value)
{
    return getActualType(int(value.type()), value.userType());
}

int Utils::getMetaType(const QVariant &value)
{
    return CustomDynamicMetaObjectBuilder::memberTypeOf(value);
}

int Utils::qmlTypeToMetaType(QString typeName)
{
    return QML_TYPE_TO_META_TYPE.value(typeName, QMetaType::QObjectStar);
}

bool Utils::isInsideDirectory(const QUrl &url, const QString &directory)
{
    const QUrl normalized(url.toString(QUrl::NormalizePathSegments));
    return normalized.path(QUrl::FullyDecoded).startsWith(directory);
}

// The url under which a text cut from a document is compiled while the document runs.
QUrl Utils::runtimeTextUrl(const QUrl &documentUrl)
{
    if (documentUrl.scheme() == QLatin1String("file"))
        return documentUrl;
    return QUrl(QStringLiteral("file:///") + documentUrl.toString());
}

// Compiled under the document's url, the text's root object would get a class named after the
// document, as the document's own root does (console.log shows "Main(0x...)"). In a fresh load
// the object is an inner object of the document, whose class is named after its own type
// (QQuickText_QML_12, shown as QQuickText). The name is taken when the first object is made.
void Utils::nameRootClassAfterType(QQmlComponent *component)
{
    if (!component)
        return;
    const QQmlRefPointer<QV4::ExecutableCompilationUnit> &unit
            = QQmlComponentPrivate::get(component)->compilationUnit;
    if (!unit || unit->propertyCaches.count() == 0)
        return;
    QQmlPropertyCache *cache = unit->rootPropertyCache().data();
    if (!cache || !cache->parent())
        return;
    QByteArray &name = QmlPrivateMembers::dynamicClassName(cache);
    if (!name.contains("_QMLTYPE_"))
        return;
    static int counter = 0;
    name = QByteArray(QQmlMetaObject(cache->parent()).className()) + "_QML_"
            + QByteArray::number(++counter);
}
