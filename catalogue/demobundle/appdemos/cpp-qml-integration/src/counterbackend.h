#ifndef COUNTERBACKEND_H
#define COUNTERBACKEND_H

#include <QtCore/qobject.h>
#include <QtCore/qtimer.h>

// A native object QML sees as "backend": a property it binds to, a method it calls and a signal
// it handles, each from the other side of the bridge.
class CounterBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)
    Q_PROPERTY(bool ticking READ ticking WRITE setTicking NOTIFY tickingChanged)
public:
    explicit CounterBackend(QObject *parent = nullptr);

    int count() const { return m_count; }
    void setCount(int count);
    bool ticking() const { return m_timer.isActive(); }
    void setTicking(bool ticking);

    // Called from QML: the count raised by a step, and the new count.
    Q_INVOKABLE int increase(int step = 1);

Q_SIGNALS:
    void countChanged();
    void tickingChanged();
    // Sent from native code every second while ticking.
    void tick(const QString &time);

private:
    int m_count = 0;
    QTimer m_timer;
};

#endif // COUNTERBACKEND_H
