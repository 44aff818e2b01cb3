#ifndef AUTOIDTEXT_H
#define AUTOIDTEXT_H

#include "model/match.h"
#include "reader/autoids.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

// Expands the short forms of the auto-id properties in QML test texts: [e1] declares the
// element id "e1", [=e1] assigns it (instances of inline components), [c1] declares the
// component id "c1".
inline QString expandAutoIds(const QString &text)
{
    static const QRegularExpression shortForm(QStringLiteral("\\[(=?)([ec])([^\\]]*)\\]"));
    QString result;
    int copied = 0;
    QRegularExpressionMatchIterator it = shortForm.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += text.midRef(copied, m.capturedStart() - copied);
        const bool element = m.captured(2) == QLatin1String("e");
        result += QStringLiteral(" %1%2: \"%3\";")
                          .arg(m.captured(1).isEmpty() ? QStringLiteral("property string ")
                                                       : QString(),
                               element ? AutoIds::ELEMENT : AutoIds::COMPONENT,
                               m.captured(2) + m.captured(3));
        copied = m.capturedEnd();
    }
    return result + text.midRef(copied);
}

#endif // AUTOIDTEXT_H
