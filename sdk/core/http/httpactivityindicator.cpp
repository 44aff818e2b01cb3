/*
 * Counts open requests and signals only when the first one starts and the last one ends.
 */
#include "httpactivityindicator.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qpointer.h>

namespace com {
namespace cutehacks {
namespace duperagent {

HttpActivityIndicator::HttpActivityIndicator(QObject *parent)
    : QObject(parent)
{
}

HttpActivityIndicator *HttpActivityIndicator::instance()
{
    // Turns null when the application object deletes the indicator, so a later call makes a new
    // one.
    static QPointer<HttpActivityIndicator> indicator;
    if (!indicator)
        indicator = new HttpActivityIndicator(QCoreApplication::instance());
    return indicator;
}

void HttpActivityIndicator::requestStarted()
{
    if (m_open++ == 0)
        emit activityChanged(true);
}

void HttpActivityIndicator::requestFinished()
{
    // A surplus finish is ignored, so the count cannot go negative.
    if (m_open > 0 && --m_open == 0)
        emit activityChanged(false);
}

} // namespace duperagent
} // namespace cutehacks
} // namespace com
