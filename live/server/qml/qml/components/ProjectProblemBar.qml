import QtQuick 2.12
import Zento 3.0

// Says what is wrong with the project folder (missing, a file, no main QML file) above the
// clients' tabs; takes no room while the folder holds a project.
Rectangle {
    id: bar

    property string problem: ""

    height: problem.length > 0 ? problemText.implicitHeight + 2 * padding : 0
    visible: problem.length > 0
    color: Config.redColor
    clip: true

    readonly property int padding: 10

    AppText {
        id: problemText
        objectName: "projectProblemText"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        anchors.margins: bar.padding
        text: bar.problem
        color: Config.textColor
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
}
