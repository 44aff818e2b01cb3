/*
 * Presents a characteristic record to QML through properties that draw on two sources: the bound
 * record with its flags, and the bytes and decoded value stored as data arrives. An item can exist
 * before it has a record, carrying a UUID, name and format of its own, and receive the record
 * later through setCharacteristic(). No pointer to the service is kept, so the QObject parent
 * decides whether reads and writes reach a device.
 */
#ifndef BLUETOOTHLECHARACTERISTIC_H
#define BLUETOOTHLECHARACTERISTIC_H

#include "bluetoothlebackend.h"

#include <QtCore/qobject.h>
#include <QtCore/qvariant.h>

class BluetoothLeService;

// One GATT characteristic of a service item: its value as bytes, Base64 text and a value
// decoded by its presentation format; reads and writes checked against its properties.
class BluetoothLeCharacteristic : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool valid READ isValid NOTIFY isValidChanged)
    Q_PROPERTY(int dataFormat READ format WRITE setFormat NOTIFY formatChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant uuid READ uuidText WRITE uuid NOTIFY characteristicChanged)
    Q_PROPERTY(QString valueBase64 READ valueBase64 WRITE base64value NOTIFY valueBase64Changed)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QByteArray valueRaw READ valueRaw WRITE rawValue NOTIFY valueRawChanged)
    Q_PROPERTY(QVariantList properties READ properties NOTIFY propertiesChanged)
    Q_PROPERTY(QVariantList descriptors READ descriptors NOTIFY descriptorsChanged)

public:
    // The values must equal the bits of QLowEnergyCharacteristic::PropertyType, because
    // setCharacteristic() copies those over as a plain integer.
    enum PropertyTypes {
        Unknown = 0,
        Broadcasting = 1,
        Read = 2,
        WriteNoResponse = 4,
        Write = 8,
        Notify = 16,
        Indicate = 32,
        WriteSigned = 64,
        ExtendedProperty = 128
    };
    Q_ENUM(PropertyTypes)
    enum CharacteristicReadWriteError { NoError = 0, ReadNotAllowed = 1, WriteNotAllowed = 2 };
    Q_ENUM(CharacteristicReadWriteError)

    explicit BluetoothLeCharacteristic(QObject *parent = nullptr);
    BluetoothLeCharacteristic(const BluetoothLeCharacteristicInfo &characteristic,
                              BluetoothLeService *parent);

    bool isValid() const { return m_characteristic.valid; }
    int format() const { return m_format; }
    QString name() const;
    QVariant uuidText() const;
    // The three value getters are not const because they emit readWriteError when the
    // characteristic can be neither read nor notified.
    QString valueBase64();
    QVariant value();
    QByteArray valueRaw();
    QVariantList properties() const;
    QVariantList descriptors() const;

    Q_INVOKABLE void read();
    // `mode` is a QLowEnergyService::WriteMode number; the default 0 asks for a write with
    // response.
    Q_INVOKABLE void write(const QByteArray &data, int mode = 0);

    // Emits its validity, property and descriptor signals on each call, even when the new record
    // equals the old one.
    void setCharacteristic(const BluetoothLeCharacteristicInfo &characteristic);
    BluetoothLeCharacteristicInfo characteristic() const { return m_characteristic; }

    // Decodes bytes by a GATT presentation format code; an invalid value for codes without a
    // decoding. Bytes missing at the end count as zero.
    static QVariant decodeValue(const QByteArray &raw, int format);

public Q_SLOTS:
    // A property assignment from QML passes only the value, which leaves `internal` false. Code
    // that delivers bytes from the device must pass true, or they are not stored.
    void base64value(const QString &value, bool internal = false);
    void rawValue(const QByteArray &rawValue, bool internal = false);
    void uuid(const QVariant &uuid);
    void setValue(const QVariant &value);
    void setFormat(int format);
    void setName(const QString &name);

Q_SIGNALS:
    void isValidChanged(bool isValid);
    void formatChanged(int format);
    void nameChanged(const QString &name);
    void characteristicChanged();
    void valueBase64Changed(const QString &base64value);
    void valueChanged(const QVariant &value);
    void valueRawChanged(const QByteArray &rawValue);
    void propertiesChanged(const QVariantList &properties);
    void descriptorsChanged(const QVariantList &descriptors);
    // Also emitted by merely reading a value property that is not allowed, so a QML binding can
    // trigger it.
    void readWriteError(const QString &characteristicName, const QString &characteristicUuid,
                        BluetoothLeCharacteristic::CharacteristicReadWriteError error);

private:
    void refuseWrite(const char *property);
    BluetoothLeServiceObject *boundService() const;
    BluetoothLeCharacteristicInfo current() const;
    bool readable();
    bool writableFromQml() const;

    // The record as last bound; bytes that arrive later go to m_rawValue and leave this copy
    // unchanged.
    BluetoothLeCharacteristicInfo m_characteristic;
    // Integer copy of the record's properties. setCharacteristic() writes both, and they must stay
    // in step.
    int m_propertyFlags = 0;
    QVariant m_value;
    QByteArray m_rawValue;
    // Once valid, it also marks the UUID as set and blocks a second one.
    QVariant m_uuidValue;
    QBluetoothUuid m_parsedUuid;
    // -1 means no format is known; it cannot clash with a code, which is a single unsigned byte.
    int m_format = -1;
    QString m_name;
};

#endif // BLUETOOTHLECHARACTERISTIC_H
