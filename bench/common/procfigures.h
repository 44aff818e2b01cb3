#ifndef PROCFIGURES_H
#define PROCFIGURES_H

#include <QtCore/qbytearray.h>

// A field of a process's /proc status in kB ("VmRSS", "VmHWM"), of this process unless another's
// id is given; -1 when it cannot be read.
qint64 statusKilobytes(const char *field, qint64 pid = 0);

// The machine's load averages over 1, 5 and 15 minutes as /proc gives them, or "unknown".
QByteArray loadAverage();

// Milliseconds of processor time the calling thread has used so far (user and system). Unlike
// the wall clock it does not count the time the thread waits for a processor, so that figures of
// work done on one thread stay comparable on a loaded machine.
double threadCpuMilliseconds();

#endif // PROCFIGURES_H
