import QtQuick 2.12
import Zento 3.0

// A row of the name role, whichever kind of model feeds it.
SimpleRow {
    text: typeof name !== "undefined" ? name : item ? item.name : ""
}
