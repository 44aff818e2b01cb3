/*
 * Keeps a copy of one GATT characteristic and turns its bytes into values for QML. Bytes handed to
 * rawValue() with `internal` set are stored, decoded by the presentation format and announced in
 * three forms. Requests go the other way, through the service object of the parent item, which is
 * looked up on each call, so read() and write() do nothing while there is none. The value getters
 * test the flags cached by setCharacteristic(), while write() tests those the service reports at
 * that moment.
 */
#include "bluetoothlecharacteristic.h"

#include "bluetoothhelper.h"
#include "bluetoothleservice.h"

#include <QtCore/qdebug.h>
#include <QtCore/qtextcodec.h>
#include <QtQml/qqmlinfo.h>

#include <cstring>

namespace {

const QBluetoothUuid
        presentationFormatUuid(QBluetoothUuid::CharacteristicPresentationFormat); // 0x2904

// The first `width` bytes as a little-endian number; missing bytes count as zero.
quint64 littleEndian(const QByteArray &raw, int width)
{
    // Bytes 34 12 with width 2 give 0x1234, and a lone 34 gives 0x34. The quint8 cast keeps a byte
    // of 0x80 or more from being sign-extended over the higher bits.
    quint64 result = 0;
    for (int i = 0; i < width && i < raw.size(); ++i)
        result |= quint64(quint8(raw.at(i))) << (8 * i);
    return result;
}

// The lowest `bits` bits as a two's complement number.
qint64 signExtended(quint64 value, int bits)
{
    // A number of full width is already in two's complement and needs only the cast.
    if (bits >= 64)
        return qint64(value);
    const quint64 sign = quint64(1) << (bits - 1);
    // The mask drops stray bits above the number; the XOR and subtraction then move the upper half
    // below zero. With 12 bits `sign` is 0x800: 0xFFF becomes 0x7FF - 0x800 = -1, while 0x7FF
    // becomes 0xFFF - 0x800 = 2047.
    value &= (sign << 1) - 1;
    return qint64((value ^ sign) - sign);
}

} // namespace

BluetoothLeCharacteristic::BluetoothLeCharacteristic(QObject *parent)
    : QObject(parent)
{
    // An empty record makes the item start invalid and without property flags. The object name is
    // the null UUID's text until uuid() parses a real one.
    setCharacteristic(BluetoothLeCharacteristicInfo());
    setObjectName(QBluetoothUuid().toString());
}

BluetoothLeCharacteristic::BluetoothLeCharacteristic(
        const BluetoothLeCharacteristicInfo &characteristic, BluetoothLeService *parent)
    : QObject(parent)
{
    setCharacteristic(characteristic);
    setObjectName(characteristic.uuid.toString());
}

void BluetoothLeCharacteristic::setCharacteristic(
        const BluetoothLeCharacteristicInfo &characteristic)
{
    m_characteristic = characteristic;
    if (const BluetoothLeDescriptorInfo *format
        = m_characteristic.descriptor(presentationFormatUuid)) {
        // The first byte of the descriptor is the format code. Read as quint8 it lies in 0 to 255,
        // so -1 stays free to mean that there is no code. Without the descriptor m_format keeps
        // its value, so a format given to setFormat() survives binding.
        m_format = format->value.isEmpty() ? -1 : quint8(format->value.at(0));
        emit formatChanged(m_format);
    } else {
        qWarning() << "CharacteristicPresentationFormat not found for" << m_characteristic.name;
    }
    m_propertyFlags = int(m_characteristic.properties);
    emit isValidChanged(isValid());
    emit propertiesChanged(properties());
    emit descriptorsChanged(descriptors());
}

QString BluetoothLeCharacteristic::name() const
{
    // The name from the device wins; the one given to setName() shows only while the record has
    // none.
    return m_characteristic.name.isEmpty() ? m_name : m_characteristic.name;
}

QVariant BluetoothLeCharacteristic::uuidText() const
{
    return m_characteristic.uuid.toString();
}

QVariantList BluetoothLeCharacteristic::properties() const
{
    QVariantList result;
    // Splits the flags into a list of single bits: 10 gives 2 and 8, that is Read and Write. The
    // loop ends at ExtendedProperty, so a higher flag added to the enum would need a new bound.
    for (int bit = 1; bit <= ExtendedProperty; bit <<= 1) {
        if (m_propertyFlags & bit)
            result.append(bit);
    }
    return result;
}

QVariantList BluetoothLeCharacteristic::descriptors() const
{
    QVariantList result;
    for (const BluetoothLeDescriptorInfo &d : m_characteristic.descriptors) {
        result.append(QVariantMap {{QStringLiteral("name"), d.name},
                                   {QStringLiteral("uuid"), d.uuid.toString()},
                                   {QStringLiteral("value"), d.value}});
    }
    return result;
}

BluetoothLeServiceObject *BluetoothLeCharacteristic::boundService() const
{
    // The parent is the only link to the service. A parent of another type gives null, which
    // callers must expect.
    auto *service = qobject_cast<BluetoothLeService *>(parent());
    return service ? service->service() : nullptr;
}

// The characteristic as the service holds it now, or as it was bound.
BluetoothLeCharacteristicInfo BluetoothLeCharacteristic::current() const
{
    if (BluetoothLeServiceObject *service = boundService()) {
        const BluetoothLeCharacteristicInfo live = service->characteristic(m_characteristic.uuid);
        if (live.valid)
            return live;
    }
    return m_characteristic;
}

bool BluetoothLeCharacteristic::readable()
{
    // Notify counts as readable because such a characteristic delivers its value without being
    // read. A refusal also emits readWriteError, so this is more than a plain test.
    if (m_propertyFlags & (Read | Notify))
        return true;
    emit readWriteError(name(), m_characteristic.uuid.toString(), ReadNotAllowed);
    return false;
}

QByteArray BluetoothLeCharacteristic::valueRaw()
{
    // Read is tested first, so a characteristic with both flags returns the bytes the service
    // holds now. One with Notify alone returns the last bytes stored by rawValue().
    if (m_propertyFlags & Read)
        return current().value;
    if (m_propertyFlags & Notify)
        return m_rawValue;
    emit readWriteError(name(), m_characteristic.uuid.toString(), ReadNotAllowed);
    return QByteArray();
}

QString BluetoothLeCharacteristic::valueBase64()
{
    return QString::fromLatin1(valueRaw().toBase64());
}

QVariant BluetoothLeCharacteristic::value()
{
    if (!readable())
        return QVariant();
    // The stored bytes are decoded again on each call, so a format set after they arrived applies
    // to the next read. With no format m_value is returned as it stands, including one given to
    // setValue().
    return m_format == -1 ? m_value : decodeValue(m_rawValue, m_format);
}

void BluetoothLeCharacteristic::read()
{
    if (BluetoothLeServiceObject *service = boundService())
        service->readCharacteristic(m_characteristic.uuid);
}

void BluetoothLeCharacteristic::write(const QByteArray &data, int mode)
{
    BluetoothLeServiceObject *service = boundService();
    if (!service)
        return;
    // The flags come from the live record rather than from m_propertyFlags, so the check follows
    // what the service reports now.
    const BluetoothLeCharacteristicInfo live = current();
    int required = 0;
    switch (mode) {
    case QLowEnergyService::WriteWithResponse:
        // The unqualified names assigned in this switch are this class's property bits, not write
        // modes. If only WriteNoResponse (4) is present, a write with response needs Write (8) and
        // is refused below.
        required = Write;
        break;
    case QLowEnergyService::WriteWithoutResponse:
        required = WriteNoResponse;
        break;
    case QLowEnergyService::WriteSigned:
        required = WriteSigned;
        break;
    default:
        qWarning() << "Characteristic write refused: unknown write mode" << mode;
        break;
    }
    // `required` is still zero after an unknown mode, which is thus refused with the same error as
    // a missing property.
    if (!required || !(int(live.properties) & required)) {
        emit readWriteError(live.name, live.uuid.toString(), WriteNotAllowed);
        return;
    }
    service->writeCharacteristic(live.uuid, data, QLowEnergyService::WriteMode(mode));
}

bool BluetoothLeCharacteristic::writableFromQml() const
{
    // Only the Write property counts here; WriteNoResponse or WriteSigned alone is not enough.
    return boundService() && isValid() && (m_propertyFlags & Write);
}

void BluetoothLeCharacteristic::rawValue(const QByteArray &rawValue, bool internal)
{
    if (!internal) {
        if (!writableFromQml())
            refuseWrite("valueRaw");
        return;
    }
    // Bytes and decoded value are both stored before the first signal, so a handler of any of the
    // three sees them in step.
    m_rawValue = rawValue;
    m_value = decodeValue(m_rawValue, m_format);
    emit valueRawChanged(m_rawValue);
    emit valueBase64Changed(QString::fromLatin1(m_rawValue.toBase64()));
    emit valueChanged(m_value);
}

void BluetoothLeCharacteristic::base64value(const QString &value, bool internal)
{
    if (internal) {
        // Passing the decoded bytes on to rawValue() keeps storing, decoding and signalling in one
        // place.
        rawValue(QByteArray::fromBase64(value.toLatin1()), true);
        return;
    }
    if (writableFromQml())
        emit valueChanged(m_value);
    else
        refuseWrite("valueBase64");
}

// A value QML writes to a characteristic that cannot take it (not bound to a connected
// service, or without the write property) is reported as an error and a warning.
void BluetoothLeCharacteristic::refuseWrite(const char *property)
{
    qmlWarning(this) << "BluetoothLeCharacteristic " << name() << ": " << property
                     << " refused: the characteristic is not writable here";
    emit readWriteError(name(), m_characteristic.uuid.toString(), WriteNotAllowed);
}

void BluetoothLeCharacteristic::uuid(const QVariant &uuid)
{
    // The UUID can be set once. The value is kept below whether or not it parses, so after a
    // failed text a second call is refused too.
    if (m_uuidValue.isValid()) {
        qWarning() << "Characteristic UUID already set" << m_uuidValue;
        return;
    }
    m_parsedUuid = BluetoothHelper::parseUuidFromVariant(uuid);
    m_uuidValue = uuid;
    if (m_parsedUuid.isNull())
        qWarning() << "Characteristic UUID failed";
    else
        setObjectName(m_parsedUuid.toString());
    emit characteristicChanged();
}

void BluetoothLeCharacteristic::setValue(const QVariant &value)
{
    // An equal value emits nothing, which also stops two properties bound to each other from
    // signalling endlessly.
    if (m_value == value)
        return;
    m_value = value;
    emit valueChanged(m_value);
}

void BluetoothLeCharacteristic::setFormat(int format)
{
    if (m_format == format)
        return;
    m_format = format;
    emit formatChanged(m_format);
}

void BluetoothLeCharacteristic::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged(name);
}

QVariant BluetoothLeCharacteristic::decodeValue(const QByteArray &raw, int format)
{
    // The code also decides the type of the result: the signed integers all come back as qint64,
    // the unsigned ones as int, quint32 or quint64. A code without a case, such as 11, gives an
    // invalid variant.
    switch (format) {
    case 1: // boolean
        return bool(littleEndian(raw, 1) & 1);
    case 2: // 2bit
        // The two smallest formats take the low bits of the first byte: 0xB6 gives 2 here and 6 as
        // a nibble.
        return quint64(littleEndian(raw, 1) & 0x3);
    case 3: // nibble
        return quint64(littleEndian(raw, 1) & 0xF);
    case 4: // uint8
        return int(littleEndian(raw, 1));
    case 5: // uint12
        // Twelve bits span two bytes, of which the top four bits are dropped: 34 12 gives 0x234.
        return int(littleEndian(raw, 2) & 0xFFF);
    case 6: // uint16
        return int(littleEndian(raw, 2));
    case 7: // uint24
        return quint32(littleEndian(raw, 3));
    case 8: // uint32
        return quint32(littleEndian(raw, 4));
    case 9: // uint48
        return quint64(littleEndian(raw, 6));
    case 10: // uint64
        return quint64(littleEndian(raw, 8));
    case 12: // sint8
        return signExtended(littleEndian(raw, 1), 8);
    case 13: // sint12
        return signExtended(littleEndian(raw, 2), 12);
    case 14: // sint16
        return signExtended(littleEndian(raw, 2), 16);
    case 15: // sint24
        return signExtended(littleEndian(raw, 3), 24);
    case 16: // sint32
        return signExtended(littleEndian(raw, 4), 32);
    case 17: // sint48
        return signExtended(littleEndian(raw, 6), 48);
    case 18: // sint64
        return signExtended(littleEndian(raw, 8), 64);
    case 20: { // float32
        const quint32 bits = quint32(littleEndian(raw, 4));
        float number;
        // Copying the bit pattern avoids reading an integer through a float pointer, which is
        // undefined. Bytes 00 00 80 3F make 0x3F800000, which is 1.0.
        memcpy(&number, &bits, sizeof number);
        return double(number);
    }
    case 21: { // float64
        const quint64 bits = littleEndian(raw, 8);
        double number;
        memcpy(&number, &bits, sizeof number);
        return number;
    }
    case 25: // utf8s
        // The codecs are picked by IANA number: 106 is UTF-8 and 1014 is little-endian UTF-16, the
        // byte order used for the numbers above.
        return QTextCodec::codecForMib(106)->toUnicode(raw);
    case 26: // utf16s
        return QTextCodec::codecForMib(1014)->toUnicode(raw);
    default:
        return QVariant();
    }
}
