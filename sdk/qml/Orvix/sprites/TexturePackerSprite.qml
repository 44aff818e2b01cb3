import QtQuick 2.12
import "." as Sprites

// One animation of a TexturePacker sprite sequence: hidden and stopped until the sequence
// shows it. "to" maps the names of the sprites that may follow to their weights, for example
// {"animLeft": 2, "animRight": 1}.
Sprites.TexturePackerAnimatedSprite {
    objectName: "texturePackerSpriteOrvix"
    property string name
    property var to: null
    sprite.name: name
    sprite.to: to ? to : ({})
    visible: false
    running: false
    loops: -1
}
