#ifndef HTTPIMAGEUTILS_H
#define HTTPIMAGEUTILS_H

#include <QtCore/qobject.h>

namespace com {
namespace cutehacks {
namespace duperagent {

// The HTTP kit's QML singleton "HttpImageUtils": a placeholder without operations. The kit
// names it among its types, so projects may import and refer to it, but no image operation has
// been defined for it; any member a project reads on it is undefined.
class HttpImageUtils final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(HttpImageUtils)
public:
    using QObject::QObject;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPIMAGEUTILS_H
