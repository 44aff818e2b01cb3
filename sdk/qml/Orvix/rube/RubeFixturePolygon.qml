import QtQuick 2.12
import Orvix 2.0
import "RubeUtils.js" as RubeUtils

// A polygon fixture read from a RUBE scene. Its vertices are given when it is created; the
// material and filter are read from the entry once it belongs to its body.
Polygon {
    signal internalInit(var fixtureJSON, var world)
    signal initialized()

    onInternalInit: RubeUtils.applyFixtureMaterial(this, fixtureJSON, world.pixelsPerMeter)
}
