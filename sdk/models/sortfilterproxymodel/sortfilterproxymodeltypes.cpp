/*
 * Makes the proxy model, its filters, proxy roles and sorters known to QML under a module URI and
 * version given by the caller. registerSortFilterProxyModelTypes() registers the model itself and
 * then calls the three group functions, each of which can also be called alone. The calls must
 * come before the engine loads QML that imports the module.
 */
#include "sortfilterproxymodeltypes.h"

#include "qqmlsortfilterproxymodel.h"
#include "filters/alloffilter.h"
#include "filters/anyoffilter.h"
#include "filters/expressionfilter.h"
#include "filters/filtercontainerattached.h"
#include "filters/indexfilter.h"
#include "filters/rangefilter.h"
#include "filters/regexpfilter.h"
#include "filters/valuefilter.h"
#include "proxyroles/expressionrole.h"
#include "proxyroles/filterrole.h"
#include "proxyroles/joinrole.h"
#include "proxyroles/regexprole.h"
#include "proxyroles/switchrole.h"
#include "sorters/expressionsorter.h"
#include "sorters/filtersorter.h"
#include "sorters/localeawaresorter.h"
#include "sorters/sortercontainerattached.h"
#include "sorters/stringsorter.h"

#include <QtQml/qqml.h>

namespace qqsfpm {

void registerZentoFilterTypes(const char *uri, int versionMajor, int versionMinor)
{
    // Registered by name so QML can use it as a property type, while creating one fails with the
    // given message.
    qmlRegisterUncreatableType<Filter>(uri, versionMajor, versionMinor, "Filter",
                                       QStringLiteral("Filter is an abstract class"));
    qmlRegisterType<ValueFilter>(uri, versionMajor, versionMinor, "ValueFilter");
    qmlRegisterType<IndexFilter>(uri, versionMajor, versionMinor, "IndexFilter");
    qmlRegisterType<RegExpFilter>(uri, versionMajor, versionMinor, "RegExpFilter");
    qmlRegisterType<RangeFilter>(uri, versionMajor, versionMinor, "RangeFilter");
    qmlRegisterType<ExpressionFilter>(uri, versionMajor, versionMinor, "ExpressionFilter");
    // The QML name differs from the class name here and for AllOf: documents write AnyOf, not
    // AnyOfFilter.
    qmlRegisterType<AnyOfFilter>(uri, versionMajor, versionMinor, "AnyOf");
    qmlRegisterType<AllOfFilter>(uri, versionMajor, versionMinor, "AllOf");
    // The attached class is registered under the shorter name FilterContainer, which is the prefix
    // documents write; it cannot be created as an element.
    qmlRegisterUncreatableType<FilterContainerAttached>(
            uri, versionMajor, versionMinor, "FilterContainer",
            QStringLiteral("FilterContainer can only be used as an attaching type"));
}

void registerZentoProxyRoleTypes(const char *uri, int versionMajor, int versionMinor)
{
    // As with Filter, the base can be named in QML but not created; the roles below can.
    qmlRegisterUncreatableType<ProxyRole>(uri, versionMajor, versionMinor, "ProxyRole",
                                          QStringLiteral("ProxyRole is an abstract class"));
    qmlRegisterType<JoinRole>(uri, versionMajor, versionMinor, "JoinRole");
    qmlRegisterType<SwitchRole>(uri, versionMajor, versionMinor, "SwitchRole");
    qmlRegisterType<ExpressionRole>(uri, versionMajor, versionMinor, "ExpressionRole");
    qmlRegisterType<RegExpRole>(uri, versionMajor, versionMinor, "RegExpRole");
    qmlRegisterType<FilterRole>(uri, versionMajor, versionMinor, "FilterRole");
}

void registerZentoSorterTypes(const char *uri, int versionMajor, int versionMinor)
{
    qmlRegisterUncreatableType<Sorter>(uri, versionMajor, versionMinor, "Sorter",
                                       QStringLiteral("Sorter is an abstract class"));
    // Creatable although StringSorter and LocaleAwareSorter derive from it: on its own it compares
    // by plain value.
    qmlRegisterType<RoleSorter>(uri, versionMajor, versionMinor, "RoleSorter");
    qmlRegisterType<StringSorter>(uri, versionMajor, versionMinor, "StringSorter");
    qmlRegisterType<LocaleAwareSorter>(uri, versionMajor, versionMinor, "LocaleAwareSorter");
    qmlRegisterType<FilterSorter>(uri, versionMajor, versionMinor, "FilterSorter");
    qmlRegisterType<ExpressionSorter>(uri, versionMajor, versionMinor, "ExpressionSorter");
    // Lets a sorter set SorterContainer.container. This depends on the QML_DECLARE_TYPEINFO in
    // sortercontainerattached.h, so that header has to be included here.
    qmlRegisterUncreatableType<SorterContainerAttached>(
            uri, versionMajor, versionMinor, "SorterContainer",
            QStringLiteral("SorterContainer can only be used as an attaching type"));
}

// With "Zento", 3 and 0 as arguments, a document needs "import Zento 3.0" to write
// SortFilterProxyModel. The item model base gets neither a name nor a minor version, since it
// serves as a property type and is not created from QML.
void registerSortFilterProxyModelTypes(const char *uri, int versionMajor, int versionMinor)
{
    // "sourceModel" takes any item model (a ListModel, a JSON list model, a table model).
    qmlRegisterAnonymousType<QAbstractItemModel>(uri, versionMajor);
    qmlRegisterType<QQmlSortFilterProxyModel>(uri, versionMajor, versionMinor,
                                              "SortFilterProxyModel");
    registerZentoFilterTypes(uri, versionMajor, versionMinor);
    registerZentoProxyRoleTypes(uri, versionMajor, versionMinor);
    registerZentoSorterTypes(uri, versionMajor, versionMinor);
}

} // namespace qqsfpm
