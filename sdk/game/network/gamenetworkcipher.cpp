/*
 * Encrypts and decrypts text with a passphrase, either directly on the calling thread or as a
 * numbered job on a worker thread. A job is posted to m_worker, and its result is posted back and
 * emitted as decrypted().
 */
#include "gamenetworkcipher.h"

#include <saltedaes.h>

#include <QtCore/qthread.h>
#include <QtQml/qqml.h>

GameNetworkCipher::GameNetworkCipher(QObject *parent)
    : QObject(parent)
    , m_thread(new QThread(this))
    , m_worker(new QObject)
{
    // Works only because the worker has no parent: Qt refuses to move an object that has one.
    m_worker->moveToThread(m_thread);
    // The worker is deleted through its own thread, which still handles deferred deletions as it
    // finishes.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start();
}

GameNetworkCipher::~GameNetworkCipher()
{
    m_thread->quit();
    m_thread->wait();
}

QString GameNetworkCipher::encrypt(const QString &plainText, const QString &passphrase) const
{
    return QString::fromLatin1(SaltedAes::encrypt(plainText.toUtf8(), passphrase.toUtf8()));
}

QVariant GameNetworkCipher::decrypt(const QString &text, const QString &passphrase) const
{
    bool ok = false;
    const QByteArray plain = SaltedAes::decrypt(text.toLatin1(), passphrase.toUtf8(), &ok);
    // A null value tells a failure apart from a text that decrypts to nothing.
    if (!ok)
        return QVariant::fromValue(nullptr);
    return QString::fromUtf8(plain);
}

int GameNetworkCipher::decryptInBackground(const QString &text, const QString &passphrase,
                                           bool encryptionDisabled)
{
    // The number is returned before its answer arrives for a caller on this object's thread,
    // because the answer waits in that thread's event queue.
    const int job = m_nextJob++;
    // The destructor waits for the thread, so this object outlives every posting to it; an
    // answer still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(m_worker, [this, job, text, passphrase, encryptionDisabled] {
        // With encryption disabled, the text comes back unchanged as a success, by the same queued
        // route.
        bool ok = true;
        QString plain = text;
        if (!encryptionDisabled) {
            // Characters outside Base64 fail the decoding.
            const QByteArray bytes = SaltedAes::decrypt(text.toUtf8(), passphrase.toUtf8(), &ok);
            plain = ok ? QString::fromUtf8(bytes) : QString();
        }
        QMetaObject::invokeMethod(
                this, [this, job, ok, plain] { emit decrypted(job, ok, plain); },
                Qt::QueuedConnection);
    });
    return job;
}

void registerGameNetworkTypes(const char *uri, int major)
{
    qmlRegisterType<GameNetworkCipher>(uri, major, 0, "GameNetworkCipherInternal");
}
