#ifndef URLOPENPOLICY_H
#define URLOPENPOLICY_H

#include <QtCore/qstringlist.h>
#include <QtCore/qurl.h>

// Which URLs QML may hand to the desktop's default handlers: web pages and e-mail, and local
// files only inside the given folders (symbolic links and ".." resolved first).
class UrlOpenPolicy
{
public:
    explicit UrlOpenPolicy(const QStringList &fileFolders);

    bool allows(const QUrl &url) const;

private:
    QStringList m_fileFolders;
};

#endif // URLOPENPOLICY_H
