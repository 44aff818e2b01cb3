#ifndef NATIVEOBJECTBRIDGE_H
#define NATIVEOBJECTBRIDGE_H

#include <QtCore/qobject.h>
#include <QtCore/qpointer.h>
#include <QtQml/qjsvalue.h>

// A native object reachable from QML by property and method names. On this platform there is
// no native object system: an instance wraps a QObject made in native code.
class NativeObjectBridge : public QObject
{
    Q_OBJECT
public:
    enum Thread { CurrentThread = 0, UiThread = 1, BackgroundThread = 2 };
    Q_ENUM(Thread)

    NativeObjectBridge(QObject *object, QObject *parent = nullptr);

    Q_INVOKABLE QJSValue callMethod(const QString &methodName,
                                    const QJSValue &parameters = QJSValue(),
                                    NativeObjectBridge::Thread thread = CurrentThread,
                                    const QJSValue &resultHandler = QJSValue());
    Q_INVOKABLE QJSValue getProperty(const QString &propertyName);
    Q_INVOKABLE void setProperty(const QString &propertyName, const QJSValue &propertyValue);
    Q_INVOKABLE QJSValue getClass();

protected:
    QJSValue call(const QString &methodName, const QJSValue &parameters,
                  const QJSValue &resultHandler, bool isStatic);
    QJSValue toJs(const QVariant &value) const;

private:
    QPointer<QObject> m_object;
};

// A native class: static members and construction. Nothing is reachable on this platform.
class NativeClassBridge : public NativeObjectBridge
{
    Q_OBJECT
public:
    using NativeObjectBridge::NativeObjectBridge;

    Q_INVOKABLE QJSValue callStaticMethod(const QString &methodName,
                                          const QJSValue &parameters = QJSValue(),
                                          NativeObjectBridge::Thread thread = CurrentThread,
                                          const QJSValue &resultHandler = QJSValue());
    Q_INVOKABLE QJSValue getStaticProperty(const QString &fieldName);
    Q_INVOKABLE void setStaticProperty(const QString &fieldName, const QJSValue &value);
    Q_INVOKABLE QJSValue newInstance(const QJSValue &parameters = QJSValue(),
                                     const QString &constructorName = QString(),
                                     NativeObjectBridge::Thread thread = CurrentThread,
                                     const QJSValue &resultHandler = QJSValue());
};

// Looks native classes up by name; there are none on this platform.
class NativeObjectUtils : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE QJSValue getClass(const QString &className);
};

#endif // NATIVEOBJECTBRIDGE_H
