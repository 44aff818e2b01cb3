import QtQuick 2.12
import Orvix 2.0

// A revolute joint read from a RUBE scene; the loader gives its bodies, anchors, limits and
// motor when it creates it, since a joint takes its anchors only at its creation.
RevoluteJoint {
    signal internalInit(var jointJSON, var world)
    signal initialized()
}
