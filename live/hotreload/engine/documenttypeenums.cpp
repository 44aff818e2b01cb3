#include "engine/documenttypeenums.h"

#include <QtCore/QMutexLocker>
#include <QtCore/QUrl>

// Qt 5.15 private QML engine API: the registry of types and the data of a type.
#include <private/qqmlmetatype_p.h>
#include <private/qqmltype_p.h>
#include <private/qqmltype_p_p.h>

#include <type_traits>

// The enums a type learnt from its document are forgotten by emptying what QQmlTypePrivate
// keeps of them, which it owns, and marking them not read yet.
static_assert(std::is_same<decltype(QQmlTypePrivate::enums), QStringHash<int>>::value
                      && std::is_same<decltype(QQmlTypePrivate::scopedEnumIndex),
                                      QStringHash<int>>::value,
              "the enums of QQmlTypePrivate changed");
static_assert(
        std::is_same<decltype(QQmlTypePrivate::scopedEnums), QList<QStringHash<int> *>>::value,
        "the scoped enums of QQmlTypePrivate changed");

void DocumentTypeEnums::forget(const QUrl &document)
{
    const QQmlType type = QQmlMetaType::qmlType(document);
    if (!type.isValid() || !type.isComposite())
        return;
    QMutexLocker locker(QQmlMetaType::typeRegistrationLock());
    auto *data = const_cast<QQmlTypePrivate *>(type.priv());
    data->isEnumFromCacheSetup = false;
    data->isEnumFromBaseSetup = false;
    data->enums.clear();
    data->scopedEnumIndex.clear();
    qDeleteAll(data->scopedEnums);
    data->scopedEnums.clear();
}
