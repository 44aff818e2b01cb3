#ifndef HOSTILEWORKER_H
#define HOSTILEWORKER_H

#include <QtCore/qstringlist.h>

// The child-process half of the hostile-input pass: creates each named type from QML inside
// a parent that suits it and runs the hostile table over it (property writes, method calls,
// destruction while in use). It reports on standard output, one line each, flushed at once:
//   TYPE <key>                  a type starts
//   STEP <key>|<what>           about to do <what> (the last one names a crash or a hang)
//   UNAVAILABLE <key>|<reason>  the type cannot be created here
//   NOTCREATABLE <key>|<reason> singleton or uncreatable type
//   GL <key>                    the type draws with OpenGL (its tree holds such an item)
//   KNOWN <key>|<what>          a case skipped while its mend is under way elsewhere
//   SILENT <key>|<what>         a value was refused (the previous state kept) without a warning
//   COUNT <properties> <writes> <calls>
//   TYPEDONE <key>
// With onlyGl set, types that draw no OpenGL are created but not run.
int runHostileWorker(const QStringList &typeKeys, bool onlyGl);

#endif // HOSTILEWORKER_H
