#ifndef HOTRELOADHARNESS_H
#define HOTRELOADHARNESS_H

#include <QtCore/qlogging.h>
#include <QtCore/qmap.h>
#include <QtCore/qnamespace.h>
#include <QtCore/qpointer.h>
#include <QtCore/qscopedpointer.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qtemporarydir.h>

#include <functional>

class QQmlApplicationEngine;
class QQmlEngine;
class QQuickItem;
class ZentoLiveEngine;

// Collects the messages logged while it lives (they still reach the handler installed before).
class LogCapture
{
public:
    explicit LogCapture(QStringList *lines);
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

private:
    QStringList *m_linesBefore;
    QtMessageHandler m_handlerBefore;
};

// Checks hot reload against a fresh load: loads a project through the live engine's store and
// reload driver, pushes changed files the way a server does, lets the driver reload, and
// compares the running tree with a fresh load of the changed project by a canonical dump.
class HotReloadHarness
{
public:
    using Files = QMap<QString, QByteArray>; // path relative to the project -> content
    using Input = std::function<void(QObject *root)>;

    struct Result
    {
        bool loaded = false;
        bool hot = false; // the running root survived: no full reload happened
        QString live; // dump of the running tree after the reload
        QString fresh; // dump of a fresh load of the changed project
        QString liveAfterInput;
        QString freshAfterInput;
        QString log; // warnings and hot reload messages seen during the reload
    };

    // With sdk, the live engine and the engine of the fresh load are both set up by the SDK, as
    // the client sets its engine up: apps built on the component library load in both.
    explicit HotReloadHarness(bool sdk = false);
    ~HotReloadHarness();

    // Loads a project whose main file is "qml/Main.qml". False when it does not run.
    bool load(const Files &files);
    // Pushes the changed files and waits for the reload. input, when given, then changes
    // something the bindings depend on, in both trees, before the second pair of dumps.
    Result apply(const Files &changed, const Input &input = {});
    // Pushes several saves one after the other, each stored before the next arrives and all
    // within one reload window, then waits for the one reload they cause.
    Result apply(const QList<Files> &saves, const Input &input = {});

    // With an overlay, an item is placed over the content of the running window after the load
    // and over the fresh load's, as the client places its project overlay: an item of no
    // project document, the last of the content item's children.
    void setOverlay(bool overlay) { m_overlay = overlay; }
    // The inputs both trees went through before the change: the running tree gets them after
    // the load, before the changed files are pushed, and the fresh load right after it is made.
    // The first pair of dumps then shows what each tree kept of its past; the pair after the
    // input shows how both answer the same input.
    void setHistory(const Input &history) { m_history = history; }

    // Called with the running root straight after each reload, within the turn of the event
    // loop that ran it: what the reload left to later turns (the deletion of the delegates a
    // view let go) has not run yet.
    void setAfterReload(const Input &afterReload);

    QObject *liveRoot() const;
    // Where the client keeps the project it runs: no message of a reload names it.
    QString projectFolder() const { return m_dir.filePath(QStringLiteral("P")); }
    ZentoLiveEngine *engine() const { return m_engine.data(); }

    // Type without generated suffixes, objectName, the readable properties by name (a list by
    // its entries in order), a model's roles and rows, the entries of an item's data and
    // resources lists and of a window's data (an entry that has no parent marked as released)
    // and the children in order: the child items, then every other object the dumped object or
    // a window's content item owns (a model or timer declared in a window, an item held by a
    // property), apart from those whose deletion is scheduled; hidden auto-id properties left
    // out; projectFolder in values shown as "<project>".
    static QString dump(QObject *root, const QString &projectFolder = QString());
    // The object of that name at or below root, also among the items a view or repeater made
    // (which have no parent object); null when there is none.
    static QObject *findNamed(QObject *root, const QString &name);
    // The first lines where two dumps part, for a failure message.
    static QByteArray difference(const QString &live, const QString &fresh);
    // Turns the mouse wheel over the middle of the item by notches of 15 degrees: away from the
    // user (up, or left with a tilted wheel) for a positive count, towards the user for a
    // negative one. Each notch is a wheel event of its own, sent to the window as the window
    // system sends it, a little after the one before. Then waits until the item comes to rest.
    static void turnWheel(QQuickItem *item, int notches, Qt::Orientation across);

private:
    void push(const Files &files);
    void waitForWorker();

    QTemporaryDir m_dir;
    Files m_project;
    const bool m_sdk;
    bool m_overlay = false;
    Input m_history;
    QScopedPointer<QObject> m_reloadWatch;
    QScopedPointer<QQmlApplicationEngine> m_qml;
    QScopedPointer<ZentoLiveEngine> m_engine;
    QScopedPointer<QObject> m_application; // the SDK's application object of the live engine
};

#endif // HOTRELOADHARNESS_H
