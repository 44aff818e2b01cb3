#include "matchengine.h"

#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "matching/heuristicmatcher.h"
#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/nodetextupdater.h"
#include "reader/qmljssimplereader.h"
#include "runtime/runtimelookup.h"
#include "runtime/utils.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QVarLengthArray>
#include <QtCore/QVector>

#include <memory>

using QQmlJS::SimpleReader;
using QQmlJS::SimpleReaderNode;

namespace {

// Rewrites of whole quoted values, applied one after the other in order.
class QuotedValueRewriter
{
public:
    void add(const QString &from, const QString &to)
    {
        const int index = m_rules.size();
        m_rules.append(Rule {to, -1});
        const auto chain = m_chains.find(from);
        if (chain == m_chains.end()) {
            // The table's key views the source value that the rewriter keeps.
            m_sources.append(from);
            m_chains.insert(QStringView(m_sources.constLast()), qMakePair(index, index));
        } else {
            m_rules[chain->second].next = index;
            chain->second = index;
        }
        m_longestSource = qMax(m_longestSource, from.size());
        m_shortestSource = m_rules.size() == 1 ? from.size() : qMin(m_shortestSource, from.size());
        const QChar first = from.isEmpty() ? QChar() : from.at(0);
        if (!m_firstCharacters.contains(first))
            m_firstCharacters.append(first);
    }

    // Gives the text in one pass the result of replacing, rule after rule, every occurrence of
    // the quoted source value by the quoted target value: each quoted value in the text goes
    // through the rules that apply to it, in order.
    QString apply(const QString &text, QVector<NodeTextUpdater::Replacement> *replaced) const
    {
        QString result;
        int copied = 0;
        int open = text.indexOf(QLatin1Char('"'));
        while (open >= 0) {
            const int close = text.indexOf(QLatin1Char('"'), open + 1);
            if (close < 0)
                break;
            // Most of the text lies between quoted values, longer than any source value; most
            // quoted values cannot be one by their length or first character.
            const int length = close - open - 1;
            QString value;
            if (length > m_longestSource || length < m_shortestSource
                || !m_firstCharacters.contains(length > 0 ? text.at(open + 1) : QChar())
                || !rewrite(QStringView(text).mid(open + 1, length), &value)) {
                open = close;
                continue;
            }
            if (result.isNull())
                result.reserve(text.size() + text.size() / 8);
            if (replaced)
                replaced->append({open + 1, length, value});
            result.append(text.midRef(copied, open + 1 - copied));
            result.append(value);
            result.append(QLatin1Char('"'));
            copied = close + 1;
            open = text.indexOf(QLatin1Char('"'), copied);
        }
        if (copied == 0)
            return text;
        result.append(text.midRef(copied));
        return result;
    }

private:
    struct Rule
    {
        QString target;
        int next; // the next rule with the same source
    };

    bool rewrite(QStringView value, QString *result) const
    {
        bool changed = false;
        int position = 0; // rules before it have been applied
        for (;;) {
            const auto chain = m_chains.constFind(changed ? QStringView(*result) : value);
            if (chain == m_chains.constEnd())
                return changed;
            int rule = chain->first;
            while (rule >= 0 && rule < position)
                rule = m_rules.at(rule).next;
            if (rule < 0)
                return changed;
            *result = m_rules.at(rule).target;
            position = rule + 1;
            changed = true;
        }
    }

    QVector<Rule> m_rules;
    QVector<QString> m_sources; // the source values, once each
    QHash<QStringView, QPair<int, int>> m_chains; // source value, its first and last rule
    int m_longestSource = 0;
    int m_shortestSource = 0;
    QVarLengthArray<QChar, 4> m_firstCharacters; // of the source values
};

} // namespace

MatchEngine::MatchEngine(ComparisonModel *model)
    : m_model(model)
    , m_diffEngine(&m_components, model)
    , m_changeEngine(model)
{
}

MatchEngine::~MatchEngine()
{
    releaseReplacedMatches();
}

void MatchEngine::releaseReplacedMatches()
{
    qDeleteAll(m_replacedMatches);
    m_replacedMatches.clear();
}

QString MatchEngine::match(const QString &oldText, const QString &newText, const QString &filePath,
                           const SimpleReaderNode::Ptr &readRoot)
{
    const QUrl url = QUrl::fromLocalFile(filePath);
    SimpleReader oldReader;
    SimpleReader newReader;
    SimpleReaderNode::Ptr oldRoot = storedRoot(url, oldText);
    if (!oldRoot)
        oldRoot = oldReader.readFromSource(oldText);
    const SimpleReaderNode::Ptr newRoot = readRoot ? readRoot : newReader.readFromSource(newText);

    m_text = newText;
    m_replacements.clear();
    if (!newRoot) {
        // The reader's errors tell where they are as "line:column: ".
        static const QRegularExpression place(QStringLiteral("([1-9][0-9]*):[0-9]+: "));
        const QRegularExpressionMatch found = place.match(newReader.errors().value(0));
        throw hot_reload_exception(QStringLiteral("Could not parse QML file."), url,
                                   found.hasMatch() ? found.captured(1).toInt() : 0);
    }

    m_storedTexts.remove(url);
    releaseReplacedMatches();
    m_replacedMatches = m_model->takeAllMatchesFor(url);
    const int rootStart = newText.indexOf(newRoot->definitionText.view());
    m_model->fileHeaders.insert(url, newText.left(qMax(0, rootStart)));

    // The matches pair the objects and queue the new ids; the nodes of the new text are then
    // brought in line with the text that is stored, as reading that text would give them.
    HeuristicMatcher matcher(url, oldRoot, newRoot, m_model, &m_replacements);
    matcher.matchNodes();
    const bool queued = !m_replacements.isEmpty();
    QVector<NodeTextUpdater::Replacement> replaced;
    doReplace(&replaced);
    if (!queued
        || (!replaced.isEmpty()
            && NodeTextUpdater(newText, m_text, replaced).update(newRoot.data()))) {
        matcher.indexAutoIds();
        m_storedTexts.insert(url, m_text);
        return m_text;
    }

    // A replaced value stands where the nodes keep no trace of it: the stored text is read
    // and matched again.
    m_model->deleteAllMatchesFor(url);
    const SimpleReaderNode::Ptr root = newReader.readFromSource(m_text);
    HeuristicMatcher again(url, oldRoot, root, m_model, &m_replacements);
    again.matchNodes();
    again.indexAutoIds();
    // Normally nothing is left to replace; then the new nodes describe the returned text.
    if (m_replacements.isEmpty() && root)
        m_storedTexts.insert(url, m_text);
    doReplace(nullptr);

    return m_text;
}

// The live engine passes the text that the previous match of a file returned as the old text
// of the next one. The nodes of that text are those of the model's matches of the file: they
// are taken from there instead of reading the text once more.
QSharedPointer<SimpleReaderNode> MatchEngine::storedRoot(const QUrl &url,
                                                         const QString &oldText) const
{
    const auto stored = m_storedTexts.constFind(url);
    if (stored == m_storedTexts.constEnd() || *stored != oldText)
        return SimpleReaderNode::Ptr();
    for (auto it = m_model->matchesByFile.constFind(url);
         it != m_model->matchesByFile.constEnd() && it.key() == url; ++it) {
        const Match *match = it.value();
        if (!match->superMatch && match->rightNode)
            return match->rightNode;
    }
    return SimpleReaderNode::Ptr();
}

void MatchEngine::replaceRightDefinition(const QString &newValue, const QString &oldValue)
{
    m_replacements.append(qMakePair(newValue, oldValue));
}

// Every new value becomes its old value. The intermediate suffix keeps values that two
// objects exchanged apart; a new object that still carries an old value handed to another
// object gets that value with the suffix _NEW.
void MatchEngine::doReplace()
{
    doReplace(nullptr);
}

void MatchEngine::doReplace(QVector<NodeTextUpdater::Replacement> *replaced)
{
    if (m_replacements.isEmpty())
        return;

    const QString temporary = QStringLiteral("_TEMP");
    const QString fresh = QStringLiteral("_NEW");
    QuotedValueRewriter rewriter;
    QVector<QString> temporaries;
    temporaries.reserve(m_replacements.size());
    for (const auto &replacement : qAsConst(m_replacements)) {
        temporaries.append(replacement.second + temporary);
        rewriter.add(replacement.first, temporaries.constLast());
    }
    for (int i = 0; i < m_replacements.size(); ++i) {
        const QString &oldValue = m_replacements.at(i).second;
        rewriter.add(oldValue, oldValue + fresh);
        rewriter.add(temporaries.at(i), oldValue);
    }
    m_text = rewriter.apply(m_text, replaced);
    m_replacements.clear();
}

void MatchEngine::buildComponentMap(QObject *liveRoot)
{
    m_components.build(liveRoot, m_model->documentDirectory);
}

void MatchEngine::computeDiff()
{
    m_diffEngine.calculateDiff();
    m_changeEngine.calculateChange();
}
