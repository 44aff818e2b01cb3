#ifndef QQSFPM_SORTFILTERPROXYMODELTYPES_H
#define QQSFPM_SORTFILTERPROXYMODELTYPES_H

namespace qqsfpm {

// Each registers its element types under the given module URI and version.
void registerZentoFilterTypes(const char *uri, int versionMajor, int versionMinor);
void registerZentoProxyRoleTypes(const char *uri, int versionMajor, int versionMinor);
void registerZentoSorterTypes(const char *uri, int versionMajor, int versionMinor);

// "SortFilterProxyModel" and then the filter, proxy role and sorter types.
void registerSortFilterProxyModelTypes(const char *uri, int versionMajor, int versionMinor);

} // namespace qqsfpm

#endif // QQSFPM_SORTFILTERPROXYMODELTYPES_H
