#include "networkinfo.h"

NetworkInfo::NetworkInfo(QObject *parent)
    : QObject(parent)
{
}
