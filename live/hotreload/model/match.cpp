/*
 * Pairs an old node with a new one and derives the ids under which their live objects are found.
 * setSuperMatch links the matches into a tree, and only a match without a parent adds its file's
 * name to the ids. For the match's own nodes, ids() keeps the result per side until the model's
 * reload serial changes.
 */
#include "model/match.h"

#include "log/hot_reload_exception.h"
#include "log/hotreloadlogging.h"
#include "model/comparisonmodel.h"
#include "reader/autoids.h"

using QQmlJS::SimpleReaderNode;

Match::Match(const QUrl &url, ComparisonModel *model)
    : url(url)
    , model(model)
{
}

void Match::setSuperMatch(Match *match)
{
    superMatch = match;
    // Only appends, so call it once per match: a second call would leave the earlier entry in
    // place.
    if (match)
        match->subMatches.append(this);
}

QString Match::idForNode(SimpleReaderNode *node) const
{
    if (!node || node->name().isEmpty() || node->name().at(0).isLower())
        return QString();

    const QString &name = node->name();
    // Rectangle has as many letters.
    const bool isComponent = name.size() == 9 && name.at(0) == QLatin1Char('C')
            && name == QLatin1String("Component");
    // A Component with an id is known by file name plus id: Main.qml and row give Main.qmlrow.
    if (isComponent && node->properties().contains(QStringLiteral("id"))) {
        return url.fileName(QUrl::FullyDecoded)
                + node->property(QStringLiteral("id")).value.toString();
    }

    const QVariant &autoId = node->elementAutoId();
    if (autoId.userType() == QMetaType::QString) // as the auto ids are written
        return *static_cast<const QString *>(autoId.constData());
    if (autoId.isValid())
        return autoId.toString();

    // Without id or auto id a Component gets an empty string; any other type throws below.
    if (isComponent)
        return QString();

    qCDebug(logHR) << "No ID for node that is not a component:" << node->name();
    throw hot_reload_exception(QStringLiteral("Could not find match for node \"%1\" in file %2.")
                                       .arg(node->name(), url.fileName(QUrl::FullyDecoded)),
                               url, int(node->line));
}

QStringList Match::ids(SimpleReaderNode *node) const
{
    if (!node)
        return QStringList();
    TakenIds *taken = node == leftNode.data() ? &m_leftIds
            : node == rightNode.data()        ? &m_rightIds
                                              : nullptr;
    if (!taken || !model)
        return idsOf(node);
    const quint64 serial = model->reloadSerial();
    if (taken->serial != serial) {
        // The serial is set after idsOf, which may throw: a failed attempt is not taken for a kept
        // result.
        taken->ids = idsOf(node);
        taken->serial = serial;
    }
    return taken->ids;
}

QStringList Match::idsOf(SimpleReaderNode *node) const
{
    QStringList result;
    result.reserve(3);
    result.append(idForNode(node));
    const QVariant &componentId = node->componentAutoId();
    if (componentId.isValid())
        result.append(componentId.toString());
    const QString reference = fileReference();
    if (!reference.isEmpty())
        result.append(reference);
    return result;
}

QString Match::fileReference() const
{
    if (superMatch)
        return QString();
    // Main.ui.qml in any folder gives Main: the last path part up to its first dot.
    const QString fileName = url.path(QUrl::FullyDecoded).section(QLatin1Char('/'), -1);
    return fileName.section(QLatin1Char('.'), 0, 0);
}

QString Match::toString() const
{
    return idForNode(leftNode.data()) + QLatin1String(" matched ") + idForNode(rightNode.data());
}
