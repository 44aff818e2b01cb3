#ifndef IMPORTCHANGE_H
#define IMPORTCHANGE_H

#include "model/change.h"
#include "model/importdiff.h"
#include "reader/qmljssimplereader.h"

// Adds an import of a file to the contexts of its live objects.
class ImportChange : public Change
{
public:
    explicit ImportChange(Match *match);

    bool isRootChange() const override;
    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    // The line of the import in the file's header.
    int sourceLine() const override;

    ImportDiff::DiffKind kind = ImportDiff::IMPORT_ADD;
    QQmlJS::QmlImport import;
};

#endif // IMPORTCHANGE_H
