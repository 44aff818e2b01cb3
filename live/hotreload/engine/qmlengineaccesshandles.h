#ifndef QMLENGINEACCESSHANDLES_H
#define QMLENGINEACCESSHANDLES_H

// Inner classes of the QML engine that the layers above engine/ hold and pass along as
// handles, without reaching into them.
class QQmlAbstractBinding;
class QQmlBoundSignal;
class QQmlPropertyValueInterceptor;

namespace QV4 {
class ExecutableCompilationUnit;
namespace CompiledData {
struct Binding;
struct Object;
} // namespace CompiledData
} // namespace QV4

#endif // QMLENGINEACCESSHANDLES_H
