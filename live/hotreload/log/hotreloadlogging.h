#ifndef HOTRELOADLOGGING_H
#define HOTRELOADLOGGING_H

#include <QtCore/QLoggingCategory>

// Log category of the hot reload engine ("zento.hotreload").
Q_DECLARE_LOGGING_CATEGORY(logHR)

#endif // HOTRELOADLOGGING_H
