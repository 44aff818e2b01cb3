#ifndef ADDEDPARAMETERS_H
#define ADDEDPARAMETERS_H

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class Change;
class QObject;
class SignalChange;

// Handlers compiled before a save gave their signal parameters of new names. An on<Signal>
// handler takes the arguments by the names of the parameters it was compiled with, and one
// that the save leaves alone keeps them: a name that the save adds to the parameters, read by
// the handler's code, still finds what it found before (a property, an id) where a fresh load
// finds the argument. A handler that the save edits is compiled with the new names.
class AddedParameters
{
public:
    // Notes the signals that the changes give parameters of new names; before the changes run.
    explicit AddedParameters(const QList<Change *> &changes);

    // After the changes ran. Throws hot_reload_exception, located at the signal in the saved
    // file, when a handler of such a signal in the tree under liveRoot was compiled without a
    // new name that its file's code reads.
    void check(QObject *liveRoot) const;

private:
    struct Added
    {
        const SignalChange *change = nullptr;
        QStringList names;
    };
    QVector<Added> m_added;
};

#endif // ADDEDPARAMETERS_H
