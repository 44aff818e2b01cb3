#ifndef HELDWARNINGS_H
#define HELDWARNINGS_H

#include <QtCore/QString>
#include <QtCore/QStringList>

// Warnings about a hot reload that are true only when it stays hot (what it leaves as it was):
// while a holder lives, they wait, are told once the reload's changes all applied, and are
// dropped when a change throws and the project reloads in full. Without a holder they are told
// at once. GUI thread only, as the reload.
class HeldWarnings
{
public:
    HeldWarnings();
    // Drops the warnings that were not told.
    ~HeldWarnings();

    // Tells the warnings held, on the hot reload log category.
    void tell();

    static void warn(const QString &message);

private:
    HeldWarnings *m_outer = nullptr;
    QStringList m_warnings;

    Q_DISABLE_COPY(HeldWarnings)
};

#endif // HELDWARNINGS_H
