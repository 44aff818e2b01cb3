/*
 * Defines both hidden property names once, so that copies share one string.
 */
#include "reader/autoids.h"

const QString AutoIds::ELEMENT = QStringLiteral("__zento_live_id_element");
const QString AutoIds::COMPONENT = QStringLiteral("__zento_live_id_component");
