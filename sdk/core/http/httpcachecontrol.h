#ifndef HTTPCACHECONTROL_H
#define HTTPCACHECONTROL_H

#include <QtCore/qobject.h>

namespace com {
namespace cutehacks {
namespace duperagent {

// Holder of the cache-control values that a request's cacheControl() takes (QML
// "HttpCacheControl"; uncreatable).
class HttpCacheControl : public QObject
{
    Q_OBJECT
public:
    enum CacheControl {
        AlwaysNetwork, // never read from the cache
        PreferNetwork, // the network unless the cached answer is fresh (the default)
        PreferCache, // the cache whenever it holds an answer, fresh or not
        AlwaysCache // the cache only; fails when it holds nothing
    };
    Q_ENUM(CacheControl)

    using QObject::QObject;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPCACHECONTROL_H
