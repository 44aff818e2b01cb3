/*
 * Compares the parameter names of a signal before and after a save and words the difference as one
 * clause. The names missing from either list decide the case: none missing means another order,
 * missing on one side only means inserted or removed, and missing on both means renamed or changed
 * altogether. The cases are tested in that order, and each relies on the earlier ones having been
 * ruled out.
 */
#include "changes/signalparameterchange.h"

namespace {

QStringList namesOf(const QList<QQmlJS::Parameter> &parameters)
{
    QStringList names;
    for (const QQmlJS::Parameter &parameter : parameters)
        names << parameter.name;
    return names;
}

QStringList without(const QStringList &names, const QStringList &others)
{
    QStringList rest;
    for (const QString &name : names) {
        if (!others.contains(name))
            rest << name;
    }
    return rest;
}

// "parameter n" or "parameters a, b".
QString parameters(const QStringList &names)
{
    return (names.size() == 1 ? QStringLiteral("parameter ") : QStringLiteral("parameters "))
            + names.join(QLatin1String(", "));
}

QString verb(const QStringList &names)
{
    return names.size() == 1 ? QStringLiteral("was") : QStringLiteral("were");
}

} // namespace

// Types are dropped here, so a parameter that only changes its type leaves nothing to describe.
SignalParameterChange::SignalParameterChange(const QString &signal,
                                             const QList<QQmlJS::Parameter> &oldParameters,
                                             const QList<QQmlJS::Parameter> &newParameters)
    : m_signal(signal)
    , m_oldNames(namesOf(oldParameters))
    , m_newNames(namesOf(newParameters))
{
}

// Tests whether the old names are the start of the new ones: (a, b) to (a, b, c) passes, while (a,
// b) to (a) fails because mid() then returns the shorter list. A signal that had no parameters
// passes with whatever is added.
bool SignalParameterChange::keepsNamesAndPlaces() const
{
    return m_newNames.mid(0, m_oldNames.size()) == m_oldNames;
}

QString SignalParameterChange::describe() const
{
    if (keepsNamesAndPlaces())
        return QString();
    const QStringList removed = without(m_oldNames, m_newNames);
    const QStringList added = without(m_newNames, m_oldNames);
    const QString signal = QStringLiteral("signal ") + m_signal;

    // Same names, yet the check above failed, so the order differs, as in (a, b) to (b, a).
    if (removed.isEmpty() && added.isEmpty()) {
        return QStringLiteral("the parameters of %1 were put in another order (%2, now %3)")
                .arg(signal, m_oldNames.join(QLatin1String(", ")),
                     m_newNames.join(QLatin1String(", ")));
    }
    if (removed.isEmpty()) {
        // Every old parameter is still there, so a new one stands in front of an old one.
        QStringList inserted;
        QString before;
        // Collects the new names that lead the list, up to the first old one: (n) to (who, n)
        // gives who in front of n. New names further on go unmentioned.
        for (const QString &name : m_newNames) {
            if (!added.contains(name)) {
                before = name;
                break;
            }
            inserted << name;
        }
        // From (a, b) to (a, c, b), the list starts with an old name, so c is reported in front of
        // b.
        if (inserted.isEmpty()) {
            // The old ones moved apart: the first new one after an old one breaks them up.
            const int first = int(m_newNames.indexOf(added.first()));
            inserted << added.first();
            before = m_newNames.value(first + 1);
        }
        return QStringLiteral("%1 %2 inserted in front of %3 in %4")
                .arg(parameters(inserted), verb(inserted), before, signal);
    }
    if (added.isEmpty())
        return QStringLiteral("%1 of %2 %3 removed")
                .arg(parameters(removed), signal, verb(removed));

    // Renamed: each missing name's place holds a new name, and the rest stay where they were.
    bool renamed = m_oldNames.size() == m_newNames.size();
    // Compares place by place, which the equal sizes allow: (a, b) to (a, c) is a rename of b, but
    // (a, b) to (c, a) is not, since a has moved.
    for (int i = 0; renamed && i < m_oldNames.size(); ++i) {
        renamed = removed.contains(m_oldNames.at(i)) ? added.contains(m_newNames.at(i))
                                                     : m_oldNames.at(i) == m_newNames.at(i);
    }
    if (renamed) {
        QStringList renames;
        for (int i = 0; i < m_oldNames.size(); ++i) {
            if (m_oldNames.at(i) != m_newNames.at(i))
                renames << m_oldNames.at(i) + QStringLiteral(" to ") + m_newNames.at(i);
        }
        if (renames.size() == 1)
            return QStringLiteral("parameter %1 of %2 was renamed to %3")
                    .arg(removed.first(), signal, added.first());
        return QStringLiteral("%1 of %2 were renamed (%3)")
                .arg(parameters(removed), signal, renames.join(QLatin1String(", ")));
    }
    // Reached when names went and came without matching places, as in (a, b) to (c); both lists
    // are given in full.
    return QStringLiteral("the parameters of %1 changed from (%2) to (%3)")
            .arg(signal, m_oldNames.join(QLatin1String(", ")),
                 m_newNames.join(QLatin1String(", ")));
}
