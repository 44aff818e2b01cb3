import QtQuick 2.12
import QtQuick.XmlListModel 2.12
import Zento 3.0

// The simplest XmlListModel: XML text given inline, one role per element, shown in a list.
App {
    XmlListModel {
        id: colours
        xml: "<colours><c><name>Crimson</name><hex>#dc143c</hex></c>"
             + "<c><name>Teal</name><hex>#008080</hex></c>"
             + "<c><name>Gold</name><hex>#ffd700</hex></c></colours>"
        query: "/colours/c"
        XmlRole { name: "name"; query: "name/string()" }
        XmlRole { name: "hex"; query: "hex/string()" }
    }

    NavigationStack {
        Page {
            title: "Simple XmlListModel"

            AppListView {
                anchors.fill: parent
                model: colours
                delegate: SimpleRow {
                    text: name
                    detailText: hex
                    Rectangle {
                        anchors.right: parent.right
                        anchors.rightMargin: dp(16)
                        anchors.verticalCenter: parent.verticalCenter
                        width: dp(28); height: width; radius: dp(4)
                        color: hex
                    }
                }
            }
        }
    }
}
