import QtQuick 2.12
import Zento 3.0

// A body type of the test scene, named by a body's "qmlType" custom property.
RubeBody {
    entityType: "crate"
    property bool fromEntitiesFolder: true
}
