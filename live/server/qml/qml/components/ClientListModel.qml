import QtQuick 2.12

// The client entries as a list model, patched by udid from the manager's list so that the
// tabs and pages of entries that stay keep their state (a page's log view, its search).
ListModel {
    id: model

    function sync(clients) {
        for (var i = 0; i < clients.length; ++i) {
            var entry = clients[i]
            var row = {
                "udid": entry.udid,
                "name": entry.name,
                "displayName": entry.displayName,
                "icon": entry.icon,
                "isMobileClient": !!entry.isMobileClient,
                "running": !!entry.running
            }
            var found = -1
            for (var j = i; j < count; ++j) {
                if (get(j).udid === entry.udid) {
                    found = j
                    break
                }
            }
            if (found === -1) {
                insert(i, row)
                continue
            }
            if (found !== i)
                move(found, i, 1)
            for (var key in row) {
                if (get(i)[key] !== row[key])
                    setProperty(i, key, row[key])
            }
        }
        if (count > clients.length)
            remove(clients.length, count - clients.length)
    }
}
