#include "randomproject.h"
#include "randomuser.h"

#include <hotreloadharness.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qdiriterator.h>
#include <QtCore/qregularexpression.h>
#include <QtCore/qset.h>
#include <QtQml/qqmlcontext.h>
#include <QtQml/qqmlexpression.h>
#include <QtQml/qqmlproperty.h>
#include <QtQuick/qquickitem.h>
#include <QtTest/qtest.h>

// Random histories of saves: from a seed, a small project is loaded and saved three to six
// times, each save a random edit of one of its parts. After each save the running tree must
// equal a fresh load of the saved files, before and after an input that changes what bindings
// read, calls the project's functions, emits its signals and makes objects by script. What the
// user did to the objects (typed, toggled) is done again on the fresh load. A full reload is
// allowed (it is a fresh load); a hot result must equal the fresh one.
//
// The test suite runs a fixed set of seeds with the default kinds of edit, and a few with the
// kinds that run in the SDK's engine. To explore more:
//   ZENTO_EXPLORE_HISTORIES=N  runs N histories (from seed ZENTO_EXPLORE_SEED, default 1);
//   ZENTO_EXPLORE_KINDS=all    or a comma-separated list of kinds (see RandomProject::kinds()).
//   ZENTO_EXPLORE_REPLAY=<folder> replays a history kept in files (see replay());
//   ZENTO_EXPLORE_DUMPS=1      prints the whole dumps of both trees at a failure;
//   ZENTO_EXPLORE_REASONS=1    prints why each save that reloads in full does;
//   ZENTO_EXPLORE_KEEP=<folder> keeps each history's files in <folder>/<seed> for a replay.
// A failing history prints each save's files and the first difference.
class tst_HotReloadExploration : public QObject
{
    Q_OBJECT
private slots:
    void histories_data();
    void histories();
    void replay();
    void cleanupTestCase();

private:
    struct Save
    {
        QString what;
        HotReloadHarness::Files files; // all files of the project after the save
    };
    // A history known to fail at one save until a fault is mended.
    struct KnownFault
    {
        int save = 0; // 0: the history passes
        QString until;
    };
    void run(const QString &name, const QList<Save> &saves, bool sdk, const KnownFault &known);

    int m_saves = 0;
    int m_hot = 0;
    int m_failed = 0;
    int m_histories = 0;
};

namespace {
using Files = HotReloadHarness::Files;

QString filesText(const Files &files)
{
    QString text;
    for (auto it = files.constBegin(); it != files.constEnd(); ++it)
        text += QStringLiteral("---- %1\n%2").arg(it.key(), QString::fromUtf8(it.value()));
    return text;
}

// The tabs the user looked at, each clicked in turn: their content is loaded. Those visited
// when given, else all. Then the tab titled chosen<n> is clicked, the one the user leaves
// current; without one the current tab is the one that was, which the user did not choose.
void visitTabs(QObject *tabs, const QSet<QString> *visited)
{
    const int current = tabs->property("currentIndex").toInt();
    const QVariantList list = tabs->property("__tabs").toList();
    const auto click = [tabs](QObject *tab, int index) {
        QMetaObject::invokeMethod(tabs, "tabClicked",
                                  Q_ARG(QQuickItem *, qobject_cast<QQuickItem *>(tab)),
                                  Q_ARG(int, index));
    };
    int chosen = -1;
    for (int i = 0; i < list.size(); ++i) {
        QObject *tab = list.at(i).value<QObject *>();
        const QString title = tab ? tab->property("title").toString() : QString();
        if (title.isEmpty() || (visited && !visited->contains(title)))
            continue;
        click(tab, i);
        if (title.startsWith(QLatin1String("chosen")))
            chosen = i;
    }
    if (chosen >= 0) {
        click(list.at(chosen).value<QObject *>(), chosen);
        return;
    }
    QMetaObject::invokeMethod(tabs, "__pick", Q_ARG(QVariant, QVariant()));
    tabs->setProperty("currentIndex", current);
}

// The user shows the page of a holder of pages (a swipe view, a stack layout): its current
// index becomes the page's.
void pick(QObject *page)
{
    QObject *holder = page->parent();
    while (holder && holder->objectName() != QLatin1String("pages"))
        holder = holder->parent();
    if (!holder)
        return;
    int index = -1;
    if (holder->metaObject()->indexOfMethod("itemAt(int)") >= 0) {
        for (int i = 0, count = holder->property("count").toInt(); i < count; ++i) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(holder, "itemAt", Q_RETURN_ARG(QQuickItem *, item),
                                      Q_ARG(int, i));
            if (item == page)
                index = i;
        }
    } else if (auto *layout = qobject_cast<QQuickItem *>(holder)) {
        index = layout->childItems().indexOf(qobject_cast<QQuickItem *>(page));
    }
    // The first page shows without a choice: picking it leaves no trace a save could keep.
    if (index > 0)
        holder->setProperty("currentIndex", index);
}

// Whether the object has the property. A delegate model's parts make a part model for any name
// asked, even by its meta-object: asking them would leave such parts in the tree acted on only.
bool declares(const QObject *object, const char *name)
{
    return !object->inherits("QQmlDelegateModelParts")
            && object->metaObject()->indexOfProperty(name) >= 0;
}

// What the user did to the project's objects since it was loaded: looked at the tabs (those
// visited, or all), typed into the fields named typed<n>, switched on those named toggled<n>. A
// save keeps it on those objects; a fresh load is given it again.
void actAsUser(QObject *root, const QSet<QString> *visited = nullptr)
{
    const QList<QObject *> all = root->findChildren<QObject *>();
    for (QObject *object : all) {
        if (declares(object, "__tabs"))
            visitTabs(object, visited);
    }
    QCoreApplication::processEvents();
    const QList<QObject *> objects = root->findChildren<QObject *>();
    for (QObject *object : objects) {
        // A sibling's name may stand in its tag.
        const QString name = declares(object, "tag") ? object->property("tag").toString()
                                                     : object->objectName();
        if (name.startsWith(QLatin1String("typed")))
            object->setProperty("text", QStringLiteral("typed into ") + name);
        else if (name.startsWith(QLatin1String("toggled")))
            object->setProperty("on", true);
        else if (name.startsWith(QLatin1String("scrolled")))
            object->setProperty("contentY", 30);
        else if (name.startsWith(QLatin1String("picked")))
            pick(object);
    }
    // The rows of views, the tabs, the switches and the turned controls by the mouse.
    actWithMouse(root);
}

// The titles of the tabs in the files: those the user could look at before a save.
QSet<QString> titles(const Files &files)
{
    static const QRegularExpression title(QStringLiteral("title: \"([^\"]+)\""));
    QSet<QString> found;
    for (const QByteArray &text : files) {
        QRegularExpressionMatchIterator it = title.globalMatch(QString::fromUtf8(text));
        while (it.hasNext())
            found.insert(it.next().captured(1));
    }
    return found;
}

bool userActs(const Files &files)
{
    const QByteArray &main = files.value(QStringLiteral("qml/Main.qml"));
    return main.contains(": \"typed") || main.contains(": \"toggled")
            || main.contains("objectName: \"scrolled") || main.contains("objectName: \"picked")
            || main.contains("NavigationItem {") || main.contains(": \"ticked")
            || main.contains("objectName: \"clicked") || main.contains("objectName: \"turned")
            || main.contains("objectName: \"combo");
}

// The inputs entered the project's scripted state and left it: a state makes its changes when
// it is first entered. The fresh load's is entered too; what its script wrote then is the past
// the next input does not see, as undoPoke() leaves it.
void enterStates(QObject *root)
{
    if (root->property("scriptOn").isValid()) {
        root->setProperty("scriptOn", true);
        root->setProperty("scriptOn", false);
        root->setProperty("got", QString());
    }
}

// The input after each save: a new value for the bindings, what the user does, then what the
// project's poke() does (calls of functions, the signal emitted, objects made by script).
HotReloadHarness::Input poke(int input)
{
    return [input](QObject *root) {
        root->setProperty("input", input);
        actAsUser(root);
        // Called as the project's own code calls it: a function that a save replaced is found
        // by its name in the root's scope.
        QQmlExpression call(qmlContext(root), root, QStringLiteral("poke()"));
        call.evaluate();
        if (call.hasError())
            qWarning("poke: %s", qPrintable(call.error().toString()));
        QCoreApplication::processEvents();
    };
}

// What the input left in the running tree that the next fresh load does not do: the text its
// code wrote and the objects it made. The value of input stays, given to the next fresh load.
void undoPoke(QObject *root)
{
    QQmlProperty::write(root, QStringLiteral("got"), QString());
    if (auto *holder = root->findChild<QQuickItem *>(QStringLiteral("holder"))) {
        const QList<QQuickItem *> made = holder->childItems();
        for (QQuickItem *item : made)
            delete item;
    }
}

// A full reload loses what the inputs and the user did before it, which the fresh load was
// given: the trees are compared after the input of the save only.
QString firstDifference(const HotReloadHarness::Result &result, bool afterInputs)
{
    if (!result.loaded)
        return QStringLiteral("nothing runs after the save:\n") + result.log;
    if ((result.hot || !afterInputs) && result.live != result.fresh)
        return QString::fromUtf8(HotReloadHarness::difference(result.live, result.fresh));
    if (result.liveAfterInput != result.freshAfterInput)
        return QStringLiteral("after the input: ")
                + QString::fromUtf8(HotReloadHarness::difference(result.liveAfterInput,
                                                                 result.freshAfterInput));
    return QString();
}
} // namespace

void tst_HotReloadExploration::histories_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<QStringList>("kinds");
    QTest::addColumn<int>("failingSave");
    QTest::addColumn<QString>("until");

    const QStringList kinds = RandomProject::kindNames(qEnvironmentVariable("ZENTO_EXPLORE_KINDS"));
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("ZENTO_EXPLORE_HISTORIES", &ok);
    const quint32 first = qEnvironmentVariableIsSet("ZENTO_EXPLORE_SEED")
            ? quint32(qEnvironmentVariableIntValue("ZENTO_EXPLORE_SEED"))
            : 1;
    // The test suite's run: a fixed set of seeds within about a minute.
    const int histories = ok ? count : 24;
    for (int i = 0; i < histories; ++i) {
        const quint32 seed = first + quint32(i);
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed)))
                << seed << kinds << 0 << QString();
    }
    if (ok)
        return;
    // Each part that keeps what the user did where a save remakes or reorders things around it
    // on its own, a few histories each: a Loader's component, pages picked in a holder, siblings
    // edited beside one inserted.
    for (const char *kind : {"inplace", "holders", "siblings"}) {
        for (quint32 seed = 1; seed <= 3; ++seed)
            QTest::newRow(
                    qPrintable(QStringLiteral("%1 seed %2").arg(QLatin1String(kind)).arg(seed)))
                    << seed << QStringList {QLatin1String(kind)} << 0 << QString();
    }
    // What the user did and what a save changes beside objects made at run time, rows of a list
    // model, holders bound to each other, positioners, states, turned controls, a list's header
    // and other parts, objects held in lists that are not items, keyed records and entries the
    // user chose: a history of each that passes, and a few that fail at a save until a fault is
    // mended.
    struct Known
    {
        const char *kind;
        quint32 seed;
        int failingSave;
        const char *until;
    };
    static const Known known[] {
            {"positioners", 1, 0, ""},
            {"positioners", 3, 0, ""},
            {"runtime", 28, 0, ""},
            {"runtime", 16, 0, ""},
            {"leftstates", 1, 0, ""},
            {"leftstates", 24, 0, ""}, // the card's own colour edited under the theme's
            {"elements", 4, 0, ""},
            {"elements", 9, 0, ""},
            {"bound", 40, 2,
             "a tab bar lays its tabs out again at once when a save removes one: until its "
             "next polish they keep their old widths"},
            {"scene", 8, 0, ""},
            {"headers", 1, 0, ""},
            {"headers", 7, 0, ""},
            {"held", 2, 0, ""},
            {"keyed", 1, 0, ""}, // a record's number edited
            {"keyed", 4, 0, ""}, // a record inserted first
            {"renamed", 1, 0, ""}, // the combo box's closed popup keeps no stray focus
            {"renamed", 100, 0, ""}, // then the tumbler's count written as names
    };
    for (const Known &history : known) {
        QTest::newRow(qPrintable(
                QStringLiteral("%1 seed %2").arg(QLatin1String(history.kind)).arg(history.seed)))
                << history.seed << QStringList {QLatin1String(history.kind)} << history.failingSave
                << QString::fromUtf8(history.until);
    }
    // Projects of the component library load in an engine the SDK sets up, several times
    // slower: a few histories of three saves each. (Script properties: a state's script removed
    // and given again, the root's property the scripts read changed. Containers: the current
    // tab declared, a tab removed, with a navigation, a stack and a dialog beside.)
    const QList<QPair<quint32, QString>> sdkHistories {{12, "scripts"}, {36, "containers"}};
    for (const auto &history : sdkHistories) {
        QTest::newRow(
                qPrintable(QStringLiteral("%1 seed %2").arg(history.second).arg(history.first)))
                << history.first << QStringList {history.second} << 0 << QString();
    }
}

void tst_HotReloadExploration::histories()
{
    QFETCH(quint32, seed);
    QFETCH(QStringList, kinds);
    QFETCH(int, failingSave);
    QFETCH(QString, until);

    RandomProject project(seed, kinds);
    QList<Save> saves {{QStringLiteral("loaded"), project.files()}};
    for (int save = 1, count = 3 + int(seed % 4); save <= count; ++save) {
        // An edit that leaves the files as they were is no save.
        Save next;
        for (int attempt = 0; attempt < 20 && (attempt == 0 || next.files == saves.last().files);
             ++attempt) {
            next.what = project.edit();
            next.files = project.files();
        }
        saves << next;
    }
    // Kept as files for a replay, to be cut down to a reproducer.
    const QString keep = qEnvironmentVariable("ZENTO_EXPLORE_KEEP");
    for (int save = 0; !keep.isEmpty() && save < saves.size(); ++save) {
        const Files &files = saves.at(save).files;
        for (auto it = files.constBegin(); it != files.constEnd(); ++it) {
            const QString path
                    = QStringLiteral("%1/%2/%3/%4").arg(keep).arg(seed).arg(save).arg(it.key());
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(it.value());
        }
    }
    run(QStringLiteral("seed %1, kinds %2").arg(seed).arg(project.chosenKinds().join(',')), saves,
        project.usesSdk(), {failingSave, until});
}

// ZENTO_EXPLORE_REPLAY=<folder> replays a history kept in the folder's subfolders 0, 1, 2...,
// each holding the project's files as they are after that save (0: as loaded).
void tst_HotReloadExploration::replay()
{
    const QString folder = qEnvironmentVariable("ZENTO_EXPLORE_REPLAY");
    if (folder.isEmpty())
        QSKIP("no ZENTO_EXPLORE_REPLAY folder given");
    QList<Save> saves;
    for (int save = 0; QFileInfo(QStringLiteral("%1/%2").arg(folder).arg(save)).isDir(); ++save) {
        const QDir dir(QStringLiteral("%1/%2").arg(folder).arg(save));
        Save next {QStringLiteral("%1").arg(save), {}};
        QDirIterator files(dir.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            next.files.insert(dir.relativeFilePath(file.fileName()), file.readAll());
        }
        saves << next;
    }
    QVERIFY2(saves.size() > 1, "the folder holds no history");
    run(folder, saves, saves.first().files.value("qml/Main.qml").contains("import Zento"),
        KnownFault());
}

void tst_HotReloadExploration::run(const QString &name, const QList<Save> &saves, bool sdk,
                                   const KnownFault &known)
{
    ++m_histories;
    QString history = name + QLatin1Char('\n');
    HotReloadHarness harness(sdk);
    Files files = saves.first().files;
    history += QStringLiteral("== loaded\n") + filesText(files);
    QVERIFY2(harness.load(files), qPrintable(history));
    int input = 1;
    for (int save = 1; save < saves.size(); ++save) {
        const Save &next = saves.at(save);
        const QSet<QString> visited = titles(files);
        Files changed;
        for (auto it = next.files.constBegin(); it != next.files.constEnd(); ++it) {
            if (files.value(it.key()) != it.value())
                changed.insert(it.key(), it.value());
        }
        files = next.files;
        history += QStringLiteral("== save %1 (%2)\n").arg(save).arg(next.what)
                + filesText(changed);

        // Both trees went through the inputs before the save: the live one by the earlier
        // pokes, the fresh one by the value they left; and what the user did.
        // The tabs the user could look at are those that were there before the save.
        harness.setHistory([input, visited](QObject *root) {
            if (input != 1) {
                root->setProperty("input", input);
                enterStates(root);
            }
            actAsUser(root, &visited);
        });
        const int nextInput = input + 3;
        const HotReloadHarness::Result result = harness.apply(changed, poke(nextInput));
        ++m_saves;
        if (result.hot)
            ++m_hot;
        const QString difference = firstDifference(result, input != 1 || userActs(files));
        QString reasons;
        for (const QString &line : result.log.split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("Cannot use hot reload")))
                reasons += line + QLatin1Char('\n');
        }
        if (!result.hot && qEnvironmentVariableIsSet("ZENTO_EXPLORE_REASONS"))
            qInfo().noquote() << name << "save" << save << "(" << next.what
                              << ") reloads in full:\n"
                              << reasons;
        if (!difference.isEmpty()) {
            ++m_failed;
            qWarning().noquote() << history << "== " << (result.hot ? "hot" : "full reload") << "\n"
                                 << reasons;
            if (qEnvironmentVariableIsSet("ZENTO_EXPLORE_DUMPS"))
                qWarning().noquote() << "== live\n"
                                     << result.live << "== fresh\n"
                                     << result.fresh << "== live after the input\n"
                                     << result.liveAfterInput << "== fresh after the input\n"
                                     << result.freshAfterInput;
            // The known fault fails where it is known to; anywhere else the history fails.
            // The test keeps the reason's text until it reports.
            const QByteArray reason = QStringLiteral("fails until %1").arg(known.until).toUtf8();
            if (save == known.save) {
                qInfo().noquote() << "known difference:" << difference;
                QEXPECT_FAIL("", reason.constData(), Abort);
            }
            QVERIFY2(difference.isEmpty(),
                     qPrintable(QStringLiteral("%1, save %2 (%3), %4: %5")
                                        .arg(name)
                                        .arg(save)
                                        .arg(next.what)
                                        .arg(result.hot ? QStringLiteral("hot")
                                                        : QStringLiteral("full reload"))
                                        .arg(difference)));
        }
        undoPoke(harness.liveRoot());
        input = nextInput;
    }
    // A known fault that no longer shows fails the test: its mark goes, the history joins those
    // that pass.
    if (known.save > 0) {
        const QByteArray reason = QStringLiteral("%1 passes: take its mark away (%2)")
                                          .arg(name, known.until)
                                          .toUtf8();
        QEXPECT_FAIL("", reason.constData(), Abort);
        QVERIFY2(known.save > 0, reason.constData());
    }
}

void tst_HotReloadExploration::cleanupTestCase()
{
    qInfo("explored %d histories, %d failed; %d saves, %d of them hot", m_histories, m_failed,
          m_saves, m_hot);
}

QTEST_MAIN(tst_HotReloadExploration)
#include "tst_hotreloadexploration.moc"
