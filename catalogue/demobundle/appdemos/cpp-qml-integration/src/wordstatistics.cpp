/*
 * Setting the text splits it into words once, and the statistics are computed from those words on
 * each call.
 */
#include "wordstatistics.h"

#include <QtCore/qregularexpression.h>

void WordStatistics::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    // Apostrophes stay inside words: "don't stop" gives two words.
    static const QRegularExpression separators(QStringLiteral("[^\\w']+"));
    m_words = text.split(separators, Qt::SkipEmptyParts);
    emit textChanged();
}

int WordStatistics::letters() const
{
    int letters = 0;
    for (const QString &word : m_words)
        letters += word.size();
    return letters;
}

QString WordStatistics::longestWord() const
{
    QString longest;
    for (const QString &word : m_words) {
        // On a tie the earlier word stays.
        if (word.size() > longest.size())
            longest = word;
    }
    return longest;
}
