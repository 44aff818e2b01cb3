/*
 * Compares the texts of two rows by cutting each into chunks and comparing these pair by pair.
 * chunkify() gives a chunk its full text, a key without combining marks and, in numeric mode, a
 * number parsed by the locale; alphanum() decides by the first pair that differs. During a full
 * sort, compare() keeps the chunks in m_cache, indexed by source row, from sortStarted() until a
 * clean-up queued by sortFinished().
 */
#include "localeawaresorter.h"

#include "sortfilterproxymodel/qqmlsortfilterproxymodel.h"

#include <QtCore/qtimer.h>

#include <algorithm>

namespace qqsfpm {

LocaleAwareSorter::LocaleAwareSorter(QObject *parent)
    : RoleSorter(parent)
{
}

LocaleAwareSorter::~LocaleAwareSorter() = default;

void LocaleAwareSorter::setCaseSensitivity(Qt::CaseSensitivity caseSensitivity)
{
    if (m_caseSensitivity == caseSensitivity)
        return;
    m_caseSensitivity = caseSensitivity;
    Q_EMIT caseSensitivityChanged();
    invalidate();
}

void LocaleAwareSorter::setIgnoreDiacritics(bool ignoreDiacritics)
{
    if (m_ignoreDiacritics == ignoreDiacritics)
        return;
    m_ignoreDiacritics = ignoreDiacritics;
    Q_EMIT ignoreDiacriticsChanged();
    invalidate();
}

void LocaleAwareSorter::setNaturalSort(bool naturalSort)
{
    if (m_naturalSort == naturalSort)
        return;
    m_naturalSort = naturalSort;
    Q_EMIT naturalSortChanged();
    invalidate();
}

void LocaleAwareSorter::setNumericMode(bool numericMode)
{
    if (m_numericMode == numericMode)
        return;
    m_numericMode = numericMode;
    Q_EMIT numericModeChanged();
    invalidate();
}

// The locale decides which characters belong to numbers and how they parse, so chunks made under
// another one must not be reused; sortStarted() clears them.
void LocaleAwareSorter::setLocale(const QLocale &locale)
{
    if (m_locale == locale)
        return;
    m_locale = locale;
    Q_EMIT localeChanged();
    invalidate();
}

void LocaleAwareSorter::sortStarted(const QQmlSortFilterProxyModel &proxyModel)
{
    RoleSorter::sortStarted(proxyModel);
    // Entries of an earlier sort whose clean-up has not run yet may describe old values.
    m_cache.clear();
    m_cache.resize(std::size_t(proxyModel.count()));
}

void LocaleAwareSorter::sortFinished(const QQmlSortFilterProxyModel &proxyModel)
{
    RoleSorter::sortFinished(proxyModel);
    // Freeing the chunks waits for the event loop so that the sort finishes sooner.
    QTimer::singleShot(0, this, [this] {
        // A new sort may have begun before this runs, and its entries must survive.
        if (!isSorting())
            m_cache.clear();
    });
}

const LocaleAwareSorter::Chunks &
LocaleAwareSorter::cachedChunks(const QModelIndex &sourceIndex, int role,
                                const QQmlSortFilterProxyModel &proxyModel) const
{
    // The row must lie within the cache, and the returned reference lasts only until m_cache is
    // resized or cleared.
    Chunks &chunks = m_cache[std::size_t(sourceIndex.row())];
    // An empty text has no chunks and is read again: it is cheap to chunk.
    if (chunks.isEmpty() && role != -1)
        chunkify(proxyModel.sourceData(sourceIndex, role).toString(), chunks);
    return chunks;
}

int LocaleAwareSorter::compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                               const QQmlSortFilterProxyModel &proxyModel) const
{
    if (cachesRow(sourceLeft) && cachesRow(sourceRight)) {
        // Each row is read and chunked once per sort.
        const auto rows = std::size_t(std::max(sourceLeft.row(), sourceRight.row())) + 1;
        // Rows 4 and 9 need a size of 10. Growing comes before both lookups, since a later resize
        // could move the entries they refer to.
        if (m_cache.size() < rows)
            m_cache.resize(rows);
        const int role = proxyModel.roleForName(roleName());
        return alphanum(cachedChunks(sourceLeft, role, proxyModel),
                        cachedChunks(sourceRight, role, proxyModel));
    }
    // Outside a full sort (a single changed or inserted row) the values are chunked afresh.
    const QPair<QVariant, QVariant> values = sourceData(sourceLeft, sourceRight, proxyModel);
    Chunks left;
    Chunks right;
    chunkify(values.first.toString(), left);
    chunkify(values.second.toString(), right);
    return alphanum(left, right);
}

void LocaleAwareSorter::appendChunk(StringChunk &chunk, bool inNumber, Chunks &chunks) const
{
    // In numeric mode a text that starts with a digit or sign changes the state before anything is
    // collected.
    if (chunk.text.isEmpty())
        return;
    chunk.isNumber = false;
    // The key of a number has no group separators: with commas as such, "1,234" is parsed from
    // "1234". A run that does not parse, such as a lone "-", is compared as text.
    if (m_numericMode && inNumber)
        chunk.number = m_locale.toDouble(chunk.key, &chunk.isNumber);
    chunks.append(chunk);
    chunk.text.clear();
    chunk.key.clear();
    chunk.isNumber = false;
    chunk.number = 0;
}

void LocaleAwareSorter::chunkify(const QString &text, Chunks &chunks) const
{
    chunks.clear();
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    const QChar positiveSign = m_locale.positiveSign();
    const QChar negativeSign = m_locale.negativeSign();
    const QChar decimalPoint = m_locale.decimalPoint();
    const QChar exponential = m_locale.exponential();
    const QChar groupSeparator = m_locale.groupSeparator();

    StringChunk chunk;
    bool inNumber = false;
    for (const QChar c : decomposed) {
        bool newState;
        // A sign opens a number anywhere, while a decimal point, exponent or group separator only
        // continues one: with "." as decimal point, "v1.5" gives "v" and "1.5".
        if (c == positiveSign || c == negativeSign)
            newState = true;
        else if (inNumber && (c == decimalPoint || c == exponential || c == groupSeparator))
            newState = inNumber;
        else
            newState = c >= QLatin1Char('0') && c <= QLatin1Char('9');

        // Outside numeric mode inNumber stays false, so the whole text forms one chunk.
        if (m_numericMode && newState != inNumber) {
            appendChunk(chunk, inNumber, chunks);
            inNumber = newState;
        }

        chunk.text.append(c);
        const QChar::Category category = c.category();
        const bool combining = category == QChar::Other_NotAssigned
                || category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining;
        // For "é", decomposed to "e" and an accent, the text keeps both characters and the key
        // only "e".
        if (!combining && !(inNumber && c == groupSeparator))
            chunk.key.append(c);
    }
    appendChunk(chunk, inNumber, chunks);
}

int LocaleAwareSorter::alphanum(const Chunks &left, const Chunks &right) const
{
    const int n = left.size();
    const int m = right.size();
    if (n == 0 || m == 0)
        return n - m;

    for (int i = 0; i < n && i < m; ++i) {
        const StringChunk &a = left.at(i);
        const StringChunk &b = right.at(i);
        if (m_numericMode && a.isNumber && b.isNumber) {
            // With "file2" and "file10" the first chunks tie and 2 < 10 decides; "07" and "7" tie
            // and leave it to later chunks.
            if (a.number != b.number)
                return a.number > b.number ? 1 : -1;
            continue;
        }
        int result;
        // Natural sort has an effect only when case-sensitive. Base letters decide first, then
        // accents unless ignored, then case, so "éa" goes before "eb".
        if (m_naturalSort && m_caseSensitivity == Qt::CaseSensitive) {
            result = QString::compare(a.key, b.key, Qt::CaseInsensitive);
            if (result != 0)
                return result;
            if (m_ignoreDiacritics) {
                // "a" is 97 and "A" is 65, so the sign is turned to put "a" first.
                result = QString::compare(a.key, b.key, Qt::CaseSensitive);
                if (result != 0)
                    return -result;
            } else {
                result = QString::compare(a.text, b.text, Qt::CaseInsensitive);
                if (result != 0)
                    return result;
                // Lower case before upper case.
                result = QString::compare(a.text, b.text, Qt::CaseSensitive);
                if (result != 0)
                    return -result;
            }
        } else {
            result = m_ignoreDiacritics ? QString::compare(a.key, b.key, m_caseSensitivity)
                                        : QString::compare(a.text, b.text, m_caseSensitivity);
            if (result != 0)
                return result;
        }
    }
    // The shared chunks tie, so fewer chunks go first: in numeric mode "file" against "file2"
    // gives 1 - 2 = -1.
    return n - m;
}

} // namespace qqsfpm
