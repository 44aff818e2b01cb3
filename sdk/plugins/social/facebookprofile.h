#ifndef FACEBOOKPROFILE_H
#define FACEBOOKPROFILE_H

#include <QtCore/qobject.h>
#include <QtCore/qurl.h>
#include <QtCore/qvariant.h>

// The signed-in user's profile on the social network, built from a Graph user map.
class FacebookProfile : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString firstName READ firstName CONSTANT)
    Q_PROPERTY(QString lastName READ lastName CONSTANT)
    Q_PROPERTY(QString gender READ gender CONSTANT)
    Q_PROPERTY(QString locale READ locale CONSTANT)
    Q_PROPERTY(QString userId READ userId CONSTANT)
    Q_PROPERTY(int timezone READ timezone CONSTANT)
    Q_PROPERTY(bool verified READ verified CONSTANT)
    Q_PROPERTY(QUrl pictureUrl READ pictureUrl CONSTANT)
public:
    explicit FacebookProfile(QObject *parent = nullptr);
    FacebookProfile(const QVariantMap &user, QObject *parent);

    QString firstName() const { return m_firstName; }
    QString lastName() const { return m_lastName; }
    QString gender() const { return m_gender; }
    QString locale() const { return m_locale; }
    QString userId() const { return m_userId; }
    int timezone() const { return m_timezone; }
    bool verified() const { return m_verified; }
    // The user's large picture on the Graph host; empty without a user id.
    QUrl pictureUrl() const;

    void clear();

private:
    QString m_firstName;
    QString m_lastName;
    QString m_gender;
    QString m_locale;
    QString m_userId;
    int m_timezone = -1;
    bool m_verified = false;
};

#endif // FACEBOOKPROFILE_H
