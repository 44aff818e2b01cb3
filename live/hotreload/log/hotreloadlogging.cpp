#include "log/hotreloadlogging.h"

// Debug and info lines are off unless the logging rules switch them on
// (QT_LOGGING_RULES="zento.hotreload.info=true").
Q_LOGGING_CATEGORY(logHR, "zento.hotreload", QtWarningMsg)
