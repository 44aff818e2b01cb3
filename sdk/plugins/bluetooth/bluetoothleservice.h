#ifndef BLUETOOTHLESERVICE_H
#define BLUETOOTHLESERVICE_H

#include "bluetoothlebackend.h"
#include "bluetoothlecharacteristic.h"

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qqmllist.h>
#include <QtQml/qqmlparserstatus.h>

// One GATT service of a device item. Declared in QML by UUID, or created for a discovered
// service that no item declared. Owns the service object it is bound to.
class BluetoothLeService : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool valid READ isValid NOTIFY validChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QVariant uuid READ uuid WRITE setUuid NOTIFY uuidChanged)
    Q_PROPERTY(QQmlListProperty<BluetoothLeCharacteristic> characteristics READ characteristics
                       NOTIFY characteristicsChanged)
    Q_CLASSINFO("DefaultProperty", "characteristics")

public:
    explicit BluetoothLeService(QObject *parent = nullptr);
    // An item for a discovered service that no item declared; takes the service object.
    BluetoothLeService(BluetoothLeServiceObject *service, QObject *parent);
    ~BluetoothLeService() override;

    bool isValid() const;
    QString name() const;
    QVariant uuid() const;
    QQmlListProperty<BluetoothLeCharacteristic> characteristics();

    // Binds the item to a newly discovered service object, which it takes; the one it was
    // bound to before is freed.
    void bind(BluetoothLeServiceObject *service);
    BluetoothLeServiceObject *service() const { return m_service; }

    void classBegin() override { }
    void componentComplete() override;

public Q_SLOTS:
    void setUuid(const QVariant &uuid);
    void setName(const QString &name);

Q_SIGNALS:
    void validChanged(bool valid);
    void nameChanged(const QString &name);
    void uuidChanged(const QVariant &uuid);
    void characteristicsChanged(const QQmlListProperty<BluetoothLeCharacteristic> &characteristics);
    void serviceChanged();
    void readWriteError(const QString &characteristicName, const QString &characteristicUuid,
                        BluetoothLeCharacteristic::CharacteristicReadWriteError error);

private:
    void take(BluetoothLeServiceObject *service);
    void serviceStateChanged(QLowEnergyService::ServiceState state);
    void valueDelivered(const QBluetoothUuid &uuid, const QByteArray &value);
    BluetoothLeCharacteristic *childCharacteristic(const QString &name) const;

    static void appendCharacteristic(QQmlListProperty<BluetoothLeCharacteristic> *list,
                                     BluetoothLeCharacteristic *item);
    static int characteristicCount(QQmlListProperty<BluetoothLeCharacteristic> *list);
    static BluetoothLeCharacteristic *
    characteristicAt(QQmlListProperty<BluetoothLeCharacteristic> *list, int index);
    static void clearCharacteristics(QQmlListProperty<BluetoothLeCharacteristic> *list);

    QString m_name;
    QVariant m_uuidValue;
    QBluetoothUuid m_parsedUuid;
    QPointer<BluetoothLeServiceObject> m_service;
    QList<BluetoothLeCharacteristic *> m_characteristics;
};

#endif // BLUETOOTHLESERVICE_H
