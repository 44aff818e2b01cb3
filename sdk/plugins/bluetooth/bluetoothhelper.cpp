/*
 * Turns a loosely typed UUID from a variant, a number or a text, into a Bluetooth UUID, chosen by
 * the stored type.
 */
#include "bluetoothhelper.h"

#include <QtCore/quuid.h>

QBluetoothUuid BluetoothHelper::parseUuidFromVariant(const QVariant &value)
{
    // The cast lets the QVariant::Type result be compared with the QMetaType constants below.
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        const quint32 number = value.toUInt();
        if (number < 0xFFFF)
            return QBluetoothUuid(quint16(number));
        return QBluetoothUuid(number);
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.startsWith(QLatin1Char('{')) && text.endsWith(QLatin1Char('}')))
            return QBluetoothUuid(QUuid(text));
        return QBluetoothUuid();
    }
    default:
        return QBluetoothUuid();
    }
}
