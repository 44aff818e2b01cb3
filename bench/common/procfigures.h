#ifndef PROCFIGURES_H
#define PROCFIGURES_H

#include <QtCore/qbytearray.h>

// A field of this process's /proc status in kB ("VmRSS", "VmHWM"); -1 when it cannot be read.
qint64 statusKilobytes(const char *field);

// The machine's load averages over 1, 5 and 15 minutes as /proc gives them, or "unknown".
QByteArray loadAverage();

#endif // PROCFIGURES_H
