#ifndef MEMORYNATIVEUTILS_H
#define MEMORYNATIVEUTILS_H

#include <QtCore/qhash.h>
#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

// A stand-in for the native utilities ("nativeUtils" in QML) that keeps keychain values in
// memory instead of the desktop's keychain and shows no message boxes.
class MemoryNativeUtils : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void setKeychainValue(const QString &identifier, const QString &value)
    {
        m_values.insert(identifier, value);
    }
    Q_INVOKABLE QString getKeychainValue(const QString &identifier)
    {
        return m_values.value(identifier);
    }
    Q_INVOKABLE void clearKeychainValue(const QString &identifier) { m_values.remove(identifier); }
    Q_INVOKABLE void displayMessageBox(const QString &, const QString &) { }

private:
    QHash<QString, QString> m_values;
};

#endif // MEMORYNATIVEUTILS_H
