#ifndef SIGNALPARAMETERCHANGE_H
#define SIGNALPARAMETERCHANGE_H

#include "reader/qmljssimplereader.h"

#include <QtCore/QString>

// What a save did to the parameters of a declared signal, in the words a developer reads in the
// log: a parameter inserted in front of the others, renamed, removed, or the parameters put in
// another order.
class SignalParameterChange
{
public:
    SignalParameterChange(const QString &signal, const QList<QQmlJS::Parameter> &oldParameters,
                          const QList<QQmlJS::Parameter> &newParameters);

    // Whether every old parameter keeps its name and place: parameters added at the end, or
    // given other types. A handler that takes its arguments by name then still gets each of
    // them.
    bool keepsNamesAndPlaces() const;

    // What happened, as a clause of its own ("parameter who was inserted in front of n in
    // signal beep"); empty where names and places are kept.
    QString describe() const;

private:
    QString m_signal;
    QStringList m_oldNames;
    QStringList m_newNames;
};

#endif // SIGNALPARAMETERCHANGE_H
