/*
 * Reads a paused sprite's frame in the constructor and writes it back in finish(), so the property
 * write belongs between the two. When a check in the constructor returns early, m_sprite stays
 * null and finish() does nothing.
 */
#include "kept/pausedspriteframe.h"

#include "engine/qmlbindingsaliases.h"
#include "runtime/runtimelookup.h"

#include <QtCore/QMetaProperty>
#include <QtCore/QVariant>
#include <QtQml/QQmlProperty>

namespace {
const char frameName[] = "currentFrame";

bool isSprite(const QObject *object)
{
    return object && RuntimeLookUp::inheritsNative(object, "QQuickAnimatedSprite");
}
} // namespace

PausedSpriteFrame::PausedSpriteFrame(const QQmlProperty &property)
{
    QObject *object = property.object();
    if (!object || !property.isProperty())
        return;
    QObject *sprite = object;
    int index = property.index();
    // An alias is followed to the object and property index it stands for, so a write through
    // another object's alias still finds the sprite.
    if (!isSprite(sprite) && QmlAliases::isAlias(property)) {
        const QmlAliases::AliasTarget target = QmlAliases::aliasTarget(object, index);
        sprite = target.object;
        index = target.coreIndex;
    }
    if (!isSprite(sprite) || index < 0
        || qstrcmp(sprite->metaObject()->property(index).name(), frameName) == 0)
        return;
    if (!sprite->property("running").toBool() || !sprite->property("paused").toBool())
        return;
    m_sprite = sprite;
    m_frame = sprite->property(frameName).toInt();
}

void PausedSpriteFrame::finish() const
{
    // The pointer is also null when the sprite was destroyed meanwhile.
    if (m_sprite && m_sprite->property(frameName).toInt() != m_frame)
        m_sprite->setProperty(frameName, m_frame);
}
