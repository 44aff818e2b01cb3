import QtQuick 2.12
import QtQuick.Window 2.12

// The application window root; a plain window until the application components come.
Window {
}
