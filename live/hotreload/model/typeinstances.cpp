#include "model/typeinstances.h"

#include "model/comparisonmodel.h"
#include "model/match.h"
#include "engine/objectlookup.h"
#include "engine/qmltypes.h"
#include "reader/autoids.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QMetaProperty>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlProperty>

using QQmlJS::SimpleReaderNode;

bool TypeInstances::isTypeRoot(const Match &match)
{
    return !match.superMatch || isInlineComponentRoot(match);
}

bool TypeInstances::isInlineComponentRoot(const Match &match)
{
    const SimpleReaderNode *node = match.rightNode ? match.rightNode.data() : match.leftNode.data();
    return node && !node->inlineComponentName.isEmpty();
}

TypeInstances::Levels TypeInstances::levelsAbove(const Match &type, QObject *object)
{
    Levels levels;
    if (!object || !type.model || !isTypeRoot(type))
        return levels;
    // Most objects asked about are no instance of the type but its root in its own file: no
    // level stands above the type's own, which is the most derived.
    const QString top = ObjectLookup::topElementAutoId(object);
    if (!top.isEmpty() && type.model->matchesByAutoId.value(top) == &type)
        return levels;
    const bool inlineType = isInlineComponentRoot(type);
    // Every level of the object declares an element auto id of its own, the lowest first; an
    // instance of an inline component in the file that declares it sets the one of the
    // component's root instead.
    static const QByteArray autoIdName = AutoIds::ELEMENT.toLatin1();
    const QMetaObject *meta = object->metaObject();
    // Only documents declare auto ids: the properties of the object's C++ class, which come
    // first, are not read.
    const QMetaObject *native = RuntimeLookUp::nativeMetaObject(object);
    for (int i = native ? native->propertyCount() : 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty metaProperty = meta->property(i);
        if (autoIdName != metaProperty.name())
            continue;
        const Match *level
                = type.model->matchesByAutoId.value(metaProperty.read(object).toString());
        if (level == &type) {
            levels.clear(); // what came before are the types the type is made of
            continue;
        }
        if (!level || !level->rightNode || (level->url == type.url && !inlineType))
            continue;
        levels.append(level);
    }
    return levels;
}

int TypeInstances::objectsAbove(const Match &type, QObject *object)
{
    int count = 0;
    for (const Match *level : levelsAbove(type, object)) {
        for (const SimpleReaderNode::Ptr &child : level->rightNode->children()) {
            if (child->boundProperty.isEmpty() && child->inlineComponentName.isEmpty())
                ++count;
        }
    }
    return count;
}

bool TypeInstances::setByInlineComponent(QObject *object, const QString &name)
{
    // The root of an inline component declares the hidden auto ids: it has a meta-object of
    // its own.
    const QStringRef first = name.leftRef(name.indexOf(QLatin1Char('.')));
    return QmlTypes::setByInlineComponent(object, first);
}

bool TypeInstances::setThroughAlias(const Match &match, QObject *object, const QString &name)
{
    // The type whose document holds the object: the nearest type root above its match. The
    // object's context is that document's, whose object is the live root of the type.
    const Match *type = match.superMatch;
    while (type && !isTypeRoot(*type))
        type = type->superMatch;
    QQmlContext *context = object ? qmlContext(object) : nullptr;
    QObject *holder = context ? context->contextObject() : nullptr;
    if (!type || !holder || holder == object)
        return false;
    const Levels levels = levelsAbove(*type, holder);
    const QQmlProperty property
            = levels.isEmpty() ? QQmlProperty() : QQmlProperty(object, name, context);
    if (!property.isValid())
        return false;
    for (const Match *level : levels) {
        const SimpleReaderNode::PropertyHash &set = level->rightNode->properties();
        for (auto it = set.cbegin(); it != set.cend(); ++it) {
            if (QmlTypes::isAliasOnto(holder, it.key(), property))
                return true;
        }
    }
    return false;
}
