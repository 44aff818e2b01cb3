#ifndef LIVETOOLSMARKER_H
#define LIVETOOLSMARKER_H

#include <QtCore/QObject>

class QJSValue;

// What the live tools publish as the root-context property orvixQmlLifeContextProperty: its
// presence tells the SDK that a project runs inside them, and the SDK's pools tell it what an
// object they hand out again was given, as a making would have given it.
class LiveToolsMarker : public QObject
{
    Q_OBJECT

public:
    explicit LiveToolsMarker(QObject *parent = nullptr);

    // The object, taken from a pool, now holds the values given in values (a JavaScript
    // object) as those it was made with.
    Q_INVOKABLE void madeAgain(QObject *object, const QJSValue &values);
};

#endif // LIVETOOLSMARKER_H
