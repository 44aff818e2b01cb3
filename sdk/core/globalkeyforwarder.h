#ifndef GLOBALKEYFORWARDER_H
#define GLOBALKEYFORWARDER_H

#include <QtCore/qobject.h>

class OrvixQuickKeyEvent;

// Shows QML the key presses of the application's Qt Quick windows that no focused item took, and
// all of them while no item has focus. A handler that sets event.accepted to true swallows the
// press.
class GlobalKeyForwarder : public QObject
{
    Q_OBJECT
public:
    explicit GlobalKeyForwarder(QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void pressed(OrvixQuickKeyEvent *event);
};

#endif // GLOBALKEYFORWARDER_H
