#ifndef HTTPKIT_H
#define HTTPKIT_H

namespace com {
namespace cutehacks {
namespace duperagent {
// Registers the HTTP request kit under the URI and version: the singletons "HttpRequest",
// "Promise", "HttpNetworkActivityIndicator" and "HttpImageUtils" and the uncreatable
// "HttpCacheControl".
void registerOrvixTypes(const char *uri, int major, int minor);
} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPKIT_H
