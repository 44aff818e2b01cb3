import QtQuick 2.12
import QtQuick.Controls 2.12 as QC2
import QtQuick.Controls.Material 2.12

// The combo box of the settings page, in the window's colours.
QC2.ComboBox {
    Material.background: Config.secondaryButtonColor
    Material.foreground: Config.textColor
    font.pixelSize: 13
}
