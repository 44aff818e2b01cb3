#ifndef MATCHENGINE_H
#define MATCHENGINE_H

#include "changes/changeengine.h"
#include "diff/diffengine.h"
#include "reader/nodetextupdater.h"
#include "runtime/componentmap.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMultiMap>
#include <QtCore/QPair>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtCore/QVector>
#include <QtQml/QQmlComponent>

class ComparisonModel;
class Match;

namespace QQmlJS {
class SimpleReaderNode;
} // namespace QQmlJS

// Matches the objects of a new version of a QML file with those of the version stored
// before, carries the old auto ids over into the new text and leaves the matches in the
// model. Also maps the live components by auto id and by the project files they use.
// Not thread-safe: the live engine never lets a match and a hot reload overlap.
class MatchEngine
{
public:
    explicit MatchEngine(ComparisonModel *model);
    ~MatchEngine();

    // The new text rewritten with the old auto ids; throws hot_reload_exception when the
    // new text does not parse. newRoot, when given, is the root of the nodes of newText as
    // reading it gives them: it is taken instead of reading the text once more.
    QString match(const QString &oldText, const QString &newText, const QString &filePath,
                  const QSharedPointer<QQmlJS::SimpleReaderNode> &newRoot = {});

    // The matches that a match of a file replaced, with the nodes only they hold, are kept until
    // this is called (or the next match runs): the caller frees them once the new text is
    // stored, outside the time the store takes.
    void releaseReplacedMatches();

    void replaceRightDefinition(const QString &newValue, const QString &oldValue);
    void doReplace();

    void buildComponentMap(QObject *liveRoot);
    QQmlComponent *getComponentWithAutoId(const QString &autoId) const
    {
        return m_components.getComponentWithAutoId(autoId);
    }
    QList<QPointer<QQmlComponent>> getDependentComponents(const QUrl &fileUrl) const
    {
        return m_components.getDependentComponents(fileUrl);
    }

    // Fills the model's diff lists and its change list from the changed matches; the component
    // map must be built first. Throws hot_reload_exception for an object without identity.
    void computeDiff();

private:
    Q_DISABLE_COPY(MatchEngine)

    QSharedPointer<QQmlJS::SimpleReaderNode> storedRoot(const QUrl &url,
                                                        const QString &oldText) const;
    // Also lists where each replaced value stood in the text and what replaced it.
    void doReplace(QVector<NodeTextUpdater::Replacement> *replaced);

    QString m_text;
    ComparisonModel *m_model;
    QList<QPair<QString, QString>> m_replacements; // new value, old value
    ComponentMap m_components;
    QHash<QUrl, QString> m_storedTexts; // text returned by the latest match of each file
    QVector<Match *> m_replacedMatches; // owned, until releaseReplacedMatches()
    DiffEngine m_diffEngine;
    ChangeEngine m_changeEngine;
};

#endif // MATCHENGINE_H
