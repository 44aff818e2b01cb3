#ifndef PEOPLEMODEL_H
#define PEOPLEMODEL_H

#include <QtCore/qbytearray.h>

// A proxy model over a ListModel of five people, with the given QML lines inside.
inline QByteArray peopleProxy(const QByteArray &body)
{
    return R"(
SortFilterProxyModel {
    sourceModel: ListModel {
        ListElement { name: "anna"; age: 31; group: "a" }
        ListElement { name: "bert"; age: 3; group: "b" }
        ListElement { name: "carl"; age: 4; group: "a" }
        ListElement { name: "dora"; age: 17; group: "c" }
        ListElement { name: "emil"; age: 4; group: "b" }
    }
)" + body + "\n}\n";
}

#endif // PEOPLEMODEL_H
