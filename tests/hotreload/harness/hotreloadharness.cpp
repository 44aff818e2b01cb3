#include "hotreloadharness.h"

#include <backgroundworker.h>
#include <sdkengine.h>
#include <zentoapplication.h>
#include <zentoliveengine.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qdir.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qfile.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qregularexpression.h>
#include <QtGui/qcolor.h>
#include <QtGui/qevent.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmllist.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>
#include <QtTest/qtest.h>

#include <optional>

#include <private/qobject_p.h>
#include <private/qquickwindow_p.h>

namespace {
QStringList *capturedLog = nullptr;
QtMessageHandler previousHandler = nullptr;

void captureMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (capturedLog)
        capturedLog->append(message);
    if (previousHandler)
        previousHandler(type, context, message);
}
} // namespace

LogCapture::LogCapture(QStringList *lines)
    : m_linesBefore(capturedLog)
    , m_handlerBefore(qInstallMessageHandler(captureMessage))
{
    capturedLog = lines;
    // Nested: the outer capture's handler is this one already.
    if (m_handlerBefore != captureMessage)
        previousHandler = m_handlerBefore;
}

LogCapture::~LogCapture()
{
    capturedLog = m_linesBefore;
    if (m_handlerBefore != captureMessage)
        qInstallMessageHandler(m_handlerBefore);
}

namespace {

QString typeName(const QObject *object)
{
    // What console.log shows: the class name without the suffix of a type generated for a
    // document or for an object that declares properties.
    QString name = QString::fromLatin1(object->metaObject()->className());
    const int generated = name.indexOf(QLatin1String("_QML"));
    if (generated > 0)
        name.truncate(generated);
    return name;
}

// The live client's hidden properties taken out of a stored text.
QByteArray withoutAutoIds(const QByteArray &stored)
{
    static const QRegularExpression autoId(
            QStringLiteral(" ( |property string )__zento_live_id_(element|component): "
                           "\"[^\"]*\";"));
    return QString::fromUtf8(stored).remove(autoId).toUtf8();
}

QString valueText(const QVariant &value)
{
    if (value.canConvert<QObject *>()) {
        QObject *object = value.value<QObject *>();
        return object ? typeName(object) + QLatin1Char('#') + object->objectName()
                      : QStringLiteral("null");
    }
    switch (int(value.type())) {
    case QMetaType::QColor:
        return value.value<QColor>().name(QColor::HexArgb);
    case QMetaType::QRectF:
    case QMetaType::QRect: {
        const QRectF r = value.toRectF();
        return QStringLiteral("rect(%1,%2 %3x%4)")
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
    }
    case QMetaType::QPointF:
    case QMetaType::QPoint:
        return QStringLiteral("point(%1,%2)").arg(value.toPointF().x()).arg(value.toPointF().y());
    case QMetaType::QSizeF:
    case QMetaType::QSize:
        return QStringLiteral("size(%1x%2)")
                .arg(value.toSizeF().width())
                .arg(value.toSizeF().height());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QStringList items;
        for (const QVariant &item : value.toList())
            items << valueText(item);
        return QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    default:
        break;
    }
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QLatin1String(value.typeName()));
}

// The rows of a model as its views and get() read them: the role names by role number, then
// each row's values; a model held in a role shows its own rows.
QString rowsText(const QAbstractItemModel *model)
{
    const QHash<int, QByteArray> names = model->roleNames();
    QList<int> roles = names.keys();
    std::sort(roles.begin(), roles.end());
    QStringList header;
    for (int role : qAsConst(roles))
        header << QString::number(role) + QLatin1Char(':') + QString::fromUtf8(names.value(role));
    QStringList rows;
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList values;
        for (int role : qAsConst(roles)) {
            const QVariant value = model->data(model->index(row, 0), role);
            const auto *inner = qobject_cast<const QAbstractItemModel *>(value.value<QObject *>());
            values << (inner ? rowsText(inner)
                             : valueText(value) + QLatin1Char('/')
                                       + QLatin1String(value.typeName()));
        }
        rows << QLatin1Char('{') + values.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return QLatin1Char('(') + header.join(QLatin1Char(',')) + QStringLiteral(") [")
            + rows.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The entries of a list in order. A non-visual entry without a parent is one that the tree let
// go of (a replaced object left behind in the list); items that views make have no parent.
QString listText(const QQmlListReference &reference)
{
    QStringList entries;
    for (int i = 0; i < reference.count(); ++i) {
        QObject *entry = reference.at(i);
        const bool released = entry && !entry->parent() && !qobject_cast<QQuickItem *>(entry);
        entries << valueText(QVariant::fromValue(entry))
                        + (released ? QStringLiteral("(released)") : QString());
    }
    return QLatin1Char('[') + entries.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The objects under an object: the child items in stacking order, then the objects the visual
// tree does not reach (models, timers, connections, attached objects, items held by a property
// or in a list that is not a parent's) in creation order. A window keeps its child items and
// the objects of its data list under its content item, which is not shown itself.
QList<QObject *> childrenInOrder(QObject *object)
{
    QList<QObject *> children;
    QList<QObject *> owners {object};
    if (auto *window = qobject_cast<QQuickWindow *>(object)) {
        for (QQuickItem *item : window->contentItem()->childItems())
            children << item;
        owners << window->contentItem();
    } else if (auto *item = qobject_cast<QQuickItem *>(object)) {
        QList<QQuickItem *> items = item->childItems();
        // A path view places its delegates along its path, made in the order the user turned
        // it to them: they are shown by their row.
        if (object->inherits("QQuickPathView")) {
            const auto row = [](QQuickItem *delegate) {
                QQmlContext *context = qmlContext(delegate);
                return context ? context->contextProperty(QStringLiteral("index")).toInt() : -1;
            };
            std::stable_sort(items.begin(), items.end(),
                             [&row](QQuickItem *a, QQuickItem *b) { return row(a) < row(b); });
        }
        for (QQuickItem *child : qAsConst(items))
            children << child;
    }
    // An item shown under another parent item is dumped there. An object whose deletion is
    // scheduled (the item a Loader let go) is gone at the next turn of the event loop, whether
    // or not the reload ran within the last turn the harness waited for. What a window keeps of
    // the last pointer event it delivered (where the user last clicked) is no part of what a
    // document declares.
    // The model of delegates a control makes for itself from its model (a combo box's, a
    // tumbler's) is made anew whenever the model changes, by a save or by running code alike:
    // it stands after the control's other objects.
    QList<QObject *> remade;
    for (QObject *owner : qAsConst(owners)) {
        for (QObject *child : owner->children()) {
            auto *item = qobject_cast<QQuickItem *>(child);
            if ((!item || !item->parentItem()) && !owners.contains(child)
                && !QObjectPrivate::get(child)->deleteLaterCalled
                && !child->inherits("QQuickPointerEvent"))
                (child->inherits("QQmlInstanceModel") && !qmlContext(child) ? remade : children)
                        << child;
        }
    }
    return children + remade;
}

void dumpObject(QObject *object, int depth, const QString &projectFolder, QString *out)
{
    const QString indent(depth * 2, QLatin1Char(' '));
    *out += indent + typeName(object) + QStringLiteral(" \"") + object->objectName()
            + QStringLiteral("\"\n");
    const QMetaObject *meta = object->metaObject();
    QStringList lines;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        const QString name = QString::fromLatin1(property.name());
        // Structure is dumped through the children; window-system state (focus, placement,
        // the live client's window flags) is not part of what a document declares.
        // How a control last got or lost the focus, and where in it the user last pressed (a
        // place in the control as it was then, before a save resized it), are the history of
        // the user's input.
        static const QStringList skipped {"parent",   "objectName",  "data",   "resources",
                                          "children", "contentItem", "active", "activeFocusItem",
                                          "flags",    "visibility",  "screen", "transientParent",
                                          "modality", "focusReason", "pressX", "pressY"};
        const bool windowPlacement = object->isWindowType()
                && (name == QLatin1String("x") || name == QLatin1String("y"));
        // A name declared again further down the class chain (a window's visible, a property a
        // save declared anew) is what QML reads by that name: the last declaration.
        const bool redeclared = meta->indexOfProperty(property.name()) != i;
        if (!property.isReadable() || name.startsWith(QLatin1String("__")) || skipped.contains(name)
            || windowPlacement || redeclared)
            continue;
        const QVariant read = property.read(object);
        // Functions are compared through the bindings and handlers that call them: a function
        // replaced by hot reload is a property, one loaded from a document a method.
        if (read.userType() == qMetaTypeId<QJSValue>() && read.value<QJSValue>().isCallable())
            continue;
        QString value = valueText(read);
        // A list (states, transitions, animations) shows its entries in order. Only a list is
        // looked up in the object's QML property cache: the cache that the objects of a dynamic
        // meta-object of their own kind share (a path view's attached objects) can name the
        // meta-object of one deleted since.
        if (QByteArray(property.typeName()).startsWith("QQmlListProperty<")) {
            const QQmlListReference list(object, property.name(), qmlEngine(object));
            if (list.isValid() && list.canCount() && list.canAt())
                value = listText(list);
        }
        // A view's model shows its rows, wherever the model object lives.
        if (const auto *model = qobject_cast<const QAbstractItemModel *>(read.value<QObject *>()))
            value += QLatin1Char(' ') + rowsText(model);
        if (!projectFolder.isEmpty())
            value.replace(projectFolder, QStringLiteral("<project>"));
        lines << indent + QStringLiteral("  .") + name + QStringLiteral(" = ") + value;
    }
    // The lists that code walks to find an item's objects: the non-visual ones are in
    // resources, and data holds them before the child items. A window's data is its content
    // item's.
    const bool window = qobject_cast<QQuickWindow *>(object);
    if (window || qobject_cast<QQuickItem *>(object)) {
        for (const char *list : {"data", "resources"}) {
            if (window && qstrcmp(list, "data") != 0)
                continue;
            lines << indent + QStringLiteral("  .") + QLatin1String(list) + QStringLiteral(" = ")
                            + listText(QQmlListReference(object, list));
        }
    }
    if (const auto *model = qobject_cast<const QAbstractItemModel *>(object))
        lines << indent + QStringLiteral("  .rows = ") + rowsText(model);
    lines.sort();
    for (const QString &line : qAsConst(lines))
        *out += line + QLatin1Char('\n');
    for (QObject *child : childrenInOrder(object))
        dumpObject(child, depth + 1, projectFolder, out);
}

// What the client puts over a loaded project: an item made in the root's context from a
// document of its own, the last child of the window's content item.
void addOverlay(QObject *root)
{
    auto *window = qobject_cast<QQuickWindow *>(root);
    QQmlEngine *engine = qmlEngine(root);
    if (!window || !engine)
        return;
    QQmlComponent component(engine);
    component.setData("import QtQuick 2.12\nItem { objectName: \"overlay\"; z: 1000 }\n",
                      QUrl(QStringLiteral("qrc:/harness/Overlay.qml")));
    auto *item = qobject_cast<QQuickItem *>(component.create(qmlContext(root)));
    if (!item) {
        qWarning("HotReloadHarness: no overlay: %s", qPrintable(component.errorString()));
        return;
    }
    item->setParentItem(window->contentItem());
    item->setParent(window->contentItem());
}

// The driver reloads in a call it queues to the live engine. The watch delivers that call
// itself and calls back once it returns, before the event loop goes on.
class ReloadWatch : public QObject
{
public:
    ReloadWatch(ZentoLiveEngine *engine, std::function<void()> afterReload)
        : m_afterReload(std::move(afterReload))
    {
        connect(engine, &ZentoLiveEngine::beforeLoadingDocument, this,
                [this] { m_reloaded = true; });
        engine->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_delivering || event->type() != QEvent::MetaCall)
            return false;
        m_delivering = true;
        m_reloaded = false;
        QCoreApplication::sendEvent(watched, event);
        m_delivering = false;
        if (m_reloaded)
            m_afterReload();
        return true;
    }

private:
    std::function<void()> m_afterReload;
    bool m_delivering = false;
    bool m_reloaded = false;
};

void writeFiles(const QString &root, const HotReloadHarness::Files &files)
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(it.value());
    }
}
} // namespace

HotReloadHarness::HotReloadHarness(bool sdk)
    : m_sdk(sdk)
    , m_qml(new QQmlApplicationEngine)
    , m_engine(new ZentoLiveEngine)
{
    if (m_sdk)
        m_application.reset(initializeSdkEngine(m_qml.data()));
    m_engine->setQmlEngine(m_qml.data());
    m_engine->setWelcomeView(QStringLiteral("qrc:/qml/Main.qml"));
    m_engine->setBasePath(m_dir.path());
    m_engine->setProjectName(QStringLiteral("P"));
}

HotReloadHarness::~HotReloadHarness()
{
    m_engine.reset();
    m_qml.reset();
    m_application.reset();
}

void HotReloadHarness::setAfterReload(const Input &afterReload)
{
    m_reloadWatch.reset(afterReload ? new ReloadWatch(m_engine.data(),
                                                      [this, afterReload] {
                                                          if (QObject *root = liveRoot())
                                                              afterReload(root);
                                                      })
                                    : nullptr);
}

QObject *HotReloadHarness::liveRoot() const
{
    return m_engine->liveObject();
}

void HotReloadHarness::waitForWorker()
{
    QAtomicInt done = 0;
    m_engine->worker()->invokeDoWork([&done] { done = 1; });
    if (!QTest::qWaitFor([&done] { return done.loadAcquire() == 1; }, 10000))
        qWarning("HotReloadHarness: the live engine's worker did not finish");
    QCoreApplication::sendPostedEvents();
}

void HotReloadHarness::push(const Files &files)
{
    for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
        m_project.insert(it.key(), it.value());
        m_engine->updateDocument(it.key(), it.value());
    }
}

bool HotReloadHarness::load(const Files &files)
{
    m_engine->setBulkRunning(true);
    push(files);
    m_engine->setBulkRunning(false);
    m_engine->setActiveDocument(QStringLiteral("qml/Main.qml"));
    waitForWorker();
    if (m_overlay && m_engine->liveObject())
        addOverlay(m_engine->liveObject());
    return m_engine->liveObject() != nullptr;
}

HotReloadHarness::Result HotReloadHarness::apply(const Files &changed, const Input &input)
{
    return apply(QList<Files> {changed}, input);
}

namespace {

// Lets a tree finish what it left for later turns of the event loop (the component library's
// deferred builds): at least 400 ms, then until two dumps a little apart agree, since a loaded
// machine can run those turns late.
void settle(QObject *root, const QString &folder)
{
    QTest::qWait(400);
    if (!root)
        return;
    QPointer<QObject> guard(root);
    QString last = HotReloadHarness::dump(root, folder);
    for (int i = 0; i < 50 && guard; ++i) {
        QTest::qWait(100);
        if (!guard)
            return;
        const QString now = HotReloadHarness::dump(root, folder);
        if (now == last)
            return;
        last = now;
    }
}

} // namespace

HotReloadHarness::Result HotReloadHarness::apply(const QList<Files> &saves, const Input &input)
{
    Result result;
    QStringList log;
    std::optional<LogCapture> capture(&log);

    QPointer<QObject> before = m_engine->liveObject();
    if (m_history && before) {
        m_history(before.data());
        QCoreApplication::processEvents();
    }
    for (const Files &changed : saves) {
        push(changed);
        waitForWorker();
    }
    // The store's reload timer runs out, then the driver reloads through the worker.
    if (!QTest::qWaitFor([this] { return !m_engine->reloadTimer()->isActive(); },
                         ZentoLiveEngine::ReloadDelay * 80))
        qWarning("HotReloadHarness: the reload timer did not run out");
    waitForWorker();

    capture.reset();
    result.log = log.join(QLatin1Char('\n'));
    // What the reload let go (a view's released items) is deleted at the next turn of the event
    // loop, before anything is shown; the reload may have run within the turn waited for last.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // What the changed objects leave for the next turns of the event loop is done first, as
    // the running client would do it.
    if (m_sdk)
        settle(m_engine->liveObject(), projectFolder());
    QObject *root = m_engine->liveObject();
    result.loaded = root != nullptr;
    result.hot = root && before && root == before.data();
    if (root)
        result.live = dump(root, projectFolder());

    // A fresh load of the changed project as the client stored it (with its hidden auto-id
    // properties, as its own full reload would load it), from a folder of its own. The stored
    // texts must be the saved files apart from those properties.
    QTemporaryDir freshDir;
    Files stored;
    QStringList storedDiffers;
    for (auto it = m_project.constBegin(); it != m_project.constEnd(); ++it) {
        QFile file(m_dir.filePath(QStringLiteral("P/") + it.key()));
        QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (it.key().endsWith(QLatin1String(".qml")) && withoutAutoIds(text) != it.value())
            storedDiffers << it.key();
        stored.insert(it.key(), text);
    }
    writeFiles(freshDir.path(), stored);
    QScopedPointer<ZentoApplication> freshApplication;
    QQmlEngine freshEngine;
    if (m_sdk)
        freshApplication.reset(initializeSdkEngine(&freshEngine));
    QQmlComponent component(&freshEngine,
                            QUrl::fromLocalFile(freshDir.filePath(QStringLiteral("qml/Main.qml"))));
    QScopedPointer<QObject> fresh(component.create());
    // The reload driver shows the project's window; so does the fresh load.
    if (auto *window = qobject_cast<QQuickWindow *>(fresh.data()))
        window->show();
    if (m_overlay && fresh)
        addOverlay(fresh.data());
    if (m_history && fresh) {
        m_history(fresh.data());
        QCoreApplication::processEvents();
    }
    // What the loaded objects leave for the next turns of the event loop (the component
    // library's deferred builds) is done before the dump, as in the running tree.
    if (m_sdk)
        settle(fresh.data(), freshDir.path());
    if (!storedDiffers.isEmpty())
        result.fresh = QStringLiteral("stored text differs from the saved file: ")
                + storedDiffers.join(QLatin1Char(' '));
    else if (fresh)
        result.fresh = dump(fresh.data(), freshDir.path());
    else
        result.fresh = component.errorString();

    if (input && root && fresh) {
        input(root);
        input(fresh.data());
        QCoreApplication::processEvents();
        result.liveAfterInput = dump(root, projectFolder());
        result.freshAfterInput = dump(fresh.data(), freshDir.path());
    }
    return result;
}

QString HotReloadHarness::dump(QObject *root, const QString &projectFolder)
{
    QString out;
    // Layouts that wait for the next frame (positioners) are settled first.
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        QQuickWindowPrivate::get(window)->polishItems();
    if (root)
        dumpObject(root, 0, projectFolder, &out);
    return out;
}

QObject *HotReloadHarness::findNamed(QObject *root, const QString &name)
{
    if (!root || root->objectName() == name)
        return root;
    QList<QObject *> below = root->children();
    if (auto *window = qobject_cast<QQuickWindow *>(root))
        below << window->contentItem();
    if (auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems())
            below << child;
    }
    for (QObject *child : qAsConst(below)) {
        if (QObject *found = findNamed(child, name))
            return found;
    }
    return nullptr;
}

QByteArray HotReloadHarness::difference(const QString &live, const QString &fresh)
{
    const QStringList a = live.split(QLatin1Char('\n')), b = fresh.split(QLatin1Char('\n'));
    int i = 0;
    while (i < a.size() && i < b.size() && a.at(i) == b.at(i))
        ++i;
    return QStringLiteral("line %1\n  live:  %2\n  fresh: %3")
            .arg(i + 1)
            .arg(a.mid(i, 3).join(QStringLiteral(" | ")), b.mid(i, 3).join(QStringLiteral(" | ")))
            .toUtf8();
}

void HotReloadHarness::turnWheel(QQuickItem *item, int notches, Qt::Orientation across)
{
    QQuickWindow *window = item->window();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    const int step = notches > 0 ? 120 : -120;
    const QPoint angle = across == Qt::Horizontal ? QPoint(step, 0) : QPoint(0, step);
    // A flickable takes in a wheel event only when it comes later than the one before; how far
    // it flicks follows the time between the events' stamps.
    static ulong timestamp = 0;
    for (int i = 0; i < qAbs(notches); ++i) {
        QWheelEvent event(at, window->mapToGlobal(at.toPoint()), QPoint(), angle, Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        event.setTimestamp(timestamp += 20);
        QCoreApplication::sendEvent(window, &event);
        QTest::qWait(20);
    }
    QVERIFY(QTest::qWaitFor(
            [item] {
                return !item->property("moving").toBool() && !item->property("flicking").toBool();
            },
            5000));
}
