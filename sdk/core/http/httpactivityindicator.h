#ifndef HTTPACTIVITYINDICATOR_H
#define HTTPACTIVITYINDICATOR_H

#include <QtCore/qobject.h>

namespace com {
namespace cutehacks {
namespace duperagent {

// Whether any HTTP request of the process is under way (QML "HttpNetworkActivityIndicator").
class HttpActivityIndicator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool activity READ activity NOTIFY activityChanged)
public:
    // The one indicator of the process, a child of the application object.
    static HttpActivityIndicator *instance();

    bool activity() const { return m_open > 0; }
    void requestStarted();
    void requestFinished();

Q_SIGNALS:
    void activityChanged(bool activity);

private:
    explicit HttpActivityIndicator(QObject *parent);

    int m_open = 0;
};

} // namespace duperagent
} // namespace cutehacks
} // namespace com

#endif // HTTPACTIVITYINDICATOR_H
