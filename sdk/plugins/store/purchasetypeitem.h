#ifndef PURCHASETYPEITEM_H
#define PURCHASETYPEITEM_H

#include <QtCore/qobject.h>

// How a store item is bought: in the platform's app store or with virtual items.
class PurchaseTypeItem : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

#endif // PURCHASETYPEITEM_H
