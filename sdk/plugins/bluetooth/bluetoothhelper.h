#ifndef BLUETOOTHHELPER_H
#define BLUETOOTHHELPER_H

#include <QtBluetooth/qbluetoothuuid.h>
#include <QtCore/qvariant.h>

class BluetoothHelper
{
public:
    // A whole number gives a 16-bit (below 0xFFFF) or 32-bit UUID on the Bluetooth base UUID;
    // a text in braces the UUID it spells. Anything else, and a text that is no UUID, gives
    // the null UUID.
    static QBluetoothUuid parseUuidFromVariant(const QVariant &value);
};

#endif // BLUETOOTHHELPER_H
