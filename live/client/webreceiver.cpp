#include "webreceiver.h"

#include <QtCore/qdebug.h>

WebReceiver::WebReceiver(QObject *parent)
    : QObject(parent)
{
}

void WebReceiver::connectToServer(const QUrl &url, bool local)
{
    Q_UNUSED(local)
    qWarning().noquote() << "WebReceiver: connections are not supported yet, not connecting to"
                         << url.toString();
}

void WebReceiver::closeConnection() { }

void WebReceiver::registerNode(ZentoLiveEngine *engine)
{
    Q_UNUSED(engine)
}

void WebReceiver::sendHotReloadEnabled(bool) { }
void WebReceiver::sendSendLogsEnabled(bool) { }
void WebReceiver::sendAutoClearEnabled(bool) { }
void WebReceiver::sendWindowOnTop(bool) { }
