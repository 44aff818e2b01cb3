import QtQuick 2.12
import Zento 3.0
import "pages"

// A tour of the SDK's application components: a page per group, listed by section.
App {
    id: app
    objectName: "component-showcase"

    NavigationStack {
        ListPage {
            id: overview
            title: "Component Showcase"

            model: [
                { "id": "buttons", "text": "Buttons and Icons", "detailText": "AppButton, IconButton, Icon, FloatingActionButton", "section": "Basics", "page": "ButtonsPage.qml" },
                { "id": "controls", "text": "Input Controls", "detailText": "Text fields, check box, switch and sliders", "section": "Basics", "page": "ControlsPage.qml" },
                { "id": "cards", "text": "Cards and Images", "detailText": "AppCard, AppImage, scrolling with an indicator", "section": "Content", "page": "CardsPage.qml" },
                { "id": "dialogs", "text": "Modal and Progress", "detailText": "AppModal, AppActivityIndicator", "section": "Content", "page": "ModalPage.qml" },
                { "id": "datepicker", "text": "Date Picker", "detailText": "DatePicker with its date shown", "section": "Content", "page": "DatePickerPage.qml" },
                { "id": "map", "text": "Map", "detailText": "AppMap with markers", "section": "Location and Media", "page": "MapPage.qml" },
                { "id": "media", "text": "Video and Media Player", "detailText": "Video, MediaPlayer and VideoOutput", "section": "Location and Media", "page": "MediaPage.qml" },
                { "id": "camera", "text": "Camera", "detailText": "The camera's picture, where there is a camera", "section": "Location and Media", "page": "CameraPage.qml" }
            ]
            section.property: "section"

            delegate: SimpleRow {
                objectName: "showcase_" + modelData.id
                onSelected: overview.navigationStack.push(Qt.resolvedUrl("pages/" + modelData.page),
                                                          { "title": modelData.text })
            }
        }
    }
}
