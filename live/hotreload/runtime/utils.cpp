// Utils: identity and types. Its other operations stand in utils*.cpp, one source file per
// concern.

#include "runtime/utils.h"

#include "engine/customdynamicmetaobjectbuilder.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QMetaObject>

// A name that is not listed here is taken for an object type by qmlTypeToMetaType.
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

// Folds the 16 digest bytes into a value from 0 to 65535 by xor of their big-endian pairs: 0x1234
// and 0x00ff give 0x12cb. Different texts can share a value.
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

// Compares prefixes because the engine appends a suffix to the class names of QML types, as in
// Button_QMLTYPE_3. The prefix QQuickItem therefore also matches QQuickItemView.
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
    // QVariant::type() reports UserType for every custom type, so only userType() tells those
    // apart; a built-in type is returned unchanged.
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
    // An unknown name, such as that of a QML component, gives the type of a QObject pointer
    // instead of an error.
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
