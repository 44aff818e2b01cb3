#ifndef HTTPIMAGEUTILS_H
#define HTTPIMAGEUTILS_H

#include <QtCore/qobject.h>

namespace com {
namespace cutehacks {
namespace duperagent {

// Image helpers of the HTTP kit (QML "HttpImageUtils"). The SDK's components use none of them
// yet, so the singleton carries no operations.
class HttpImageUtils : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPIMAGEUTILS_H
