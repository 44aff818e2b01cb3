import QtQuick 2.12

// The thin line between groups of tool bar buttons.
Rectangle {
    width: 1
    height: Config.toolBarHeight - 20
    anchors.verticalCenter: parent ? parent.verticalCenter : undefined
    color: "#555"
}
