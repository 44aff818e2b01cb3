#ifndef QTBLUETOOTHLEBACKEND_P_H
#define QTBLUETOOTHLEBACKEND_P_H

#include "bluetoothlebackend.h"

// The Bluetooth LE backend on Qt Bluetooth and the default adapter.
class QtBluetoothLeBackend : public BluetoothLeBackend
{
public:
    BluetoothLeLocalDevice *createLocalDevice() override;
    BluetoothLeDiscoveryAgent *createDiscoveryAgent() override;
    BluetoothLeController *createCentral(const QBluetoothDeviceInfo &device) override;
};

#endif // QTBLUETOOTHLEBACKEND_P_H
