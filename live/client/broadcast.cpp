#include "broadcast.h"

Broadcast::Broadcast(QObject *parent)
    : QObject(parent)
{
}
