#ifndef PAUSEDSPRITEFRAME_H
#define PAUSEDSPRITEFRAME_H

#include <QtCore/QPointer>

class QQmlProperty;

// The frame a paused frame animation shows, kept across a write of one of its values. Qt's
// animated sprite starts again from its first frame when its frame rate, duration or count is
// written while it runs, also while it is paused; a fresh start shows the frame that the code
// set on the paused sprite, with the new values. A write of a property of the sprite, or of an
// alias onto one, notes the frame of a paused sprite before it; finish() puts it back. The
// write of the frame itself is left alone.
class PausedSpriteFrame
{
public:
    explicit PausedSpriteFrame(const QQmlProperty &property);
    void finish() const;

private:
    QPointer<QObject> m_sprite;
    int m_frame = -1;
};

#endif // PAUSEDSPRITEFRAME_H
