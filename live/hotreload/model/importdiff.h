#ifndef IMPORTDIFF_H
#define IMPORTDIFF_H

#include "reader/qmljssimplereader.h"

#include <QtCore/QObject>

class Match;

// An import statement that was added to or removed from a file.
class ImportDiff
{
    Q_GADGET
public:
    enum DiffKind { IMPORT_ADD = 0, IMPORT_REMOVE = 1 };
    Q_ENUM(DiffKind)

    ImportDiff() = default;

    void setMatch(Match *match) { this->match = match; }
    Match *getMatch() const { return match; }

    DiffKind kind = IMPORT_ADD;
    QQmlJS::QmlImport import; // the old import for a removal, the new one for an addition
    Match *match = nullptr; // the match of the document's root object; not owned
};

#endif // IMPORTDIFF_H
