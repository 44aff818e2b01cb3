/*
 * Hands what QML passes in straight on to MadeValues, keeping nothing itself.
 */
#include "kept/livetoolsmarker.h"

#include "kept/madevalues.h"

#include <QtQml/QJSValue>

LiveToolsMarker::LiveToolsMarker(QObject *parent)
    : QObject(parent)
{
}

void LiveToolsMarker::madeAgain(QObject *object, const QJSValue &values)
{
    MadeValues::madeAgain(object, values);
}
