#include "qsyncable.h"

#include "qsjsonlistmodel.h"

#include <QtQml/private/qjsvalue_p.h>
#include <QtQml/qqml.h>

void QSyncable::registerOrvixTypes(const char *uri, int major, int minor)
{
    qmlRegisterType<QSJsonListModel>(uri, major, minor, "JsonListModel");
    // A source written as a list rather than given by a script (a property write from C++)
    // reaches the model as a script value holding the list.
    static const bool listsConvert
            = QMetaType::registerConverter<QVariantList, QJSValue>([](const QVariantList &list) {
                  QJSValue value;
                  QJSValuePrivate::setVariant(&value, list);
                  return value;
              });
    Q_UNUSED(listsConvert);
}
