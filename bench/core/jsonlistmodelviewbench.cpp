// A keyed JsonListModel of 20,000 records {id, name, v} under an AppListView and a ListView,
// its source replaced by the same records in reverse order (the views laid out after each):
//   - against the same model with no view: goal at most 3 times;
//   - against a plain ListModel cleared and refilled with the reversed records under the same
//     views: goal at most 2 times;
//   - the process's memory after the tenth replacement against after the first: goal at most
//     1.1 times.
// Beside them, the views' own work on the reversed records, dropping their delegates and making
// those of the same records anew as a fresh start does: the least that a replacement under the
// views costs, whatever the model tells them.
// And the same replacement that moves only 20 of the records, under the views against no view
// (goal at most 3 times). Each figure is the median of the replacements of a round, in
// milliseconds of the GUI thread's processor time, the delegates that the views make for their
// cache buffers in the background and the destruction of those they let go included; every
// round prints its own figures.
//
//   jsonlistmodelviewbench [rounds]    (QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software)
#include "procfigures.h"
#include "sdkengine.h"

#include <zentoapplication.h>

#include <QtCore/qabstractitemmodel.h>
#include <QtCore/qdir.h>
#include <QtCore/qeventloop.h>
#include <QtCore/qtimer.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>
#include <QtQml/qqmlincubator.h>
#include <QtQuick/qquickitem.h>
#include <QtQuick/qquickview.h>

#include <algorithm>
#include <memory>

namespace {
constexpr int Replacements = 10;
constexpr int Records = 20000;
// Longer than a view waits after a change before it fills its cache buffer.
constexpr int SettleMilliseconds = 300;

const char scene[] = R"(
import QtQuick 2.12
import Zento 3.0

Item {
    id: root
    width: 400
    height: 800

    property var shown: null
    property var forward: []
    property var backward: []
    property var shuffled: []
    readonly property alias keyed: keyed
    readonly property alias plain: plain

    JsonListModel { id: keyed; keyField: "id" }
    JsonListModel { id: unseen; keyField: "id" }
    ListModel { id: plain }

    Item {
        width: 200
        height: 800
        AppListView {
            id: appList
            model: root.shown
            delegate: SimpleRow { text: name; detailText: "" + v }
        }
    }
    ListView {
        id: list
        x: 200
        width: 200
        height: 800
        model: root.shown
        delegate: Text { width: 200; height: 24; text: name + " " + v }
    }

    function makeRecords(count) {
        forward = []
        for (var i = 0; i < count; ++i)
            forward.push({ id: "r" + i, name: "Record " + i, v: i })
        backward = forward.slice().reverse()
        // Twenty records, ten pairs spread over the list, change places.
        shuffled = forward.slice()
        for (var pair = 0; pair < 10; ++pair) {
            var a = Math.floor(count * pair / 10) + 3
            var b = a + 997
            var kept = shuffled[a]
            shuffled[a] = shuffled[b]
            shuffled[b] = kept
        }
    }
    function layOut() {
        appList.forceLayout()
        list.forceLayout()
    }
    function show(model) {
        shown = model
        layOut()
    }
    // The rows each view shows.
    function rowsShown() {
        return [appList.count, list.count]
    }
    function replaceKeyed(records) {
        keyed.source = records
        layOut()
    }
    function replaceUnseen(records) {
        unseen.source = records
    }
    function rebuildPlain(records) {
        plain.clear()
        plain.append(records)
        layOut()
    }
}
)";

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

QString verdict(double ratio, double goal)
{
    return QStringLiteral("%1 (goal <= %2): %3")
            .arg(ratio, 0, 'f', 2)
            .arg(goal, 0, 'f', 1)
            .arg(ratio <= goal ? QStringLiteral("MET") : QStringLiteral("MISSED"));
}

struct Signals
{
    int moves = 0, layouts = 0, resets = 0, changes = 0;
};

class Bench
{
public:
    Bench(QQuickItem *root, QQmlEngine *engine)
        : m_root(root)
        , m_engine(engine)
    {
        QMetaObject::invokeMethod(m_root, "makeRecords", Q_ARG(QVariant, Records));
        auto *keyed = qvariant_cast<QAbstractItemModel *>(m_root->property("keyed"));
        QObject::connect(keyed, &QAbstractItemModel::rowsMoved, [this] { ++m_signals.moves; });
        QObject::connect(keyed, &QAbstractItemModel::layoutChanged,
                         [this] { ++m_signals.layouts; });
        QObject::connect(keyed, &QAbstractItemModel::modelReset, [this] { ++m_signals.resets; });
        QObject::connect(keyed, &QAbstractItemModel::dataChanged, [this] { ++m_signals.changes; });
    }

    // The median of the replacements by `method`, alternating between the records in order and
    // `other`, the records in order given once untimed before.
    double replacements(const char *method, const char *other, qint64 *firstRss = nullptr,
                        qint64 *lastRss = nullptr)
    {
        call(method, "forward");
        m_signals = {};
        QVector<double> times;
        for (int i = 0; i < Replacements; ++i) {
            const double start = threadCpuMilliseconds();
            call(method, i % 2 == 0 ? other : "forward");
            settle();
            // The delegates that the views let go are destroyed within the replacement.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            times.append(threadCpuMilliseconds() - start);
            QCoreApplication::processEvents();
            if (i == 0 && firstRss)
                *firstRss = statusKilobytes("VmRSS");
        }
        if (lastRss)
            *lastRss = statusKilobytes("VmRSS");
        return median(times);
    }

    // The median of the views' own work on the records of a replacement: dropping their
    // delegates and making those of the same records anew, as a fresh start over them does, the
    // model taking the records while no view is on it, untimed. No replacement under the views
    // can cost less than this and the model's own work.
    double viewRebuilds(const char *model, const char *replace, const char *other)
    {
        show(model);
        call(replace, "forward");
        settle();
        QVector<double> times;
        for (int i = 0; i < Replacements; ++i) {
            double start = threadCpuMilliseconds();
            show(nullptr);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            double time = threadCpuMilliseconds() - start;
            call(replace, i % 2 == 0 ? other : "forward");
            start = threadCpuMilliseconds();
            show(model);
            settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            times.append(time + threadCpuMilliseconds() - start);
            QCoreApplication::processEvents();
        }
        return median(times);
    }

    void show(const char *model)
    {
        QMetaObject::invokeMethod(m_root, "show",
                                  Q_ARG(QVariant, model ? m_root->property(model) : QVariant()));
    }

    // Whether both views show all the records, as they must while a model is timed under them.
    bool viewsShowAll() const
    {
        QVariant counts;
        QMetaObject::invokeMethod(m_root, "rowsShown", Q_RETURN_ARG(QVariant, counts));
        const QVariantList list = counts.toList();
        return list.size() == 2 && list.at(0).toInt() == Records && list.at(1).toInt() == Records;
    }

    const Signals &lastSignals() const { return m_signals; }

private:
    void call(const char *method, const char *records)
    {
        QMetaObject::invokeMethod(m_root, method, Q_ARG(QVariant, m_root->property(records)));
    }

    // A moment after a change, a view fills its cache buffer with delegates made in the
    // background: a replacement ends when they are made. Waiting costs no processor time.
    void settle()
    {
        QEventLoop loop;
        QTimer::singleShot(SettleMilliseconds, &loop, &QEventLoop::quit);
        loop.exec();
        QQmlIncubationController *controller = m_engine->incubationController();
        while (controller && controller->incubatingObjectCount() > 0)
            controller->incubateFor(1000);
    }

    QQuickItem *m_root;
    QQmlEngine *m_engine;
    Signals m_signals;
};
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 3;
    QTextStream out(stdout);

    std::unique_ptr<ZentoApplication> zento;
    QQuickView view;
    zento.reset(initializeSdkEngine(view.engine()));
    QQmlComponent component(view.engine());
    component.setData(scene,
                      QUrl::fromLocalFile(QDir::temp().filePath("jsonlistmodelviewbench.qml")));
    if (!component.isReady()) {
        out << component.errorString() << "\n";
        return 2;
    }
    auto *root = qobject_cast<QQuickItem *>(component.create());
    if (!root)
        return 2;
    view.setContent(component.url(), &component, root);
    view.show();

    Bench bench(root, view.engine());
    out << "JsonListModel, 20000 keyed records replaced under an AppListView and a ListView "
           "(median of "
        << Replacements << " replacements, processor time; load " << loadAverage() << ")\n";
    bool met = true;
    for (int round = 1; round <= rounds; ++round) {
        bench.show(nullptr);
        const double unseen = bench.replacements("replaceUnseen", "backward");
        const double unseenFew = bench.replacements("replaceUnseen", "shuffled");
        bench.show("keyed");
        qint64 firstRss = 0;
        qint64 lastRss = 0;
        const double keyed = bench.replacements("replaceKeyed", "backward", &firstRss, &lastRss);
        const Signals reversal = bench.lastSignals();
        const double keyedFew = bench.replacements("replaceKeyed", "shuffled");
        const Signals few = bench.lastSignals();
        bool shown = bench.viewsShowAll();
        const double rebuilt = bench.viewRebuilds("keyed", "replaceKeyed", "backward");
        bench.show("plain");
        const double plain = bench.replacements("rebuildPlain", "backward");
        shown = shown && bench.viewsShowAll();
        bench.show(nullptr);
        if (!shown) {
            out << "the views do not show all the records of the model timed under them\n";
            return 2;
        }

        const double againstUnseen = keyed / unseen;
        const double againstPlain = keyed / plain;
        const double memory = double(lastRss) / double(firstRss);
        const double fewAgainstUnseen = keyedFew / unseenFew;
        met = met && againstUnseen <= 3 && againstPlain <= 2 && memory <= 1.1
                && fewAgainstUnseen <= 3;
        out << "round " << round << ":\n";
        out << QStringLiteral("  reversed under the views %1 ms (%2 moves, %3 layout changes, "
                              "%4 resets, %5 data changes in %6 replacements)\n")
                        .arg(keyed, 0, 'f', 2)
                        .arg(reversal.moves)
                        .arg(reversal.layouts)
                        .arg(reversal.resets)
                        .arg(reversal.changes)
                        .arg(Replacements);
        out << QStringLiteral("    / the same model with no view %1 ms = %2\n")
                        .arg(unseen, 0, 'f', 2)
                        .arg(verdict(againstUnseen, 3));
        out << QStringLiteral("    / a plain ListModel rebuilt under the views %1 ms = %2\n")
                        .arg(plain, 0, 'f', 2)
                        .arg(verdict(againstPlain, 2));
        out << QStringLiteral("    the views alone making the delegates of the reversed records "
                              "anew %1 ms: at least %2 times the model with no view\n")
                        .arg(rebuilt, 0, 'f', 2)
                        .arg((rebuilt + unseen) / unseen, 0, 'f', 2);
        out << QStringLiteral("    memory after the tenth replacement %1 kB / after the first "
                              "%2 kB = %3\n")
                        .arg(lastRss)
                        .arg(firstRss)
                        .arg(verdict(memory, 1.1));
        out << QStringLiteral("  20 records moved under the views %1 ms (%2 moves, %3 layout "
                              "changes, %4 resets in %5 replacements)\n")
                        .arg(keyedFew, 0, 'f', 2)
                        .arg(few.moves)
                        .arg(few.layouts)
                        .arg(few.resets)
                        .arg(Replacements);
        out << QStringLiteral("    / the same model with no view %1 ms = %2\n")
                        .arg(unseenFew, 0, 'f', 2)
                        .arg(verdict(fewAgainstUnseen, 3));
        out.flush();
    }
    delete root;
    return met ? 0 : 1;
}
