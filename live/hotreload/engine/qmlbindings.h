#ifndef QMLBINDINGS_H
#define QMLBINDINGS_H

// The bindings of live properties as the QML engine holds them: found, made from text, taken
// off and put back, the value-type proxies that hold the bindings of sub-properties, and the
// property value interceptors (Behaviors) that writes pass through or go past.

class QObject;
class QQmlAbstractBinding;
class QQmlContext;
class QQmlProperty;
class QQmlPropertyValueInterceptor;
class QString;
class QUrl;
class QVariant;

namespace QmlBindings {

// The binding of the property (a sub-property's own binding, not a sibling's); null when it has
// none. Throws hot_reload_exception for a property of no object.
QQmlAbstractBinding *getPropertyBinding(const QQmlProperty &property);

// Disables the binding and takes it out of its object's list.
void removeBinding(QQmlAbstractBinding *binding);

// Gives the property the binding, enabled, and its first value past the interceptors.
void addPropertyBinding(const QQmlProperty &property, QQmlAbstractBinding *binding);

// Makes a binding of the text (a block: a function binding) in context, with object as its
// scope, and gives it to the property. Throws hot_reload_exception when it cannot be made or
// its first run fails; the failed binding is taken off.
void addPropertyBinding(QObject *object, const QQmlProperty &property, QQmlContext *context,
                        const QString &text, const QUrl &url, int line);

// Registers interceptor (a Behavior) for property on the interceptor meta-object of object,
// which is made when the object has none. Bindings of the property made while it had no
// interceptor write past the interceptors; from now on their writes must reach it.
void addInterceptor(QObject *object, const QQmlProperty &property,
                    QQmlPropertyValueInterceptor *interceptor);

// Takes interceptor off whichever interceptor meta-object of object's chain holds it.
void removeInterceptor(QObject *object, QQmlPropertyValueInterceptor *interceptor);

// Writes the value past the interceptors: no Behavior animates it.
bool writeBypassingInterceptors(const QQmlProperty &property, const QVariant &value);

// The same for a property that code may not write (read-only), as the engine gives a
// document's value to it; its readers are told.
bool writeValueBypassingInterceptors(const QQmlProperty &property, const QVariant &value);

} // namespace QmlBindings

#endif // QMLBINDINGS_H
