#ifndef UTILS_P_H
#define UTILS_P_H

// Helpers that several of the source files of Utils share.

#include "engine/qmlcontexts.h"

// QML data of a live object; null for an object without QML data or being deleted.
using QmlContexts::liveQmlData;

#endif // UTILS_P_H
