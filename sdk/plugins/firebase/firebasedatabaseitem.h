/*
 * Declares the QML face of the Firebase database: slots to read and write values, and two lists of
 * keys to listen to. The lists can be assigned whole or changed key by key, and both ways end in
 * the same private add and remove listener methods. A bool named user picks the list and the kind
 * of listener throughout. Values and outcomes are delivered by signals, as the slots return
 * nothing.
 */
#ifndef FIREBASEDATABASEITEM_H
#define FIREBASEDATABASEITEM_H

#include "firebaseclientitem.h"

#include <QtCore/qstringlist.h>
#include <QtCore/qvariant.h>
#include <QtQml/qjsvalue.h>

// The realtime key/value database of a Firebase project, with the keys whose changes the
// item listens to.
class FirebaseDatabaseItem : public FirebaseClientItem
{
    Q_OBJECT
    Q_PROPERTY(QStringList realtimeValueKeys READ realtimeValueKeys WRITE setRealtimeValueKeys)
    Q_PROPERTY(QStringList realtimeUserValueKeys READ realtimeUserValueKeys WRITE
                       setRealtimeUserValueKeys)
    Q_PROPERTY(bool persistenceEnabled MEMBER m_persistenceEnabled)
public:
    using FirebaseClientItem::FirebaseClientItem;

    QStringList realtimeValueKeys() const { return m_valueKeys; }
    // Assigning a list does not restart everything: only keys that are new or gone cause listener
    // calls.
    void setRealtimeValueKeys(const QStringList &keys) { replaceKeys(keys, false); }
    QStringList realtimeUserValueKeys() const { return m_userValueKeys; }
    void setRealtimeUserValueKeys(const QStringList &keys) { replaceKeys(keys, true); }

public Q_SLOTS:
    // The overloads let callers leave out trailing arguments; all forms of one slot run the same
    // platform operation.
    void setValue(const QString &key, const QVariant &value);
    void setValue(const QString &key, const QVariant &value, const QJSValue &callback);
    void getValue(const QString &key);
    void getValue(const QString &key, const QVariantMap &queryProperties);
    void getValue(const QString &key, const QVariantMap &queryProperties, const QJSValue &callback);
    void setUserValue(const QString &key, const QVariant &value);
    void setUserValue(const QString &key, const QVariant &value, const QJSValue &callback);
    void getUserValue(const QString &key);
    void getUserValue(const QString &key, const QVariantMap &queryProperties);
    void getUserValue(const QString &key, const QVariantMap &queryProperties,
                      const QJSValue &callback);
    // Adding a listed key, or removing an unlisted one, logs a warning and changes nothing.
    void addRealtimeValueKey(const QString &key) { addKey(key, false); }
    void removeRealtimeValueKey(const QString &key) { removeKey(key, false); }
    void addRealtimeUserValueKey(const QString &key) { addKey(key, true); }
    void removeRealtimeUserValueKey(const QString &key) { removeKey(key, true); }
    // The authentication item's state: a signed-in user gets the user-value listeners.
    void authenticatedChanged(bool authenticated);

Q_SIGNALS:
    // These four signals are not emitted by the class's own methods.
    void writeCompleted(bool success, const QString &message);
    void readCompleted(bool success, const QString &key, const QVariant &value);
    void realtimeValueChanged(bool success, const QString &key, const QVariant &value);
    void realtimeUserValueChanged(bool success, const QString &key, const QVariant &value);

protected:
    void configStep() override;

private:
    // Returns a reference, so callers edit the member list itself: keys(true).append(key) changes
    // m_userValueKeys.
    QStringList &keys(bool user) { return user ? m_userValueKeys : m_valueKeys; }
    void addKey(const QString &key, bool user);
    void removeKey(const QString &key, bool user);
    void replaceKeys(const QStringList &newKeys, bool user);
    void addValueChangedListener(const QString &key, bool user);
    void removeValueChangedListener(const QString &key, bool user);

    // Holds the keys wanted, not proof of a live listener: keys can be listed before start-up.
    QStringList m_valueKeys;
    QStringList m_userValueKeys;
    // On unless QML turns it off; the property has no change signal.
    bool m_persistenceEnabled = true;
};

#endif // FIREBASEDATABASEITEM_H
