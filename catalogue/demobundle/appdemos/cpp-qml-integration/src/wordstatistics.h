#ifndef WORDSTATISTICS_H
#define WORDSTATISTICS_H

#include <QtCore/qobject.h>
#include <QtCore/qstring.h>

// A native type QML creates as "WordStatistics": it counts the words and letters of its text
// and names the longest word.
class WordStatistics : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(int words READ words NOTIFY textChanged)
    Q_PROPERTY(int letters READ letters NOTIFY textChanged)
    Q_PROPERTY(QString longestWord READ longestWord NOTIFY textChanged)
public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString &text);
    int words() const { return m_words.size(); }
    int letters() const;
    QString longestWord() const;

Q_SIGNALS:
    void textChanged();

private:
    QString m_text;
    QStringList m_words;
};

#endif // WORDSTATISTICS_H
