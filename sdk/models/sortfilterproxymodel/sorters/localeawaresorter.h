#ifndef QQSFPM_LOCALEAWARESORTER_H
#define QQSFPM_LOCALEAWARESORTER_H

#include "rolesorter.h"

#include <QtCore/qlocale.h>
#include <QtCore/qvector.h>

#include <vector>

namespace qqsfpm {

// Orders rows by the text of one role in a natural order: numbers by value (numericMode),
// lower case before upper case, optionally without regard to diacritics.
class LocaleAwareSorter : public RoleSorter
{
    Q_OBJECT
    Q_PROPERTY(Qt::CaseSensitivity caseSensitivity READ caseSensitivity WRITE setCaseSensitivity
                       NOTIFY caseSensitivityChanged)
    Q_PROPERTY(bool ignoreDiacritics READ ignoreDiacritics WRITE setIgnoreDiacritics NOTIFY
                       ignoreDiacriticsChanged)
    Q_PROPERTY(bool naturalSort READ naturalSort WRITE setNaturalSort NOTIFY naturalSortChanged)
    Q_PROPERTY(bool numericMode READ numericMode WRITE setNumericMode NOTIFY numericModeChanged)
    Q_PROPERTY(QLocale locale READ locale WRITE setLocale NOTIFY localeChanged)

public:
    struct StringChunk
    {
        bool isNumber = false;
        double number = 0;
        QString text; // canonical decomposition
        QString key; // without combining marks, for numbers without group separators
    };
    using Chunks = QVector<StringChunk>;

    explicit LocaleAwareSorter(QObject *parent = nullptr);
    ~LocaleAwareSorter() override;

    Qt::CaseSensitivity caseSensitivity() const { return m_caseSensitivity; }
    void setCaseSensitivity(Qt::CaseSensitivity caseSensitivity);

    bool ignoreDiacritics() const { return m_ignoreDiacritics; }
    void setIgnoreDiacritics(bool ignoreDiacritics);

    bool naturalSort() const { return m_naturalSort; }
    void setNaturalSort(bool naturalSort);

    bool numericMode() const { return m_numericMode; }
    void setNumericMode(bool numericMode);

    QLocale locale() const { return m_locale; }
    void setLocale(const QLocale &locale);

    void sortStarted(const QQmlSortFilterProxyModel &proxyModel) override;
    void sortFinished(const QQmlSortFilterProxyModel &proxyModel) override;

    void chunkify(const QString &text, Chunks &chunks) const;
    int alphanum(const Chunks &left, const Chunks &right) const;

Q_SIGNALS:
    void caseSensitivityChanged();
    void ignoreDiacriticsChanged();
    void naturalSortChanged();
    void numericModeChanged();
    void localeChanged();

protected:
    int compare(const QModelIndex &sourceLeft, const QModelIndex &sourceRight,
                const QQmlSortFilterProxyModel &proxyModel) const override;

private:
    const Chunks &cachedChunks(const QModelIndex &sourceIndex, int role,
                               const QQmlSortFilterProxyModel &proxyModel) const;
    void appendChunk(StringChunk &chunk, bool inNumber, Chunks &chunks) const;

    Qt::CaseSensitivity m_caseSensitivity = Qt::CaseSensitive;
    bool m_ignoreDiacritics = false;
    bool m_naturalSort = true;
    bool m_numericMode = false;
    QLocale m_locale;

    // Chunks per top-level source row, used only while a sort runs: rows and values change
    // between sorts.
    mutable std::vector<Chunks> m_cache;
};

} // namespace qqsfpm

#endif // QQSFPM_LOCALEAWARESORTER_H
