import QtQuick 2.12
import Orvix 2.0

// A polygon fixture read from a RUBE scene; the loader gives its vertices, material and filter
// when it creates it.
Polygon {
    // The body entity that this fixture's contacts are forwarded to.
    property var rubeBody: null

    signal internalInit(var fixtureJSON, var world)
    signal initialized()

    onBeginContact: if (rubeBody) rubeBody.beginContact(other, contactNormal)
    onContactChanged: if (rubeBody) rubeBody.contactChanged(other)
    onEndContact: if (rubeBody) rubeBody.endContact(other)
}
