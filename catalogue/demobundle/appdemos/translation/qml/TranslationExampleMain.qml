import QtQuick 2.12
import Zento 3.0

// Switches the app's language at run time: the texts are marked for translation, the German
// and French translations lie in "translations/", and a button per language selects one.
App {
    id: app
    objectName: "translation"

    // What the app found in force, given back when it ends (the translation object is shared).
    property string __previousFolder

    Component.onCompleted: {
        __previousFolder = translation.translationFolder
        translation.translationFolder = Qt.resolvedUrl("translations")
    }
    Component.onDestruction: translation.translationFolder = __previousFolder

    NavigationStack {
        LanguagePage {}
    }
}
