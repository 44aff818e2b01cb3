#ifndef LIVELOOPFIXTURE_H
#define LIVELOOPFIXTURE_H

#include <QtCore/qbytearray.h>
#include <QtCore/qlist.h>
#include <QtCore/qpair.h>
#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>

QT_BEGIN_NAMESPACE
class QProcess;
class QTemporaryDir;
QT_END_NAMESPACE

// What the tests of the two real programs on loopback share: the server started on a project
// folder, with its desktop client, and the files of the project.

// A project's files: paths relative to its folder, with their contents.
using ProjectFiles = QList<QPair<QString, QByteArray>>;

// Writes the files (paths relative to the folder), making their folders.
bool writeFiles(const QString &folder, const ProjectFiles &files);
// The names of the files below the folder, at any depth.
QStringList fileNames(const QString &folder);
// The paths of the files below the folder, relative to it, sorted.
QStringList relativeFiles(const QString &folder);
// A main file whose window logs "LOOP <marker>" when it is loaded and when the marker changes.
void writeMain(const QString &path, const QString &marker);
// Starts the server on the project, headless unless the test runs on an X screen, with settings
// of its own under home; its output (and its client's) is collected into output, which must
// outlive the server.
void startServer(QProcess *server, const QTemporaryDir &home, const QString &project,
                 QByteArray *output);
// The number that the pattern's first group captures in its last match in text, or 0: how
// often a project's report ran, which a full reload starts again.
int lastTicks(const QByteArray &text, const QString &pattern);

#endif // LIVELOOPFIXTURE_H
