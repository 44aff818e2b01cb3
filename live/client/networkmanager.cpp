#include "networkmanager.h"

#include <QtNetwork/qnetworkaccessmanager.h>
#include <QtNetwork/qnetworkrequest.h>

NetworkManager::NetworkManager(QObject *parent)
    : QObject(parent)
    , m_accessManager(new QNetworkAccessManager(this))
{
    connect(m_accessManager, &QNetworkAccessManager::finished, this, &NetworkManager::finished);
}

void NetworkManager::send(const QNetworkRequest &request, const QByteArray &data)
{
    QNetworkReply *reply = m_accessManager->post(request, data);
    connect(reply, &QNetworkReply::errorOccurred, this, &NetworkManager::error);
#if QT_CONFIG(ssl)
    connect(reply, &QNetworkReply::sslErrors, this, &NetworkManager::sslErrors);
#endif
    ++m_openRequests;
}

void NetworkManager::finished(QNetworkReply *pReply)
{
    if (m_openRequests > 0)
        --m_openRequests;
    disconnect(pReply, &QNetworkReply::errorOccurred, this, &NetworkManager::error);
#if QT_CONFIG(ssl)
    disconnect(pReply, &QNetworkReply::sslErrors, this, &NetworkManager::sslErrors);
#endif
    pReply->deleteLater();
    if (m_openRequests == 0)
        emit allRequestsFinished();
}

// A failed post still finishes through finished(); its answer is not read either way.
void NetworkManager::error(QNetworkReply::NetworkError error)
{
    Q_UNUSED(error)
}

#if QT_CONFIG(ssl)
// The errors are not ignored: the reply fails and finishes through finished().
void NetworkManager::sslErrors(const QList<QSslError> &errors)
{
    Q_UNUSED(errors)
}
#endif
