import QtQuick 2.12
import Zento 3.0

// An entity created from its file's URL.
EntityBase {
    entityType: "crate"
    poolingEnabled: true
    width: 16
    height: 16
}
