#ifndef DROPPEDCALLERS_H
#define DROPPEDCALLERS_H

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtCore/QVector>

class Match;
class QObject;
class QQmlContext;

// The bindings that call a function of a document, directly or through other functions of the
// document, and read nothing the engine watches (text: describe(), where describe returns a
// literal; in another file, Foo { text: label() } calling the label() of Foo's file). The engine
// lets such a binding go after its first run, so a replaced function never reaches the property
// again, where a fresh start runs the new one. Taken before the function changes, with the value
// each binding gives then, where the property still holds it; after the change, those that give
// another value write it.
class DroppedCallers
{
public:
    // The callers of the function of match's document among the objects of the project.
    DroppedCallers(const Match *match, const QString &function, QObject *liveRoot);

    void writeChanged() const;

private:
    struct Caller
    {
        QPointer<QObject> object;
        QPointer<QQmlContext> context;
        QString property;
        QString text;
        QVariant value;
    };
    void collect(const Match *match, QObject *liveRoot);

    const QString m_directory;
    QStringList m_names; // the function and those of the document that call it
    QVector<Caller> m_callers;
};

#endif // DROPPEDCALLERS_H
