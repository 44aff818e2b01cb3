#include "qsyncable.h"

#include "qsjsonlistmodel.h"

#include <QtQml/qqml.h>

void QSyncable::registerOrvixTypes(const char *uri, int major, int minor)
{
    qmlRegisterType<QSJsonListModel>(uri, major, minor, "JsonListModel");
}
