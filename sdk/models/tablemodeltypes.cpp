/*
 * Makes two table model classes creatable in QML; call it before loading documents that use them.
 */
#include "tablemodeltypes.h"

#include "qmlkxtablemodel.h"
#include "qmlkxtablemodelcolumn.h"

#include <QtQml/qqml.h>

void registerTableModelTypes()
{
    qmlRegisterType<QmlKXTableModelColumn>("Zento", 3, 0, "DynamicTableModelColumn");
    qmlRegisterType<QmlKXTableModel>("Zento", 3, 0, "DynamicTableModel");
}
