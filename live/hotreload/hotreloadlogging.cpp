/*
 * Defines the logging category logHR, which Qt's filter rules can switch by its name.
 */
#include "hotreloadlogging.h"

Q_LOGGING_CATEGORY(logHR, "zento.hotreload")
