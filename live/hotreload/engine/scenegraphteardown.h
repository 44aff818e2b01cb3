#ifndef SCENEGRAPHTEARDOWN_H
#define SCENEGRAPHTEARDOWN_H

class QQuickWindow;

namespace SceneGraphTeardown {

// Lets a closed window that is about to be deleted drop its scene graph's renderer before its
// items delete their nodes. Deleted first, the software renderer forgets each node on its own as
// the items go, one list search per node; gone, it frees what it kept of them all at once. Only
// where the window's scene graph lives on this thread and draws with the software renderer;
// nothing otherwise. The window must not be shown again.
void dropRenderer(QQuickWindow *window);

} // namespace SceneGraphTeardown

#endif // SCENEGRAPHTEARDOWN_H
