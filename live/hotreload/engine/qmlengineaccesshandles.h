#ifndef QMLENGINEACCESSHANDLES_H
#define QMLENGINEACCESSHANDLES_H

// Inner classes of the QML engine that the layers above engine/ hold and pass along as
// handles, without reaching into them.
class QQmlAbstractBinding;
class QQmlBoundSignal;
class QQmlPropertyValueInterceptor;

#endif // QMLENGINEACCESSHANDLES_H
