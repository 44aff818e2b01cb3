/*
 * Fills a profile once from a Graph user map and derives the picture's address from the user id.
 * Missing keys leave the defaults.
 */
#include "facebookprofile.h"

#include <QtCore/qurlquery.h>

FacebookProfile::FacebookProfile(QObject *parent)
    : QObject(parent)
{
}

FacebookProfile::FacebookProfile(const QVariantMap &user, QObject *parent)
    : QObject(parent)
{
    // Copies a value only if its key is present.
    auto read = [&user](const char *key, QString &field) {
        const auto found = user.constFind(QLatin1String(key));
        if (found != user.constEnd())
            field = found->toString();
    };
    read("first_name", m_firstName);
    read("last_name", m_lastName);
    read("gender", m_gender);
    read("locale", m_locale);
    read("id", m_userId);
    // The check keeps -1 for an absent timezone, as toInt would turn a missing value into 0,
    // itself a possible offset.
    if (user.contains(QStringLiteral("timezone")))
        m_timezone = user.value(QStringLiteral("timezone")).toInt();
    if (user.contains(QStringLiteral("verified")))
        m_verified = user.value(QStringLiteral("verified")).toBool();
}

QUrl FacebookProfile::pictureUrl() const
{
    // Without an id the path would name no user.
    if (m_userId.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QStringLiteral("graph.facebook.com"));
    // A user id of 42 gives the path /42/picture.
    url.setPath(QStringLiteral("/%1/picture").arg(m_userId));
    url.setQuery(QStringLiteral("type=large&return_ssl_resources=0"));
    return url;
}

void FacebookProfile::clear()
{
    m_firstName.clear();
    m_lastName.clear();
    m_gender.clear();
    m_locale.clear();
    m_userId.clear();
    // Back to the value of a fresh profile.
    m_timezone = -1;
    m_verified = false;
}
