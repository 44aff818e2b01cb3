#ifndef FUNCTIONCHANGE_H
#define FUNCTIONCHANGE_H

#include "model/change.h"
#include "model/functiondiff.h"

#include <QtCore/QString>
#include <QtQml/QQmlProperty>

// Adds, replaces or removes a JavaScript function of the live objects.
class FunctionChange : public Change
{
public:
    explicit FunctionChange(Match *match);

    int priority() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    int sourceLine() const override;

    FunctionDiff::FunctionDiffKind kind = FunctionDiff::ADD;
    QString name;
    QString source; // the whole declaration, for ADD and CHANGE
    int line = 0;
    int column = 0;

private:
    QQmlProperty connectionsSignal(QObject *object) const;
    void removeConnectionsHandler(QObject *object) const;
};

#endif // FUNCTIONCHANGE_H
