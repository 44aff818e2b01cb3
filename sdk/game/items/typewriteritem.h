/*
 * Declares the typing item, whose shown text, running and finished states are read-only properties
 * with change signals. All progress lies in m_index and m_typeWriterText, which have to be changed
 * together.
 */
#ifndef TYPEWRITERITEM_H
#define TYPEWRITERITEM_H

#include <QtQuick/qquickitem.h>

class QTimer;

// Reveals textSource one character at a time, one every typeDelay milliseconds. A character
// is what a reader sees as one: surrogate pairs and combining sequences appear together.
class TypeWriterItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int typeDelay READ typeDelay WRITE setTypeDelay NOTIFY typeDelayChanged)
    Q_PROPERTY(QString textSource READ textSource WRITE setTextSource NOTIFY textSourceChanged)
    Q_PROPERTY(QString typeWriterText READ typeWriterText NOTIFY typeWriterTextChanged)
    Q_PROPERTY(bool running READ running NOTIFY runningChanged)
    Q_PROPERTY(bool finished READ finished NOTIFY finishedChanged)
public:
    explicit TypeWriterItem(QQuickItem *parent = nullptr);

    int typeDelay() const { return m_typeDelay; }
    void setTypeDelay(int typeDelay);
    QString textSource() const { return m_textSource; }
    void setTextSource(const QString &textSource);
    QString typeWriterText() const { return m_typeWriterText; }
    bool running() const { return m_running; }
    bool finished() const { return m_finished; }

public Q_SLOTS:
    void start();
    void stop();
    void pause();
    // Called on each timer timeout; a direct call types one more character.
    void updateTypeWriter();

Q_SIGNALS:
    void typeDelayChanged();
    void textSourceChanged();
    void typeWriterTextChanged();
    void typeWriterFinished();
    void runningChanged();
    void finishedChanged();

protected:
    void componentComplete() override;

private:
    bool hasTimer() const;
    void stopTimer();
    void setRunning(bool running);
    void setFinished(bool finished);
    void showWholeText();
    int nextCharacterEnd() const;

    // In milliseconds; 0 or less shows the whole text without typing.
    int m_typeDelay = 100;
    // Null until componentComplete(), so the methods check it through hasTimer() or directly.
    QTimer *m_timer = nullptr;
    // Offset of the next character in UTF-16 code units. It is also 0 after finishing, when the
    // full text is still shown.
    int m_index = 0;
    QString m_textSource;
    QString m_typeWriterText;
    bool m_running = false;
    bool m_finished = false;
};

#endif // TYPEWRITERITEM_H
