#include "engine/scenegraphteardown.h"

#include <QtCore/QThread>
#include <QtQuick/QQuickWindow>

// Qt 5.15 private Qt Quick API.
#include <private/qquickwindow_p.h>
#include <private/qsgcontext_p.h>
#include <private/qsgrenderer_p.h>

#include <type_traits>

static_assert(QT_VERSION >= QT_VERSION_CHECK(5, 15, 0) && QT_VERSION < QT_VERSION_CHECK(5, 16, 0),
              "a window's renderer is dropped as Qt 5.15's window cleans it up");
static_assert(
        std::is_same<decltype(QQuickWindowPrivate::renderer), QSGRenderer *>::value
                && std::is_same<decltype(QQuickWindowPrivate::context), QSGRenderContext *>::value
                && std::is_same<decltype(QQuickWindowPrivate::windowManager),
                                QSGRenderLoop *>::value,
        "the renderer, render context and render loop of QQuickWindowPrivate changed");
static_assert(std::is_same<decltype(QQuickWindowPrivate::beforeSynchronizingJobs),
                           QList<QRunnable *>>::value
                      && std::is_same<decltype(QQuickWindowPrivate::afterSwapJobs),
                                      QList<QRunnable *>>::value,
              "the queued jobs of QQuickWindowPrivate changed");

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
