import QtQuick 2.12
import Zento 3.0

SectionSelect {
    sectionProperty: "name"
}
