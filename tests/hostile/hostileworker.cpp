/*
 * Puts each QML type it is given through hostile property writes, method calls and destruction,
 * printing a tagged line to stdout for each step. A type is first created alone as a probe, then
 * inside a container that gives it the parent it needs, and finally in a second container where
 * its own signals destroy it. Steps are printed before they run, so the last line names the
 * culprit if the process dies or hangs. Engine, window and reference object are shared by all
 * types, while the script helpers belong to one container and must be bound again for the next.
 */
#include "hostileworker.h"

#include "hostilecatalogue.h"
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qmetaobject.h>
#include <QtCore/qpointer.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtCore/qtemporarydir.h>
#include <QtGui/qcolor.h>
#include <QtQml/qjsengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlproperty.h>
#include <QtQml/private/qqmlproperty_p.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickwindow.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>

namespace {

// Never reset: writeProperties() compares the count before and after a write to learn whether the
// write caused a warning.
int warningCount = 0;
QtMessageHandler previousHandler = nullptr;

void countingHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Warnings are counted instead of shown, and only fatal messages reach the previous handler.
    // HOSTILE_VERBOSE prints them all, cut to 300 characters so that one quoting the 1 MB string
    // stays readable.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        ++warningCount;
    if (type == QtFatalMsg && previousHandler)
        previousHandler(type, context, message);
    if (qEnvironmentVariableIsSet("HOSTILE_VERBOSE"))
        fprintf(stderr, "%s\n", qPrintable(message.left(300)));
}

void report(const char *tag, const QString &text)
{
    // Flushed line by line, because a pipe buffers stdout and a crash would lose the very line
    // that names the step.
    fprintf(stdout, "%s %s\n", tag, text.toUtf8().constData());
    fflush(stdout);
}

// True when the meta-object comes from a Qt library rather than from this program (which
// links the SDK statically) or from a QML file (whose meta-objects are built at run time).
bool isQtMetaObject(const QMetaObject *metaObject)
{
    // The address of a function of this program tells which file the program was loaded from. A
    // meta-object found in that same file is the program's own or the SDK's, and one found in
    // another loaded file counts as Qt's.
    static Dl_info self;
    static const bool selfKnown = dladdr(reinterpret_cast<void *>(&runHostileWorker), &self) != 0;
    Dl_info info;
    if (!dladdr(metaObject, &info) || !info.dli_fname)
        return false; // built at run time: declared in QML
    return !(selfKnown && qstrcmp(info.dli_fname, self.dli_fname) == 0);
}

const QMetaObject *declaringMetaObject(const QMetaObject *metaObject, int propertyIndex,
                                       bool method)
{
    // An offset is the index of the first member a class adds itself. With index 3 and a class
    // whose own properties start at 5, the walk goes up until a class starts at 3 or lower, and
    // that class declared it.
    while (metaObject
           && propertyIndex < (method ? metaObject->methodOffset() : metaObject->propertyOffset()))
        metaObject = metaObject->superClass();
    return metaObject;
}

// "Class.property" of the Qt type that owns the property (followed through aliases), or an
// empty string when the property is the SDK's.
QString qtOwner(QObject *object, int propertyIndex)
{
    // The alias has to be followed first: an SDK property that merely forwards to a Qt text item
    // is declared in QML, yet it is Qt's setter that accepts or refuses the value.
    QObject *owner = nullptr;
    QQmlPropertyIndex ownerIndex;
    QQmlPropertyPrivate::findAliasTarget(object, QQmlPropertyIndex(propertyIndex), &owner,
                                         &ownerIndex);
    if (!owner || !ownerIndex.isValid())
        return QString();
    const QMetaObject *declaring
            = declaringMetaObject(owner->metaObject(), ownerIndex.coreIndex(), false);
    if (!declaring || !isQtMetaObject(declaring))
        return QString();
    // The name is read from the alias target, so an alias called "label" may be reported as
    // "QQuickText.text".
    return QStringLiteral("%1.%2").arg(
            QString::fromLatin1(declaring->className()),
            QString::fromLatin1(owner->metaObject()->property(ownerIndex.coreIndex()).name()));
}

// The object a container names "target", published as its "hostileTarget" property.
QObject *hostileTarget(QObject *container)
{
    // Gives nullptr when the container lacks the property or the property holds no object.
    return container->property("hostileTarget").value<QObject *>();
}

bool inheritsClass(const QMetaObject *metaObject, const char *className)
{
    // Compares names up the whole chain, so subclasses match too and no header of the class is
    // needed, which qobject_cast would require.
    for (; metaObject; metaObject = metaObject->superClass()) {
        if (qstrcmp(metaObject->className(), className) == 0)
            return true;
    }
    return false;
}

// Item geometry is Qt's, but SDK items react to it.
const QSet<QByteArray> &qtPropertiesToWrite()
{
    // Other properties declared by Qt are left out of both write passes, which keeps those about
    // the SDK's own behaviour.
    static const QSet<QByteArray> names = {"x",        "y",       "width",   "height",  "scale",
                                           "rotation", "opacity", "visible", "enabled", "z"};
    return names;
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    const int ta = a.userType();
    const int tb = b.userType();
    const bool realA = ta == QMetaType::Double || ta == QMetaType::Float;
    const bool realB = tb == QMetaType::Double || tb == QMetaType::Float;
    // One floating-point side is enough to compare as numbers, so an int 3 and a real 3.0 are the
    // same value.
    if (realA || realB) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        // NaN equals NaN here, unlike with ==, since a property that held NaN before and after a
        // write has not changed.
        if (std::isnan(x) || std::isnan(y))
            return std::isnan(x) && std::isnan(y);
        // The exact test must stay beside the fuzzy one, which fails for two equal infinities
        // because their difference is NaN. Comparing as float lets 0.1 stored in a float property
        // equal the double 0.1.
        return x == y || qFuzzyCompare(float(x), float(y));
    }
    return a == b;
}

// The property of the reference object that holds values of the property's type as a plain
// QML property would, or nullptr when the type has none (objects, lists, var).
const char *referenceProperty(const QMetaProperty &property)
{
    // Tested before the switch because an enum can have a type id of its own that no case lists.
    // Enums are compared as integers by writeProperties().
    if (property.isEnumType())
        return "int_";
    switch (property.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        return "int_";
    case QMetaType::Double:
    case QMetaType::Float:
        return "real_";
    case QMetaType::QString:
        return "string_";
    case QMetaType::QUrl:
        return "url_";
    case QMetaType::QColor:
        return "color_";
    case QMetaType::QPointF:
    case QMetaType::QPoint:
        return "point_";
    case QMetaType::QSizeF:
    case QMetaType::QSize:
        return "size_";
    case QMetaType::QRectF:
    case QMetaType::QRect:
        return "rect_";
    // Values are still written to properties of these types, bool among them, but the outcome is
    // not compared with a plain property.
    default:
        return nullptr;
    }
}

// Labels for the array built by the script function hostileValues(), in the same order. Index 4
// must be "-1" here and -1 there, so an entry added, moved or removed in one has to be changed in
// the other.
const char *const valueNames[] = {"NaN",
                                  "+Infinity",
                                  "-Infinity",
                                  "0",
                                  "-1",
                                  "1e30",
                                  "-1e30",
                                  "2^31",
                                  "\"\"",
                                  "1 MB string",
                                  "null",
                                  "undefined",
                                  "an object",
                                  "an array",
                                  "an empty array",
                                  "a destroyed object",
                                  "the object itself"};
constexpr int valueCount = int(sizeof(valueNames) / sizeof(valueNames[0]));

struct Container
{
    QString qml; // with %1 for the target's declaration
};

// Runs types one after another on one engine and window. It is a QObject so that signals can be
// connected to destroySender(), and because Q_OBJECT stands in a .cpp file, the moc output is
// included at the end.
class Worker : public QObject
{
    Q_OBJECT
public:
    explicit Worker(bool onlyGl);
    ~Worker() override;
    void runType(const HostileType &type);
    QString takeCounts();

public Q_SLOTS:
    void destroySender();

private:
    QString containerFor(const HostileType &type, const QMetaObject *metaObject) const;
    QObject *create(const QString &qml, QString *error);
    void frames(QObject *container, int count);
    bool known(const QString &what) const;
    void step(const QString &what);
    void writeProperties(QObject *target, QObject *container, const QJSValueList &values);
    void callMethods(QObject *target, QObject *container, const QJSValueList &values);
    void destroyInHandlers(const QString &qml);
    void bind(QObject *container);
    QJSValueList hostileValues(QObject *target, QObject *container);

    bool m_onlyGl;
    // Declared before the window and the script values, since members are destroyed in reverse
    // order and the engine must outlive them.
    QQmlEngine m_engine;
    ZentoApplication *m_application = nullptr;
    QQuickWindow m_window;
    QTemporaryDir m_folder;
    // Plain QML properties, one for each name that referenceProperty() can return. They show what
    // the engine itself makes of a value.
    QObject *m_reference = nullptr;
    // The three helpers are functions of the container last given to bind() and run in its
    // context.
    QJSValue m_write;
    QJSValue m_call;
    QJSValue m_values;
    QString m_key;
    // The object that destroySender() may destroy. It turns null by itself once that object is
    // gone, which is how destroyInHandlers() knows when to stop writing.
    QPointer<QObject> m_victim;
    // These three count what has been tried since the last takeCounts().
    int m_properties = 0;
    int m_writes = 0;
    int m_calls = 0;
};

Worker::Worker(bool onlyGl)
    : m_onlyGl(onlyGl)
{
    // The SDK is set up before the handler is installed, so messages from its setup still go to
    // the previous handler and are not counted.
    m_application = initializeSdkEngine(&m_engine);
    // Storage goes to the temporary folder, so a run leaves nothing behind in the user's own data.
    m_engine.setOfflineStoragePath(m_folder.filePath(QStringLiteral("storage")));
    previousHandler = qInstallMessageHandler(countingHandler);
    m_window.resize(320, 240);
    m_window.show();

    QString error;
    m_reference = create(QStringLiteral("import QtQuick 2.15\nQtObject { property int int_; "
                                        "property real real_; property string string_; "
                                        "property url url_; property color color_; "
                                        "property point point_; property size size_; "
                                        "property rect rect_ }"),
                         &error);
}

Worker::~Worker()
{
    // Has to go while the engine still exists, and the engine is destroyed only after this body
    // has run.
    delete m_reference;
    qInstallMessageHandler(previousHandler);
}

QString Worker::takeCounts()
{
    // Properties, writes and calls in that order. Twelve properties that each take all 17 values,
    // with no step skipped, give 204 writes. Reading resets the counts, so each type reports only
    // its own.
    const QString counts = QStringLiteral("%1 %2 %3").arg(m_properties).arg(m_writes).arg(m_calls);
    m_properties = m_writes = m_calls = 0;
    return counts;
}

void Worker::destroySender()
{
    QObject *victim = sender();
    // Ignores senders other than the current victim, and every sender once m_victim has been
    // cleared. Several signals may arrive before the deletion takes place; each prints a step, but
    // the object is deleted once.
    if (!victim || victim != m_victim)
        return;
    const QMetaMethod signal = victim->metaObject()->method(senderSignalIndex());
    step(QStringLiteral("destroyed in its handler of %1").arg(QString::fromLatin1(signal.name())));
    victim->deleteLater(); // as destroy() in a QML handler does
}

QObject *Worker::create(const QString &qml, QString *error)
{
    QQmlComponent component(&m_engine);
    // The file name is only the base for relative URLs and the name in error messages; the text
    // comes from memory and no such file is written.
    component.setData(qml.toUtf8(),
                      QUrl::fromLocalFile(m_folder.filePath(QStringLiteral("Hostile.qml"))));
    QObject *object = component.create();
    if (!object) {
        QStringList messages;
        for (const QQmlError &e : component.errors())
            messages.append(e.description());
        *error = messages.join(QStringLiteral("; "));
        return nullptr;
    }
    // A container has no QObject parent, so wrapping it with newQObject() could otherwise hand it
    // to the garbage collector, which might delete it while this class still uses it. Callers
    // delete it themselves.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    // Only items can be shown, so only they join the window's scene and take part in rendering.
    // The reference object is a plain QtObject and stays outside.
    if (auto *item = qobject_cast<QQuickItem *>(object))
        item->setParentItem(m_window.contentItem());
    return object;
}

QString Worker::containerFor(const HostileType &type, const QMetaObject *metaObject) const
{
    // Z holds the types the surroundings need and H the type under test, so a type from an older
    // module cannot clash with its namesake in Zento.
    QString imports = QStringLiteral("import QtQuick 2.15\nimport Zento 3.0 as Z\n%1 as H\n")
                              .arg(type.importLine());
    const QString target = QStringLiteral("H.%1 { id: target }").arg(type.name);
    const QString model = QStringLiteral(
            "ListModel { id: source; ListElement { name: 'a'; value: 3 } "
            "ListElement { name: 'b'; value: 1 } ListElement { name: 'c'; value: 2 } }\n");
    // Reading each row through the proxy makes it compute its result, so the hostile values in a
    // filter, sorter or role are really used.
    const QString poke = QStringLiteral(
            "function hostilePoke() { for (var i = 0; i < proxy.count; ++i) proxy.get(i); }\n");
    QString body;
    // These do nothing on their own, so they are placed in the matching list of a proxy model that
    // has three rows to work on.
    if (inheritsClass(metaObject, "qqsfpm::Filter") || inheritsClass(metaObject, "qqsfpm::Sorter")
        || inheritsClass(metaObject, "qqsfpm::ProxyRole")) {
        const char *list = inheritsClass(metaObject, "qqsfpm::Filter") ? "filters"
                : inheritsClass(metaObject, "qqsfpm::Sorter")          ? "sorters"
                                                                       : "proxyRoles";
        body = model
                + QStringLiteral("Z.SortFilterProxyModel { id: proxy; sourceModel: source; "
                                 "%1: [ %2 ] }\n")
                          .arg(QLatin1String(list), target)
                + poke;
    } else if (inheritsClass(metaObject, "QQmlSortFilterProxyModel")
               || inheritsClass(metaObject, "qqsfpm::QQmlSortFilterProxyModel")) {
        // The type under test is the proxy itself here, and the alias lets the shared poke
        // function find it under the same name.
        body = model + QStringLiteral("H.%1 { id: target; sourceModel: source }\n").arg(type.name)
                + QStringLiteral("property alias proxy: target\n") + poke;
    } else if (inheritsClass(metaObject, "Box2DFixture")) {
        // The world does not run by itself. It advances by 1/60 second for each poke, which ties
        // the physics to frames() and keeps it off the clock.
        body = QStringLiteral(
                       "Z.World { id: world; running: false }\n"
                       "Item { id: bodyItem; width: 20; height: 20\n"
                       "  Z.Body { world: world; target: bodyItem; bodyType: Z.Body.Dynamic; "
                       "%1 } }\n"
                       "function hostilePoke() { world.step(1 / 60); }\n")
                       .arg(target);
    } else if (inheritsClass(metaObject, "Box2DBody")) {
        // The word target has two roles here: as an id it marks the type under test, and as a
        // property it names the item the body moves.
        body = QStringLiteral("Z.World { id: world; running: false }\n"
                              "Item { id: bodyItem; width: 20; height: 20 }\n"
                              "H.%1 { id: target; world: world; target: bodyItem; "
                              "bodyType: Z.Body.Dynamic; Z.Box { width: 10; height: 10 } }\n"
                              "function hostilePoke() { world.step(1 / 60); }\n")
                       .arg(type.name);
    } else if (inheritsClass(metaObject, "Box2DJoint")) {
        // A joint needs two bodies to connect, so two dynamic boxes are placed 40 units apart.
        body = QStringLiteral("Z.World { id: world; running: false }\n"
                              "Item { id: itemA; width: 20; height: 20\n"
                              "  Z.Body { id: bodyA; world: world; target: itemA; "
                              "bodyType: Z.Body.Dynamic; Z.Box { width: 10; height: 10 } } }\n"
                              "Item { id: itemB; x: 40; width: 20; height: 20\n"
                              "  Z.Body { id: bodyB; world: world; target: itemB; "
                              "bodyType: Z.Body.Dynamic; Z.Box { width: 10; height: 10 } } }\n"
                              "H.%1 { id: target; bodyA: bodyA; bodyB: bodyB }\n"
                              "function hostilePoke() { world.step(1 / 60); }\n")
                       .arg(type.name);
    } else if (inheritsClass(metaObject, "QmlKXTableModelColumn")) {
        body = QStringLiteral("Z.DynamicTableModel { id: table; rows: [{name: 'a'}, "
                              "{name: 'b'}]; %1 }\n"
                              "function hostilePoke() { for (var r = 0; r < table.rowCount; "
                              "++r) table.getRow(r); }\n")
                       .arg(target);
    } else {
        // These types get no hostilePoke(), which is why frames() looks the function up before
        // calling it.
        body = target + QLatin1Char('\n');
    }
    // The "destroyed object" of the table: made and destroyed as QML code does it.
    // Values are written and methods called from functions of the container, as QML code
    // of a project would (with the project's QML context).
    const QString helpers = QStringLiteral(
            "function hostileWrite(o, n, v) { o[n] = v; }\n"
            "function hostileCall(o, n, v, count) { var a = []; "
            "for (var i = 0; i < count; ++i) a.push(v); return o[n].apply(o, a); }\n"
            "function hostileValues(self, destroyed) { "
            "var big = new Array(1024 * 1024 + 1).join('x'); "
            "return [NaN, Infinity, -Infinity, 0, -1, 1e30, -1e30, 2147483648, '', big, null, "
            "undefined, {a: NaN, x: -1, y: 1e30, width: Infinity, text: ''}, "
            "[Qt.point(NaN, Infinity), 1e30, '', null, {}], [], destroyed, self]; }\n");
    // destroy() only queues the deletion, so the returned object is still alive at this point. The
    // C++ hostileValues() delivers the deletion before the value is used.
    const QString factory = helpers
            + QStringLiteral("Component { id: hostileFactory; QtObject {} }\n"
                             "function hostileDestroyed() { var o = "
                             "hostileFactory.createObject(hostileRoot); "
                             "if (o) o.destroy(); return o; }\n");
    // hostileTarget is how C++ reaches the object under test, which an id alone would not allow.
    return imports
            + QStringLiteral("Item { id: hostileRoot; width: 320; height: 240\n"
                             "property QtObject hostileTarget: target\n")
            + factory + body + QStringLiteral("}\n");
}

void Worker::frames(QObject *container, int count)
{
    for (int i = 0; i < count; ++i) {
        // processEvents() does not deliver deletions queued at the current event loop level, so
        // they are sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        // The container is null after the parent has been destroyed, when the frame only shows
        // whether the window still renders.
        if (container && container->metaObject()->indexOfMethod("hostilePoke()") >= 0)
            QMetaObject::invokeMethod(container, "hostilePoke");
        // Grabbing renders the scene at once, so the items' paint code runs within this call
        // instead of at some later time.
        m_window.grabWindow();
    }
    // Picks up deletions queued by the last poke or grab, so none is left over for the caller's
    // next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Steps skipped (and listed by the pass) until their mend lands, so that the rest of the pass
// runs. Huge sizes (NaN, +Infinity, 1e30, 2^31) are tried on every type but those listed here,
// each with the fault that keeps it out.
bool Worker::known(const QString &what) const
{
    // Everything after the second space: "Zento 3 SocialUserImage" gives "SocialUserImage".
    const QString name = m_key.section(QLatin1Char(' '), 2);
    // Matches "property width = 1e30" and "property iconSize = NaN", but not "property width =
    // -1e30" or "property implicitWidth = NaN", because the whole text has to fit.
    static const QRegularExpression hugeSize(QStringLiteral(
            "^property (width|height|\\w*[sS]ize) = (NaN|\\+Infinity|1e30|2\\^31)$"));
    static const QSet<QString> hangsOnHugeSizes = {
            // Fault: with a huge width its worker goes silent past the pass's limit (seen on
            // width = 2^31 and width = +Infinity in full passes, among the other social views;
            // alone it answers in a second). Its country flag takes its size from the width in
            // both directions.
            QStringLiteral("SocialUserImage"),
    };
    if (hangsOnHugeSizes.contains(name) && hugeSize.match(what).hasMatch()) {
        report("KNOWN", m_key + QLatin1Char('|') + what);
        return true;
    }
    return false;
}

void Worker::step(const QString &what)
{
    report("STEP", m_key + QLatin1Char('|') + what);
}

void Worker::bind(QObject *container)
{
    // Must be called again for each new container, since the helpers of the previous one belong to
    // an object that is deleted.
    const QJSValue helpers = m_engine.newQObject(container);
    m_write = helpers.property(QStringLiteral("hostileWrite"));
    m_call = helpers.property(QStringLiteral("hostileCall"));
    m_values = helpers.property(QStringLiteral("hostileValues"));
}

QJSValueList Worker::hostileValues(QObject *target, QObject *container)
{
    bind(container);
    // The function is fetched from the container and called with it as "this", and the result
    // refers to an object that is about to go.
    const QJSValue destroyed = m_engine.newQObject(container)
                                       .property(QStringLiteral("hostileDestroyed"))
                                       .callWithInstance(m_engine.newQObject(container));
    // Without this the object would still exist during the first writes, and the entry would not
    // be a destroyed object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QJSValue array = m_values.call({m_engine.newQObject(target), destroyed});
    Q_ASSERT(array.isArray());
    QJSValueList values;
    // Reads exactly as many elements as there are labels, which keeps values.at(v) and
    // valueNames[v] paired.
    for (int i = 0; i < valueCount; ++i)
        values.append(array.property(quint32(i)));
    return values;
}

void Worker::writeProperties(QObject *target, QObject *container, const QJSValueList &values)
{
    const QMetaObject *metaObject = target->metaObject();
    const QJSValue targetValue = m_engine.newQObject(target);
    // A write may delete the target, directly or through a handler, so both loops and the code
    // after each write check this pointer.
    QPointer<QObject> guard(target);
    for (int p = 0; p < metaObject->propertyCount() && guard; ++p) {
        const QMetaProperty property = metaObject->property(p);
        const QByteArray name = property.name();
        // A list property has no setter and reports itself as not writable, yet QML code can
        // assign to it, so it is let through.
        const bool list = QByteArray(property.typeName()).startsWith("QQmlListProperty");
        if ((!property.isWritable() && !list) || name.startsWith("__"))
            continue;
        const bool qtProperty = isQtMetaObject(declaringMetaObject(metaObject, p, false));
        if (qtProperty && !qtPropertiesToWrite().contains(name))
            continue;
        ++m_properties;
        const char *reference = referenceProperty(property);
        const QMetaProperty referenceProperty = reference
                ? m_reference->metaObject()->property(
                        m_reference->metaObject()->indexOfProperty(reference))
                : QMetaProperty();
        for (int v = 0; v < valueCount && guard; ++v) {
            const QString what
                    = QStringLiteral("property %1 = %2")
                              .arg(QString::fromLatin1(name), QLatin1String(valueNames[v]));
            if (known(what))
                continue;
            step(what);
            ++m_writes;
            // The old value and the warning count must be taken before the write, because the
            // check below depends on what the write changed.
            const QVariant before = property.read(target);
            const int warningsBefore = warningCount;
            // Written by the container's script function instead of QMetaProperty, so the engine
            // converts the value as it would in a project's own code.
            const QJSValue result
                    = m_write.call({targetValue, QString::fromLatin1(name), values.at(v)});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            // A script error has already told the caller about the refusal, and a dead target or a
            // type without a reference leaves nothing to compare.
            if (!guard || result.isError() || !reference || property.userType() == QMetaType::Bool)
                continue;
            // A value the property keeps as a plain property of its type would, but that the
            // object refused (its previous state kept), must have been warned about.
            const QJSValue referenceResult
                    = m_write.call({m_engine.newQObject(m_reference),
                                    QString::fromLatin1(reference), values.at(v)});
            // If a plain property rejects the value as well, the object was right to refuse it.
            if (referenceResult.isError())
                continue;
            QVariant expected = referenceProperty.read(m_reference);
            QVariant after = property.read(target);
            // Enums are brought to int on all three sides, since the reference property holds an
            // int.
            if (property.isEnumType())
                after = after.toInt();
            // Converts to the property's exact type, so that a QPoint property is compared with
            // the rounded point and not with the QPointF of the reference.
            if (expected.canConvert(property.isEnumType() ? int(QMetaType::Int)
                                                          : property.userType()))
                expected.convert(property.isEnumType() ? int(QMetaType::Int) : property.userType());
            QVariant previous = before;
            if (property.isEnumType())
                previous = previous.toInt();
            // Take a size of 100 that is given -1. The plain property now holds -1; if the object
            // still reads 100 and no warning came, the refusal was silent. An object that clamps
            // to 0 has changed its value and is not reported, nor is a write of the value it
            // already had.
            if (!sameValue(after, expected) && sameValue(after, previous)
                && !sameValue(expected, previous) && warningCount == warningsBefore) {
                // Qt's own refusals (of a property of a Qt type, or of an alias straight to one)
                // are listed with the owner; the SDK's fail the pass.
                const QString owner = qtOwner(target, p);
                if (owner.isEmpty())
                    report("SILENT", m_key + QLatin1Char('|') + what);
                else
                    report("QTSILENT",
                           m_key + QLatin1Char('|') + what
                                   + QStringLiteral(" (by Qt's %1)").arg(owner));
            }
        }
        // One frame for each property, not for each value, so rendering sees the state that the
        // last value left.
        if (guard)
            frames(container, 1);
    }
}

void Worker::callMethods(QObject *target, QObject *container, const QJSValueList &values)
{
    const QMetaObject *metaObject = target->metaObject();
    const QJSValue targetValue = m_engine.newQObject(target);
    QPointer<QObject> guard(target);
    // Holds name and parameter count, such as "seek1". Overloads with equal counts are tried once,
    // because script code calls them by name and cannot single one out here.
    QSet<QByteArray> done;
    for (int m = 0; m < metaObject->methodCount() && guard; ++m) {
        const QMetaMethod method = metaObject->method(m);
        if (method.access() != QMetaMethod::Public
            || (method.methodType() != QMetaMethod::Method
                && method.methodType() != QMetaMethod::Slot))
            continue;
        // Destruction has steps of its own later, and a call to it here would end the loop early.
        // Underscore names, the container's poke function and methods declared by Qt are left out
        // too.
        const QByteArray name = method.name();
        if (name.startsWith('_') || name == "destroy" || name == "deleteLater"
            || name == "hostilePoke" || isQtMetaObject(declaringMetaObject(metaObject, m, true)))
            continue;
        const int count = method.parameterCount();
        if (done.contains(name + QByteArray::number(count)))
            continue;
        done.insert(name + QByteArray::number(count));
        // A method without parameters is called once, as the value would make no difference. Its
        // label still shows the first one, as in "call reset(0 x NaN)".
        for (int v = 0; v < (count ? valueCount : 1) && guard; ++v) {
            const QString what = QStringLiteral("call %1(%2 x %3)")
                                         .arg(QString::fromLatin1(name))
                                         .arg(count)
                                         .arg(QLatin1String(valueNames[v]));
            if (known(what))
                continue;
            step(what);
            ++m_calls;
            // The same value fills every parameter: with -1 and a count of 3 the call is f(-1, -1,
            // -1).
            m_call.call({targetValue, QString::fromLatin1(name), values.at(v), count});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        if (guard)
            frames(container, 1);
    }
}

void Worker::destroyInHandlers(const QString &qml)
{
    QString error;
    QPointer<QObject> container = create(qml, &error);
    if (!container)
        return;
    QObject *target = hostileTarget(container);
    if (!target) {
        delete container;
        return;
    }
    // Set before the connections are made, because destroySender() ignores any sender that is not
    // the victim.
    m_victim = target;
    bind(container);
    const QMetaObject *metaObject = target->metaObject();
    // The slot is connected by index, which lets signals with any parameters reach one slot that
    // takes none.
    const int slot = staticMetaObject.indexOfSlot("destroySender()");
    for (int m = 0; m < metaObject->methodCount(); ++m) {
        const QMetaMethod method = metaObject->method(m);
        // destroyed comes when the object is already going, so deleting it then would prove
        // nothing.
        if (method.methodType() == QMetaMethod::Signal && method.name() != "destroyed"
            && method.name() != "objectNameChanged")
            QMetaObject::connect(target, m, this, slot);
    }
    // Writes make the object emit its change signals; the first handler destroys it.
    const QJSValue targetValue = m_engine.newQObject(target);
    // Four different values, because a change signal is usually sent only for a real change: a
    // property that starts at 0 ignores 0 but changes on -1.
    const QJSValueList values
            = {QJSValue(-1), QJSValue(0), QJSValue(QString()), QJSValue(QJSValue::NullValue)};
    QStringList names; // the meta-object of a QML type goes with its last object
    for (int p = 0; p < metaObject->propertyCount(); ++p) {
        const QMetaProperty property = metaObject->property(p);
        if (property.isWritable() && property.hasNotifySignal()
            && (!isQtMetaObject(declaringMetaObject(metaObject, p, false))
                || qtPropertiesToWrite().contains(property.name())))
            names.append(QString::fromLatin1(property.name()));
    }
    for (const QString &name : qAsConst(names)) {
        for (const QJSValue &value : values) {
            // Leaves only the inner loop. The remaining names then end at this same test without
            // another write.
            if (!m_victim)
                break;
            m_write.call({targetValue, name, value});
            frames(container, 1);
        }
    }
    // The parent runs on for two more frames without the child it declared.
    frames(container, 2);
    // Cleared before the parent goes, so that a target that survived and sends signals while being
    // destroyed no longer triggers the slot.
    m_victim.clear();
    step(QStringLiteral("destroying the parent"));
    delete container;
    frames(nullptr, 1);
}

void Worker::runType(const HostileType &type)
{
    m_key = type.key();
    report("TYPE", m_key);
    if (!type.creatable) {
        report("NOTCREATABLE", m_key + QLatin1Char('|') + type.noCreationReason);
        return;
    }
    if (known(QStringLiteral("create")))
        return;
    step(QStringLiteral("create"));
    QString error;
    // The probe has no special parent, because its meta-object is needed first to choose the right
    // container.
    const QString plain = QStringLiteral("import QtQuick 2.15\n%1 as H\nItem { property QtObject "
                                         "hostileTarget: target; H.%2 { id: target } }\n")
                                  .arg(type.importLine(), type.name);
    QObject *probe = create(plain, &error);
    if (!probe) {
        report("UNAVAILABLE", m_key + QLatin1Char('|') + error);
        return;
    }
    QObject *probeTarget = hostileTarget(probe);
    const QMetaObject *metaObject = probeTarget->metaObject();
    bool gl = false;
    // Searches all descendants, since a composite type may use such an item deep inside while its
    // own class shows nothing of it.
    const QList<QObject *> tree = probe->findChildren<QObject *>();
    for (QObject *object : tree) {
        if (inheritsClass(object->metaObject(), "QQuickFramebufferObject")
            || inheritsClass(object->metaObject(), "QQuickShaderEffect")
            || inheritsClass(object->metaObject(), "QQuickOpenGLShaderEffect"))
            gl = true;
    }
    // Must come before the probe is deleted, because the meta-object of a type written in QML can
    // go with its last object.
    const QString qml = containerFor(type, metaObject);
    delete probe;
    if (gl)
        report("GL", m_key);
    // In a run for GL types only, the others end here, after the probe but before any hostile
    // step.
    if (m_onlyGl && !gl)
        return;

    step(QStringLiteral("create in its parent"));
    QObject *container = create(qml, &error);
    if (!container) {
        report("UNAVAILABLE", m_key + QLatin1Char('|') + error);
        return;
    }
    // Guarded because each of the following steps can delete the target while the container lives
    // on.
    QPointer<QObject> target = hostileTarget(container);
    frames(container, 2);
    step(QStringLiteral("destroying a second instance"));
    // Also creates and destroys a small object in the container, then one frame runs before the
    // values are used.
    const QJSValueList values = hostileValues(target, container);
    frames(container, 1);
    if (target)
        writeProperties(target, container, values);
    if (target)
        callMethods(target, container, values);

    // Destroyed while in use: removed from under its parent, then the parent runs on.
    if (target && !known(QStringLiteral("destroyed while in use"))) {
        step(QStringLiteral("destroyed while in use"));
        // Deleted directly instead of through deleteLater(), so the parent has no warning before
        // its next two frames.
        delete target.data();
        frames(container, 2);
    }
    step(QStringLiteral("destroying the parent"));
    // Deletes what is left of the container, with or without its target, and the last frame shows
    // the empty window.
    delete container;
    frames(nullptr, 1);
    // Starts from the same QML text, since the first container and its target are gone by now.
    if (!known(QStringLiteral("destroyed in its handler")))
        destroyInHandlers(qml);
}

} // namespace

int runHostileWorker(const QStringList &typeKeys, bool onlyGl)
{
    // One worker serves all keys, so whatever a type leaves in the engine or window is still there
    // for the next.
    Worker worker(onlyGl);
    for (const QString &key : typeKeys) {
        worker.runType(HostileType::fromKey(key));
        report("COUNT", worker.takeCounts());
        // Printed last for each key, so a key without this line did not finish. The return value
        // is 0 whatever was found, because findings are given only in the printed lines.
        report("TYPEDONE", key);
    }
    return 0;
}

#include "hostileworker.moc"
