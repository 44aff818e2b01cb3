import QtQuick 2.12
import OrvixApps 1.0

// A catalogue row: a simple row whose texts and image the catalogue screens set; the image
// sizes itself.
SimpleRow {
    // The records' own "icon" fields are asset paths, not icon names.
    item: null
    autoSizeImage: true
}
