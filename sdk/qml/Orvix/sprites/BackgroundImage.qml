import QtQuick 2.12

// A full-size background: a multi-resolution image without additions.
MultiResolutionImage {
}
