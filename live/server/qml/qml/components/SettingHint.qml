import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2

// The tool tip of a button whose address is not set: it names the setting to fill in. A click
// on such a button only logs the same advice as a warning.
QC2.ToolTip {
    id: hint

    // The setting's key in the server's settings; empty while the button has its address.
    property string setting: ""
    property bool hovered: false
    readonly property bool missing: setting.length > 0

    readonly property string advice: "set \"" + setting + "\" in the server's settings"

    function warn(buttonName) {
        console.warn("\"" + buttonName + "\" has no address: " + advice)
    }

    objectName: "settingHint"
    text: "To use this button, " + advice
    visible: hovered && missing
    delay: 500
}
