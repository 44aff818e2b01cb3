/*
 * Declares a sender whose replies are reported back only as a count of open requests and a signal
 * once none is left.
 */
#ifndef NETWORKMANAGER_H
#define NETWORKMANAGER_H

#include <QtCore/qobject.h>
#include <QtNetwork/qnetworkreply.h>
#if QT_CONFIG(ssl)
#include <QtNetwork/qsslerror.h>
#endif

class QNetworkAccessManager;
class QNetworkRequest;

// Posts usage events and counts the requests that have not finished yet.
class NetworkManager : public QObject
{
    Q_OBJECT
public:
    explicit NetworkManager(QObject *parent = nullptr);

    void send(const QNetworkRequest &request, const QByteArray &data);
    int getOpenRequests() const { return m_openRequests; }

Q_SIGNALS:
    void allRequestsFinished();

private Q_SLOTS:
    void finished(QNetworkReply *pReply);
    void error(QNetworkReply::NetworkError error);
#if QT_CONFIG(ssl)
    void sslErrors(const QList<QSslError> &errors);
#endif

private:
    // Raised by send() and lowered by finished(), for failed posts too; it does not go below zero.
    int m_openRequests = 0;
    QNetworkAccessManager *m_accessManager = nullptr;
};

#endif // NETWORKMANAGER_H
