// The sort/filter proxy model over 100,000 rows against a plain QSortFilterProxyModel that makes
// the same comparison in C++, both measured here in the same run: filtering by a value and by a
// script, sorting by a role and in natural text order, and one changed row in delayed mode.
// Then expression roles: how many evaluations reading one cell of seven roles and re-filtering
// 2,000 rows by a script over five roles cost. Run by hand (optionally with one case: value,
// expression, role, locale, row or roles); prints each figure beside its goal.
#include <sortfilterproxymodel/filters/valuefilter.h>
#include <sortfilterproxymodel/qqmlsortfilterproxymodel.h>
#include <sortfilterproxymodel/sorters/localeawaresorter.h>
#include <sortfilterproxymodel/sorters/rolesorter.h>
#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qrandom.h>
#include <QtCore/qsortfilterproxymodel.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlapplicationengine.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qjsvalue.h>
#include <QtQml/qqmlcontext.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

using namespace qqsfpm;

namespace {
QTextStream out(stdout);
// Source, changeOneRow and listModel all rely on this count; a source with fewer rows would be
// indexed past its end.
constexpr int Rows = 100000;
enum Role { NameRole = Qt::UserRole, ValueRole };

// A light list model, so that the figures show the proxies rather than the source.
class Source : public QAbstractListModel
{
public:
    // The fixed seed gives the same rows on each run. Values range from 0 to 999, so one value
    // matches about 100 of 100,000 rows. The numbers in the names have no leading zeros, so
    // natural order, with file9 before file10, differs from plain text order.
    explicit Source(int rows = Rows)
    {
        QRandomGenerator random(42);
        for (int i = 0; i < rows; ++i) {
            m_values.append(int(random.bounded(1000)));
            m_names.append(QStringLiteral("file%1").arg(random.bounded(100000)));
        }
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        // A flat list: its items have no children.
        return parent.isValid() ? 0 : m_values.size();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == ValueRole)
            return m_values.at(index.row());
        if (role == NameRole)
            return m_names.at(index.row());
        return QVariant();
    }
    QHash<int, QByteArray> roleNames() const override
    {
        // Filters, sorters and QML scripts find the roles by these names, the C++ baselines by the
        // ids.
        return {{NameRole, "name"}, {ValueRole, "value"}};
    }
    void setValue(int row, int value)
    {
        m_values[row] = value;
        // Names the one role that changed, so a proxy may skip work that depends on others only.
        Q_EMIT dataChanged(index(row), index(row), {ValueRole});
    }

private:
    QVector<int> m_values;
    QStringList m_names;
};

// The baseline: a plain proxy whose filter and order are C++ functions.
class PlainProxy : public QSortFilterProxyModel
{
public:
    // Left empty, it accepts all rows.
    std::function<bool(const QModelIndex &)> accepts;
    // Left empty, the rows compare by their source position.
    std::function<bool(const QModelIndex &, const QModelIndex &)> less;
    mutable long comparisons = 0;

    // Makes the protected invalidateFilter() available to the timed lambdas.
    void refilter() { invalidateFilter(); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        return !accepts || accepts(sourceModel()->index(row, 0, parent));
    }
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        ++comparisons;
        return less ? less(left, right) : left.row() < right.row();
    }
};

// Counts comparisons without altering their result, which lets oneRowChange tell the cost of a
// full sort from that of moving one row.
class CountingProxy : public QQmlSortFilterProxyModel
{
public:
    mutable long comparisons = 0;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override
    {
        ++comparisons;
        return QQmlSortFilterProxyModel::lessThan(left, right);
    }
};

// Medians of nine runs of each, in milliseconds, the two taking turns so that both see the same
// load of the machine.
QPair<double, double> measure(const std::function<void()> &ours, const std::function<void()> &plain)
{
    QVector<double> oursTimes;
    QVector<double> plainTimes;
    for (int i = 0; i < 9; ++i) {
        // Pointers to the two parameters, so that comparing run with &ours below tells which list
        // a time belongs to.
        for (auto *run : {&ours, &plain}) {
            QElapsedTimer timer;
            timer.start();
            (*run)();
            (run == &ours ? oursTimes : plainTimes).append(timer.nsecsElapsed() / 1e6);
        }
    }
    std::sort(oursTimes.begin(), oursTimes.end());
    std::sort(plainTimes.begin(), plainTimes.end());
    // Index 4 is the middle of nine sorted times, so up to four slow outliers on a side leave the
    // result alone.
    return qMakePair(oursTimes.at(4), plainTimes.at(4));
}

// The verdict uses the ratio and not the times themselves: 3.0 ms against 2.0 ms gives 1.50, which
// just meets a goal of 1.5.
void report(const char *what, double ours, double plain, double goal)
{
    const double ratio = ours / plain;
    out << QStringLiteral("%1: %2 ms against %3 ms, ratio %4 (goal <= %5) %6\n")
                    .arg(QLatin1String(what))
                    .arg(ours, 0, 'f', 1)
                    .arg(plain, 0, 'f', 1)
                    .arg(ratio, 0, 'f', 2)
                    .arg(goal, 0, 'f', 1)
                    .arg(ratio <= goal ? "ok" : "MISSED");
    out.flush();
}

// One source under test: the model, its two role ids and a way to change one row's value.
struct Bench
{
    // Not owned; it must outlive the run.
    QAbstractItemModel *model;
    int nameRole;
    int valueRole;
    // Source and the QML ListModel change a row in different ways, so each brings its own
    // function.
    std::function<void(int row, int value)> setValue;
};

// Places the body inside a SortFilterProxyModel declaration and hands the created object to the
// caller, who owns it. If creation fails, it prints the errors and returns null.
std::unique_ptr<QObject> createQml(QQmlEngine &engine, QAbstractItemModel *source,
                                   const QByteArray &body)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick 2.15\nimport Zento 3.0\nSortFilterProxyModel {\n"
                      "sourceModel: benchSource\n"
                              + body + "\n}\n",
                      QUrl("qrc:/bench.qml"));
    // Set before create(), because the sourceModel binding looks the name up while the object is
    // being built.
    engine.rootContext()->setContextProperty("benchSource", source);
    std::unique_ptr<QObject> object(component.create());
    if (!object)
        out << component.errorString() << "\n";
    return object;
}

// Times a change of the wanted value on both proxies, each of which then filters all rows again.
void valueFilter(const Bench &bench)
{
    QQmlSortFilterProxyModel ours;
    // Made in C++, the proxy gets no calls from the QML engine, so classBegin() and
    // componentComplete() are made by hand around the setup.
    ours.classBegin();
    ValueFilter filter;
    filter.setRoleName(QStringLiteral("value"));
    filter.setValue(0);
    ours.appendFilter(&filter);
    ours.setSourceModel(bench.model);
    ours.componentComplete();

    PlainProxy plain;
    int plainWanted = 0;
    plain.accepts = [&](const QModelIndex &index) {
        // Compares QVariants, while the baseline of expressionFilter compares plain ints.
        return index.data(bench.valueRole) == QVariant(plainWanted);
    };
    plain.setSourceModel(bench.model);

    int wanted = 0;
    const auto times = measure(
            [&] {
                // A new value on each run, 1 to 9, so that no run finds the filter unchanged.
                filter.setValue(++wanted);
                // Asking for the count inside the timed part includes work a proxy puts off until
                // it is read.
                ours.rowCount();
            },
            [&] {
                ++plainWanted;
                plain.refilter();
                plain.rowCount();
            });
    report("ValueFilter", times.first, times.second, 1.5);
}

// The filter is a script that reads the role as value and the wanted number as root.wanted;
// writing that property makes it run again for the rows. The goal of 5 is wider than ValueFilter's
// because a script is compared with a C++ function.
void expressionFilter(QQmlEngine &engine, const Bench &bench)
{
    auto object = createQml(engine, bench.model,
                            "id: root\nproperty int wanted: 0\n"
                            "filters: ExpressionFilter { expression: value === root.wanted }");
    auto *ours = qobject_cast<QQmlSortFilterProxyModel *>(object.get());

    PlainProxy plain;
    int plainWanted = 0;
    plain.accepts = [&](const QModelIndex &index) {
        return index.data(bench.valueRole).toInt() == plainWanted;
    };
    plain.setSourceModel(bench.model);

    int wanted = 0;
    const auto times = measure(
            [&] {
                ours->setProperty("wanted", ++wanted);
                ours->rowCount();
            },
            [&] {
                ++plainWanted;
                plain.refilter();
                plain.rowCount();
            });
    report("ExpressionFilter", times.first, times.second, 5);
}

// SorterType needs setRoleName() and setAscendingOrder(), and less must give the same order as
// that sorter, or the two times would not measure the same work.
template<typename SorterType>
void sortBy(const Bench &bench, const char *what, const QString &role,
            const std::function<bool(const QModelIndex &, const QModelIndex &)> &less, double goal)
{
    QQmlSortFilterProxyModel ours;
    ours.classBegin();
    SorterType sorter;
    sorter.setRoleName(role);
    ours.appendSorter(&sorter);
    ours.setSourceModel(bench.model);
    ours.componentComplete();

    PlainProxy plain;
    plain.less = less;
    plain.setSourceModel(bench.model);

    // Both sides flip before sorting, so the first timed run is descending on each and every later
    // run has to reverse the order.
    bool ascending = true;
    Qt::SortOrder order = Qt::AscendingOrder;
    const auto times = measure(
            [&] {
                ascending = !ascending;
                sorter.setAscendingOrder(ascending);
                ours.rowCount();
            },
            [&] {
                order = order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
                plain.sort(0, order);
                plain.rowCount();
            });
    report(what, times.first, times.second, goal);
}

// Median time of a change of one row's value, which the given proxy alone watches.
double changeOneRow(const Bench &bench, int &row)
{
    QVector<double> times;
    for (int i = 0; i < 9; ++i) {
        // A step of 7919 spreads the changes over the table: the 13th change is at 102947, which
        // wraps to row 2947. The caller keeps row, so the second proxy goes on where the first
        // stopped.
        row += 7919;
        QElapsedTimer timer;
        timer.start();
        bench.setValue(row % Rows, int(QRandomGenerator::global()->bounded(1000)));
        // Belongs to the timed part, because a proxy in delayed mode does its work when the event
        // loop runs.
        QCoreApplication::processEvents();
        times.append(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(4);
}

// The first proxy lives in a block of its own, so it is gone before the plain one is timed and
// neither reacts to the other's changes.
void oneRowChange(const Bench &bench)
{
    int row = 0;
    long fullSort = 0;
    double perChange = 0;
    double oursMs = 0;
    {
        CountingProxy ours;
        ours.classBegin();
        ours.setDelayed(true);
        RoleSorter sorter;
        sorter.setRoleName(QStringLiteral("value"));
        ours.appendSorter(&sorter);
        ours.setSourceModel(bench.model);
        ours.componentComplete();
        // Lets delayed setup work finish, so that the count taken next is that of the full sort
        // and none of it leaks into the changes.
        QCoreApplication::processEvents();
        fullSort = ours.comparisons;
        ours.comparisons = 0;
        oursMs = changeOneRow(bench, row);
        // changeOneRow makes nine changes, so this is the average for one.
        perChange = ours.comparisons / 9.0;
    }

    PlainProxy plain;
    plain.less = [&bench](const QModelIndex &left, const QModelIndex &right) {
        return left.data(bench.valueRole).toInt() < right.data(bench.valueRole).toInt();
    };
    plain.setSourceModel(bench.model);
    // A QSortFilterProxyModel keeps source order until sort() is called; from then on it also
    // moves rows whose data change.
    plain.sort(0);
    const double plainMs = changeOneRow(bench, row);
    report("one changed row, delayed mode", oursMs, plainMs, 1.5);
    // The log2 figure, 16.6 for 100,000 rows, is about what a binary search for one row's new
    // place takes, and serves as the yardstick for the count.
    out << QStringLiteral("  comparisons per changed row: %1 (log2 n = %2; a full sort made %3)\n")
                    .arg(perChange, 0, 'f', 0)
                    .arg(std::log2(double(Rows)), 0, 'f', 1)
                    .arg(fullSort);
    out.flush();
}

// The scripts below count their evaluations in root.counter.n.
int evaluations(QObject *object)
{
    // The property holds a JavaScript object and the QJSValue refers to that same object, not a
    // copy. This is why resetEvaluations can set n from here and the scripts see it.
    return object->property("counter").value<QJSValue>().property(QStringLiteral("n")).toInt();
}

void resetEvaluations(QObject *object)
{
    object->property("counter").value<QJSValue>().setProperty(QStringLiteral("n"), 0);
}

// Returns QML for roles r1 to r<count>, where role i is value times i. Each script is a comma
// expression that first raises the counter and then yields the product. As n is a field of a plain
// object, raising it notifies no binding and so causes no evaluations itself.
QByteArray countedRoles(int count)
{
    QList<QByteArray> roles;
    for (int i = 1; i <= count; ++i) {
        roles.append(QByteArray("ExpressionRole { name: \"r") + QByteArray::number(i)
                     + "\"; expression: (root.counter.n++, value * " + QByteArray::number(i)
                     + ") }");
    }
    return "property var counter: ({ n: 0 })\nproxyRoles: [\n" + roles.join(",\n") + "]\n";
}

void expressionRoles(QQmlEngine &engine)
{
    // Declared before the proxies, so it outlives them.
    Source source(2000);
    {
        auto object = createQml(engine, &source, "id: root\n" + countedRoles(7));
        auto *proxy = qobject_cast<QQmlSortFilterProxyModel *>(object.get());
        // Evaluations made during setup are let through and then cleared, so the count below
        // belongs to the one read.
        QCoreApplication::processEvents();
        resetEvaluations(proxy);
        proxy->get(0, QStringLiteral("r7"));
        const int oneCell = evaluations(proxy);
        // The goal allows each of the seven scripts to run once, though only r7 is asked for.
        out << QStringLiteral("Seven expression roles: %1 evaluations to read one cell (goal <= "
                              "7) %2\n")
                        .arg(oneCell)
                        .arg(oneCell <= 7 ? "ok" : "MISSED");
    }

    // The filter's script raises the counter too. Its sum is 15 times the value, so a threshold of
    // 100 keeps values from 7 up and the last one, 900, keeps those from 61 up.
    auto object = createQml(engine, &source,
                            "id: root\nproperty int threshold: 0\n" + countedRoles(5)
                                    + "filters: ExpressionFilter { expression: (root.counter.n++, "
                                      "r1 + r2 + r3 + r4 + r5 > root.threshold) }");
    auto *proxy = qobject_cast<QQmlSortFilterProxyModel *>(object.get());
    QVector<double> times;
    int perRefilter = 0;
    for (int i = 0; i < 9; ++i) {
        // Values are kept until control returns to the event loop: each re-filter here starts
        // without them.
        QCoreApplication::processEvents();
        resetEvaluations(proxy);
        QElapsedTimer timer;
        timer.start();
        // The threshold differs on each run, as setting the same number would not start a
        // re-filter.
        proxy->setProperty("threshold", 100 * (i + 1));
        proxy->rowCount();
        times.append(timer.nsecsElapsed() / 1e6);
        // Keeps the count of the last run, while the time is the median of all nine.
        perRefilter = evaluations(proxy);
    }
    std::sort(times.begin(), times.end());
    // Five role scripts and the filter's own make six per row, 12,000 in all.
    const int goal = 2000 * 6;
    out << QStringLiteral("ExpressionFilter over five expression roles, 2,000 rows: %1 ms and %2 "
                          "evaluations per re-filter (goal <= %3: each script once per row) %4\n")
                    .arg(times.at(4), 0, 'f', 1)
                    .arg(perRefilter)
                    .arg(goal)
                    .arg(perRefilter <= goal ? "ok" : "MISSED");
    out.flush();
}

// Runs the cases for one source. An empty name selects all of them, an unknown one none; main
// handles "roles", which doesn't depend on this source.
void run(QQmlEngine &engine, const Bench &bench, const QString &only)
{
    auto wanted
            = [&only](const char *name) { return only.isEmpty() || only == QLatin1String(name); };
    if (wanted("value"))
        valueFilter(bench);
    if (wanted("expression"))
        expressionFilter(engine, bench);
    const int valueRole = bench.valueRole;
    const int nameRole = bench.nameRole;
    if (wanted("role"))
        sortBy<RoleSorter>(
                bench, "RoleSorter", QStringLiteral("value"),
                [valueRole](const QModelIndex &left, const QModelIndex &right) {
                    return left.data(valueRole).toInt() < right.data(valueRole).toInt();
                },
                1.5);
    // Serves only the baseline, which borrows its splitting and comparing so that both proxies
    // order names by the same rule. It is captured by reference and outlives the sortBy call.
    LocaleAwareSorter natural;
    natural.setLocale(QLocale::c());
    if (wanted("locale"))
        sortBy<LocaleAwareSorter>(
                bench, "LocaleAwareSorter", QStringLiteral("name"),
                [&natural, nameRole](const QModelIndex &left, const QModelIndex &right) {
                    // Both names are split anew for each comparison; the baseline keeps no chunks
                    // between calls.
                    LocaleAwareSorter::Chunks a;
                    LocaleAwareSorter::Chunks b;
                    natural.chunkify(left.data(nameRole).toString(), a);
                    natural.chunkify(right.data(nameRole).toString(), b);
                    // alphanum() gives a three-way result; testing for below zero makes it the
                    // strict "less" that sorting needs, with equal names less in neither
                    // direction.
                    return natural.alphanum(a, b) < 0;
                },
                1.5);
    if (wanted("row"))
        oneRowChange(bench);
}

// The same rows in a QML ListModel, the usual source in QML code.
std::unique_ptr<QObject> listModel(QQmlEngine &engine, const Source &source)
{
    // The model is filled by a QML function that takes two lists, so that C++ makes one call
    // instead of one per row.
    QQmlComponent component(&engine);
    component.setData("import QtQml.Models 2.15\nListModel {\n"
                      "    function fill(names, values) {\n"
                      "        for (var i = 0; i < names.length; ++i)\n"
                      "            append({ name: names[i], value: values[i] })\n"
                      "    }\n"
                      "}\n",
                      QUrl("qrc:/list.qml"));
    std::unique_ptr<QObject> model(component.create());
    QVariantList names;
    QVariantList values;
    for (int row = 0; row < Rows; ++row) {
        names.append(source.index(row).data(NameRole));
        values.append(source.index(row).data(ValueRole));
    }
    // Functions declared in QML without types take their arguments as QVariant, hence the argument
    // type here.
    QMetaObject::invokeMethod(model.get(), "fill", Q_ARG(QVariant, names), Q_ARG(QVariant, values));
    return model;
}
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    ZentoApplication zento;
    QQmlApplicationEngine engine;
    zento.initialize(&engine);

    // One case alone when named: value, expression, role, locale, row or roles.
    const QString only = app.arguments().value(1);
    if (only.isEmpty() || only == QLatin1String("roles"))
        expressionRoles(engine);
    // The roles case has a source of its own, so the large models need not be built for it.
    if (only == QLatin1String("roles"))
        return 0;
    Source source;
    out << "Over a C++ list model of 100,000 rows:\n";
    run(engine,
        {&source, NameRole, ValueRole,
         [&source](int row, int value) { source.setValue(row, value); }},
        only);

    // Copies the values as they are now, including rows that the one-row case has changed in the
    // meantime.
    auto list = listModel(engine, source);
    auto *model = qobject_cast<QAbstractItemModel *>(list.get());
    // The ListModel assigns its own role ids, so they are looked up by name instead of using
    // NameRole and ValueRole.
    const QHash<int, QByteArray> roles = model->roleNames();
    out << "Over a QML ListModel of 100,000 rows:\n";
    run(engine,
        {model, roles.key("name"), roles.key("value"),
         [model](int row, int value) {
             // Calls the ListModel's own setProperty(index, name, value), not
             // QObject::setProperty, so that one row changes and the model reports it.
             QMetaObject::invokeMethod(model, "setProperty", Q_ARG(int, row),
                                       Q_ARG(QString, QStringLiteral("value")),
                                       Q_ARG(QVariant, value));
         }},
        only);
    return 0;
}
