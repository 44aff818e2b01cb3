/*
 * Declares the common base of the store's declarations: an id, texts and a balance, with a signal
 * for each. StoreItem finds currencies and goods by itemId().
 */
#ifndef BASEITEM_H
#define BASEITEM_H

#include <QtCore/qobject.h>

// A store declaration with a balance: a currency, a currency pack or a good.
class BaseItem : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString itemId READ itemId WRITE setItemId NOTIFY itemIdChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(int balance READ balance NOTIFY balanceChanged)
public:
    using QObject::QObject;

    QString itemId() const { return m_itemId; }
    void setItemId(const QString &itemId);
    QString name() const { return m_name; }
    void setName(const QString &name);
    QString description() const { return m_description; }
    void setDescription(const QString &description);

    virtual int balance() const { return m_balance; }
    // The balance property has no WRITE, so QML changes it by calling this method, not by
    // assignment. Being virtual, it can be overridden by a subclass.
    Q_INVOKABLE virtual void setBalance(int balance);

Q_SIGNALS:
    void itemIdChanged(const QString &itemId);
    void nameChanged(const QString &name);
    void descriptionChanged(const QString &description);
    void balanceChanged(int balance);

private:
    QString m_itemId;
    QString m_name;
    QString m_description;
    // Starts at 0, so a first setBalance(0) emits nothing.
    int m_balance = 0;
};

#endif // BASEITEM_H
