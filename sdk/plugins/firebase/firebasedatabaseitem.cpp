/*
 * Keeps two lists of listened keys, plain and per user, and turns each change to them into
 * listener operations on the platform layer. Start-up requests the plain keys' listeners after
 * platform_init, while a sign-in reported by the authentication item requests the user keys'
 * listeners. The read and write slots simply run their named operation.
 */
#include "firebasedatabaseitem.h"

#include "firebaseauthitem.h"

#include <QtCore/qdebug.h>

void FirebaseDatabaseItem::setValue(const QString &, const QVariant &)
{
    platformCall("setValue");
}

void FirebaseDatabaseItem::setValue(const QString &, const QVariant &, const QJSValue &)
{
    platformCall("setValue");
}

void FirebaseDatabaseItem::getValue(const QString &)
{
    platformCall("getValue");
}

void FirebaseDatabaseItem::getValue(const QString &, const QVariantMap &)
{
    platformCall("getValue");
}

void FirebaseDatabaseItem::getValue(const QString &, const QVariantMap &, const QJSValue &)
{
    platformCall("getValue");
}

void FirebaseDatabaseItem::setUserValue(const QString &, const QVariant &)
{
    platformCall("setUserValue");
}

void FirebaseDatabaseItem::setUserValue(const QString &, const QVariant &, const QJSValue &)
{
    platformCall("setUserValue");
}

void FirebaseDatabaseItem::getUserValue(const QString &)
{
    platformCall("getUserValue");
}

void FirebaseDatabaseItem::getUserValue(const QString &, const QVariantMap &)
{
    platformCall("getUserValue");
}

void FirebaseDatabaseItem::getUserValue(const QString &, const QVariantMap &, const QJSValue &)
{
    platformCall("getUserValue");
}

void FirebaseDatabaseItem::addKey(const QString &key, bool user)
{
    // A key is listed once per list, but the same key may be in both the plain and the user list.
    if (keys(user).contains(key)) {
        qWarning() << (user ? "Firebase Plugin: Can not add user-value listener, key "
                            : "Firebase Plugin: Can not add value listener, key ")
                   << key << " already exists.";
        return;
    }
    keys(user).append(key);
    addValueChangedListener(key, user);
}

void FirebaseDatabaseItem::removeKey(const QString &key, bool user)
{
    if (!keys(user).contains(key)) {
        qWarning() << (user ? "Firebase Plugin: Can not remove user-value listener, key "
                            : "Firebase Plugin: Can not remove value listener, key ")
                   << key << " does not exist.";
        return;
    }
    keys(user).removeAll(key);
    removeValueChangedListener(key, user);
}

void FirebaseDatabaseItem::replaceKeys(const QStringList &newKeys, bool user)
{
    // Works on the difference, so keys in both lists keep their listeners and their place. With
    // [a, b] present and [c, b] given, c is appended, then a is removed, leaving [b, c]. A key
    // repeated in the new list is added once.
    QStringList &present = keys(user);
    for (const QString &key : newKeys) {
        if (!present.contains(key)) {
            present.append(key);
            addValueChangedListener(key, user);
        }
    }
    // Iterates over a copy because the loop removes entries from the list itself.
    const QStringList old = present;
    for (const QString &key : old) {
        if (!newKeys.contains(key)) {
            removeValueChangedListener(key, user);
            present.removeAll(key);
        }
    }
}

void FirebaseDatabaseItem::authenticatedChanged(bool authenticated)
{
    // Signing out sends no removals and keeps the keys, so the next sign-in requests them all
    // again.
    if (!authenticated)
        return;
    for (const QString &key : qAsConst(m_userValueKeys))
        addValueChangedListener(key, true);
}

void FirebaseDatabaseItem::addValueChangedListener(const QString &, bool user)
{
    platformCall(user ? "addValueChangedListener(user)" : "addValueChangedListener");
}

void FirebaseDatabaseItem::removeValueChangedListener(const QString &, bool user)
{
    platformCall(user ? "removeValueChangedListener(user)" : "removeValueChangedListener");
}

void FirebaseDatabaseItem::configStep()
{
    platformCall("platform_init");
    // The authentication item must exist by this step for the connection to be made.
    if (FirebaseAuthItem *auth = FirebaseAuthItem::getInstance()) {
        connect(auth, &FirebaseAuthItem::authenticatedChanged, this,
                &FirebaseDatabaseItem::authenticatedChanged);
    }
    // Keys assigned before start-up are already in the list; their listeners are requested here
    // after platform_init.
    for (const QString &key : qAsConst(m_valueKeys))
        addValueChangedListener(key, false);
    if (isQmlLive() && !config()) {
        qWarning() << "Warning: FirebaseDatabase with Zento Live Reloading is using a public "
                      "test database. Do not store sensitive data. If you want to use your own "
                      "database, use a FirebaseConfig instance or build & run your app with Qt "
                      "Creator.";
    }
    // Emitted last, so handlers run after the listener requests above.
    emit firebaseReady();
}
