#ifndef QSYNCABLE_H
#define QSYNCABLE_H

namespace QSyncable {
// Registers the keyed JSON list model as "JsonListModel" under the URI and version.
void registerOrvixTypes(const char *uri, int major, int minor);
} // namespace QSyncable

#endif // QSYNCABLE_H
