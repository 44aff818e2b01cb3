import QtQuick 2.12
import Zento 3.0

// AnyOf and AllOf combine filters of a SortFilterProxyModel: a product is shown when it is in
// stock and cheap enough (AllOf), or when it is marked as a favourite (AnyOf).
App {
    id: app
    property int maxPrice: 50

    ListModel {
        id: products
        ListElement { name: "Lamp"; price: 35; inStock: true; favourite: false }
        ListElement { name: "Chair"; price: 80; inStock: true; favourite: false }
        ListElement { name: "Desk"; price: 220; inStock: false; favourite: true }
        ListElement { name: "Mug"; price: 9; inStock: true; favourite: false }
        ListElement { name: "Shelf"; price: 45; inStock: false; favourite: false }
        ListElement { name: "Rug"; price: 120; inStock: true; favourite: true }
    }

    SortFilterProxyModel {
        id: proxy
        sourceModel: products
        filters: AnyOf {
            AllOf {
                ValueFilter { roleName: "inStock"; value: true }
                RangeFilter { roleName: "price"; maximumValue: app.maxPrice }
            }
            ValueFilter { roleName: "favourite"; value: true }
        }
        sorters: RoleSorter { roleName: "price" }
    }

    NavigationStack {
        Page {
            title: "AnyOf & AllOf"

            Column {
                id: controls
                width: parent.width
                padding: dp(12)
                AppText { text: "In stock and at most " + app.maxPrice + " EUR, or a favourite" }
                AppSlider {
                    width: parent.width - dp(24)
                    from: 0; to: 250; stepSize: 5
                    value: app.maxPrice
                    onMoved: app.maxPrice = value
                }
            }

            AppListView {
                // A list fills its page by default; this one keeps below the form.
                anchors.fill: undefined
                anchors.top: controls.bottom
                anchors.bottom: parent.bottom
                width: parent.width
                model: proxy
                delegate: SimpleRow {
                    text: model.name + (model.favourite ? " \u2605" : "")
                    detailText: model.price + " EUR" + (model.inStock ? "" : ", not in stock")
                }
            }
        }
    }
}
