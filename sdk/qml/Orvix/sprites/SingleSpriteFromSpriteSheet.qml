import QtQuick 2.12
import "." as Sprites

// One still frame of a sprite sheet; moving startFrameColumn or startFrameRow shows another.
Sprites.AnimatedSprite {
    running: false
    frameCount: 1
}
