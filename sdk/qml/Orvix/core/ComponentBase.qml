import QtQuick 2.12

// Base of entity components: the entity that owns it is its parent.
Item {
    property var owningEntity: parent
}
