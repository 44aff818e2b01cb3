/*
 * Wraps a private copy of a QKeyEvent so that QML can read its fields and answer through the
 * accepted flag. The getters read that copy and setAccepted changes the copy alone, so the code
 * that emitted the signal has to read isAccepted back to learn the answer.
 */
#ifndef ORVIXQUICKKEYEVENT_H
#define ORVIXQUICKKEYEVENT_H

#include <QtCore/qobject.h>
#include <QtGui/qevent.h>

// QML view of one key press, handed to GlobalKeyForwarder::pressed; lives only during the signal.
class OrvixQuickKeyEvent : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int key READ key CONSTANT)
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(int modifiers READ modifiers CONSTANT)
    Q_PROPERTY(bool isAutoRepeat READ isAutoRepeat CONSTANT)
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(quint32 nativeScanCode READ nativeScanCode CONSTANT)
    Q_PROPERTY(bool accepted READ isAccepted WRITE setAccepted)
public:
    explicit OrvixQuickKeyEvent(const QKeyEvent &event, QObject *parent = nullptr);

    int key() const { return m_event.key(); }
    QString text() const { return m_event.text(); }
    int modifiers() const { return int(m_event.modifiers()); }
    bool isAutoRepeat() const { return m_event.isAutoRepeat(); }
    int count() const { return m_event.count(); }
    quint32 nativeScanCode() const { return m_event.nativeScanCode(); }
    bool isAccepted() const { return m_event.isAccepted(); }
    void setAccepted(bool accepted) { m_event.setAccepted(accepted); }

    // Takes a QKeySequence::StandardKey value as an int. The revision hides the method from QML
    // imports registered with a lower one.
    Q_REVISION(2) Q_INVOKABLE bool matches(int key) const;

private:
    QKeyEvent m_event;
};

#endif // ORVIXQUICKKEYEVENT_H
