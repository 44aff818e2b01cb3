// Patching a 10,000-record JsonListModel where 1% of the records changed, were inserted or were
// removed, against loading the same records with a reset. Goal: the patch emits only those
// changes and takes under 20 ms.
// Reversing the order of 20,000 and 100,000 records, where every record but one moves. Goal:
// 100,000 records reversed in under 100 ms of processor time.
#include <qsjsonlistmodel.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qelapsedtimer.h>
#include <QtCore/qsortfilterproxymodel.h>
#include <QtCore/qtextstream.h>
#include <QtQml/qjsengine.h>

#include <algorithm>

#include <time.h>

namespace {
constexpr int Records = 10000;
constexpr int Runs = 15;
constexpr int ReversalRuns = 5;

QVariantMap record(int key, int value)
{
    return {{"id", QStringLiteral("r%1").arg(key)},
            {"title", QStringLiteral("Record %1").arg(key)},
            {"value", value},
            {"done", key % 2 == 0}};
}

QVariantList baseList(int records = Records)
{
    QVariantList list;
    for (int i = 0; i < records; ++i)
        list.append(record(i, i));
    return list;
}

// 1% of the records touched: a third changed, a third removed, a third newly inserted.
QVariantList touchedList(const QVariantList &base)
{
    QVariantList list = base;
    const int step = 300;
    for (int i = 0; i < Records; i += step)
        list[i] = record(i, -i);
    for (int i = Records - 150; i >= 0; i -= step)
        list.removeAt(i);
    for (int i = 0, key = Records; i < Records / 300; ++i, ++key)
        list.insert(i * step + 7, record(key, key));
    return list;
}

struct Counts
{
    int inserted = 0, removed = 0, moved = 0, changed = 0, resets = 0;
};

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Milliseconds of the median run of giving `touched` to fresh models, loaded with `base` first
// (a patch) or not (a reset: the roles are not known yet), with an optional sorting proxy on
// top.
// Milliseconds of processor time this thread has used: on a busy machine the wall-clock figure
// also holds the time spent waiting for a core.
double threadCpuMs()
{
    timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The sources are script arrays, as a project gives them; an undefined `base` loads none first.
double measure(const QJSValue &base, const QJSValue &touched, bool proxy, Counts *last = nullptr,
               int runs = Runs, double *cpuMedian = nullptr)
{
    QVector<double> times;
    QVector<double> cpuTimes;
    for (int run = 0; run < runs; ++run) {
        QSJsonListModel model;
        model.setKeyField("id");
        if (!base.isUndefined())
            model.setSource(base);
        QSortFilterProxyModel sorter;
        if (proxy) {
            sorter.setSourceModel(&model);
            sorter.setSortRole(Qt::UserRole + 4); // "value"
            sorter.sort(0);
        }
        Counts counts;
        QObject::connect(
                &model, &QAbstractItemModel::rowsInserted, &model,
                [&counts](const QModelIndex &, int f, int l) { counts.inserted += l - f + 1; });
        QObject::connect(
                &model, &QAbstractItemModel::rowsRemoved, &model,
                [&counts](const QModelIndex &, int f, int l) { counts.removed += l - f + 1; });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved, &model,
                         [&counts] { ++counts.moved; });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &model,
                         [&counts](const QModelIndex &f, const QModelIndex &l) {
                             counts.changed += l.row() - f.row() + 1;
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &model,
                         [&counts] { ++counts.resets; });
        QElapsedTimer timer;
        const double cpuStart = threadCpuMs();
        timer.start();
        model.setSource(touched);
        times.append(timer.nsecsElapsed() / 1e6);
        cpuTimes.append(threadCpuMs() - cpuStart);
        if (last)
            *last = counts;
    }
    if (cpuMedian)
        *cpuMedian = median(cpuTimes);
    return median(times);
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QJSEngine engine;
    const QVariantList baseRecords = baseList();
    const QJSValue base = engine.toScriptValue(baseRecords);
    const QJSValue touched = engine.toScriptValue(touchedList(baseRecords));

    Counts patchCounts;
    const double patch = measure(base, touched, false, &patchCounts);
    // The baseline: the same records loaded with a reset, as a model without keys must do.
    Counts resetCounts;
    const double reset = measure(QJSValue(), touched, false, &resetCounts);
    const double patchSorted = measure(base, touched, true);
    const double resetSorted = measure(QJSValue(), touched, true);

    out << "JsonListModel, " << Records << " records, 1% touched (median of " << Runs << " runs)\n";
    out << QStringLiteral("  patch: %1 ms (goal < 20 ms): %2 inserted, %3 removed, %4 moved, "
                          "%5 changed, %6 resets\n")
                    .arg(patch, 0, 'f', 2)
                    .arg(patchCounts.inserted)
                    .arg(patchCounts.removed)
                    .arg(patchCounts.moved)
                    .arg(patchCounts.changed)
                    .arg(patchCounts.resets);
    out << QStringLiteral("  reset: %1 ms, %2 resets; patch / reset = %3\n")
                    .arg(reset, 0, 'f', 2)
                    .arg(resetCounts.resets)
                    .arg(patch / reset, 0, 'f', 2);
    out << QStringLiteral("  with a sorting proxy on top: patch %1 ms, reset %2 ms, "
                          "patch / reset = %3\n")
                    .arg(patchSorted, 0, 'f', 2)
                    .arg(resetSorted, 0, 'f', 2)
                    .arg(patchSorted / resetSorted, 0, 'f', 2);

    // Every record moves but one: one layout change.
    bool reversalMet = true;
    for (const int size : {Records, 20000, 100000}) {
        const QVariantList records = size == Records ? baseRecords : baseList(size);
        QVariantList reversedRecords = records;
        std::reverse(reversedRecords.begin(), reversedRecords.end());
        const QJSValue list = engine.toScriptValue(records);
        const QJSValue reversed = engine.toScriptValue(reversedRecords);
        Counts reversedCounts;
        double cpu = 0;
        const double reversal = measure(list, reversed, false, &reversedCounts, ReversalRuns, &cpu);
        const double load = measure(QJSValue(), reversed, false, nullptr, ReversalRuns);
        // On a busy machine the wall-clock figure also holds the time spent waiting for a core:
        // the goal is judged by the processor time.
        const bool goal = size == 100000;
        if (goal)
            reversalMet = cpu < 100;
        out << QStringLiteral("  reversed order, %1 records: %2 ms, processor time %8 ms%3, "
                              "%4 moves; reversal / reset = %5 (reset %6 ms, median of %7 runs)\n")
                        .arg(size)
                        .arg(reversal, 0, 'f', 2)
                        .arg(goal ? QStringLiteral(" (goal < 100 ms): %1")
                                             .arg(reversalMet ? QStringLiteral("MET")
                                                              : QStringLiteral("MISSED"))
                                  : QString())
                        .arg(reversedCounts.moved)
                        .arg(reversal / load, 0, 'f', 2)
                        .arg(load, 0, 'f', 2)
                        .arg(ReversalRuns)
                        .arg(cpu, 0, 'f', 2);
        out.flush();
    }
    return patch < 20 && reversalMet ? 0 : 1;
}
