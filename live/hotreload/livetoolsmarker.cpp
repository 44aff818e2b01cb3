/*
 * A QObject front that passes an object and its values to MadeValues.
 */
#include "livetoolsmarker.h"

#include "madevalues.h"

#include <QtQml/QJSValue>

LiveToolsMarker::LiveToolsMarker(QObject *parent)
    : QObject(parent)
{
}

void LiveToolsMarker::madeAgain(QObject *object, const QJSValue &values)
{
    MadeValues::madeAgain(object, values);
}
