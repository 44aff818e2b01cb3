#ifndef SIGNALCHANGE_H
#define SIGNALCHANGE_H

#include "model/change.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QObject>
#include <QtCore/QString>

// Adds or removes a declared signal on the live objects. A signal with other parameters is
// added again with the new ones, and what was connected to it moves over to the new one.
class SignalChange final : public Change
{
    Q_GADGET
public:
    enum SignalChangeKind { ADD = 0, REMOVE = 1 };
    Q_ENUM(SignalChangeKind)

    explicit SignalChange(Match *match);

    bool isRootChange() const override;
    void apply(QObject *liveRoot) const override;
    QDebug debug(QDebug debug) const override;
    int sourceLine() const override;

    SignalChangeKind kind = ADD;
    QString name;
    QQmlJS::SignalDefinition oldSignal;
    QQmlJS::SignalDefinition newSignal;
};

#endif // SIGNALCHANGE_H
