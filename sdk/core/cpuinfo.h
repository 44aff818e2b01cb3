#ifndef CPUINFO_H
#define CPUINFO_H

#include <QtCore/qstring.h>

// Board facts read from the kernel's processor information file.
class CpuInfo
{
public:
    // Read once per process each and then answered from a cache; "unknown" when the file is
    // missing, unreadable or names no known board.
    static QString deviceModel();
    static QString deviceManufacturer();

    // The parsers, applied to the text of such a file.
    static QString modelFromText(const QString &text);
    static QString manufacturerFromText(const QString &text);

    static QString readText(const QString &path);
};

#endif // CPUINFO_H
