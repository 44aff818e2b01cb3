#include "engine/scenegraphteardown.h"

#include <QtCore/QThread>
#include <QtQuick/QQuickWindow>

// Qt 5.15 private Qt Quick API.
#include <private/qquickwindow_p.h>
#include <private/qsgcontext_p.h>
#include <private/qsgrenderer_p.h>

void SceneGraphTeardown::dropRenderer(QQuickWindow *window)
{
    if (!window || window->isVisible()
        || QQuickWindow::sceneGraphBackend() != QLatin1String("software"))
        return;
    QQuickWindowPrivate *d = QQuickWindowPrivate::get(window);
    QSGRenderer *renderer = d->renderer;
    // A render thread of its own draws the window: its renderer is not this thread's to delete.
    if (!renderer || !d->windowManager || !d->context
        || d->context->thread() != QThread::currentThread())
        return;
    QSGRootNode *root = renderer->rootNode();
    // As the window's own clean-up does once its items have deleted their nodes: the root goes
    // with the renderer, and the jobs queued for the next frames run, which release what they
    // hold. The items' nodes then leave a tree that no renderer follows.
    d->renderer = nullptr;
    delete renderer;
    delete root;
    d->runAndClearJobs(&d->beforeSynchronizingJobs);
    d->runAndClearJobs(&d->afterSynchronizingJobs);
    d->runAndClearJobs(&d->beforeRenderingJobs);
    d->runAndClearJobs(&d->afterRenderingJobs);
    d->runAndClearJobs(&d->afterSwapJobs);
}
