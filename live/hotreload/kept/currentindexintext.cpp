/*
 * Finds a holder's node in the old text by the ids the holder carries as properties, and reads the
 * index written there.
 */
#include "kept/currentindexintext.h"

#include "model/comparisonmodel.h"
#include "model/match.h"
#include "reader/autoids.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QObject>

namespace {
const QLatin1String currentIndexName("currentIndex");
} // namespace

// Leaves both flags as they were when no index is found, so the caller must initialise them.
int CurrentIndexInText::of(const ComparisonModel *model, QObject *holder, bool *known, bool *bound)
{
    if (!model)
        return -1;
    for (const QString &name : {AutoIds::ELEMENT, AutoIds::COMPONENT}) {
        const Match *match
                = model->matchesByAutoId.value(holder->property(name.toLatin1()).toString());
        const QQmlJS::SimpleReaderNode *node = match ? match->leftNode.data() : nullptr;
        // An element's node that sets no index gives way to the component's.
        if (!node || !node->propertyNames().contains(currentIndexName))
            continue;
        const QQmlJS::PropertyDefinition &definition = node->property(currentIndexName);
        *bound = definition.isBinding;
        *known = !definition.isBinding;
        return definition.isBinding ? -1 : definition.value.toInt();
    }
    return -1;
}
