#ifndef DRAWCOUNT_H
#define DRAWCOUNT_H

#include <QtCore/qstringlist.h>

// Draw calls per frame from the scene graph renderer's own account of its batches
// (QSG_RENDERER_DEBUG=render), taken in a child process because the account itself costs
// time: a merged batch is one draw, an unmerged one draws each of its nodes.
namespace DrawCount {

// In the child: counts the draws and frames that the renderer reports from now on.
void start();
// In the child: stops counting and prints "draws frames" on the standard output.
void finish();
// In the parent: runs this program again with the arguments and the renderer's account
// switched on, and returns the draws per frame that it printed, or -1.
double perFrame(const QStringList &childArguments);

} // namespace DrawCount

#endif // DRAWCOUNT_H
