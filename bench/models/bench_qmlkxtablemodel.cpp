// The dynamic table model with 100,000 rows of 10 columns: all rows assigned in one call, a sort
// through SortFilterProxyModel, a backup and a restore; times and memory against their goals.
// Usage: bench_qmlkxtablemodel [rows]
#include <qmlkxtablemodel.h>
#include <zentoapplication.h>

#include <QtCore/qelapsedtimer.h>
#include <QtCore/qfile.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtextstream.h>
#include <QtGui/qguiapplication.h>
#include <QtQml/qqmlcomponent.h>
#include <QtQml/qqmlengine.h>

#include <malloc.h>
#include <time.h>

#include <memory>

namespace {
QTextStream out(stdout);

// Bytes the C heap has handed out and not taken back.
qint64 heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return qint64(info.uordblks) + qint64(info.hblkhd);
}

// The process's peak resident size, in bytes.
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// CPU time of the calling thread, in milliseconds: other processes on the machine do not count.
qint64 threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Wall and CPU time of one step.
class Stopwatch
{
public:
    void start()
    {
        m_wall.start();
        m_cpu = threadCpuMs();
    }
    qint64 wallMs() const { return m_wall.elapsed(); }
    qint64 cpuMs() const { return threadCpuMs() - m_cpu; }

private:
    QElapsedTimer m_wall;
    qint64 m_cpu = 0;
};

double megabytes(qint64 bytes)
{
    return bytes / (1024.0 * 1024.0);
}

// The goal is judged on CPU time; wall time also counts waiting for a busy machine.
void report(const char *what, const Stopwatch &watch, qint64 goalMs = 0)
{
    const qint64 cpu = watch.cpuMs();
    out << qSetFieldWidth(34) << Qt::left << what << qSetFieldWidth(0) << cpu << " ms CPU, "
        << watch.wallMs() << " ms wall";
    if (goalMs)
        out << "   (goal: under " << goalMs << " ms, " << (cpu < goalMs ? "met" : "NOT met") << ")";
    out << "\n";
    out.flush();
}

const char ModelQml[] = R"(
import Zento 3.0
DynamicTableModel {
    backupFile: "bench-table.json"
    DynamicTableModelColumn { display: "id" }
    DynamicTableModelColumn { display: "name" }
    DynamicTableModelColumn { display: "email" }
    DynamicTableModelColumn { display: "city" }
    DynamicTableModelColumn { display: "age" }
    DynamicTableModelColumn { display: "score" }
    DynamicTableModelColumn { display: "active" }
    DynamicTableModelColumn { display: "country" }
    DynamicTableModelColumn { display: "balance" }
    DynamicTableModelColumn { display: "note" }
}
)";

const char ProxyQml[] = R"(
import Zento 3.0
SortFilterProxyModel {
    property alias sortBy: sorter.roleName
    sorters: RoleSorter { id: sorter; roleName: "id"; ascendingOrder: false }
    columnRoleNames: ["id", "name", "email", "city", "age", "score", "active", "country", "balance",
                      "note"]
}
)";

const char RowsScript[] = R"((function(count) {
    var cities = ["Berlin", "Hamburg", "Munich", "Cologne", "Vienna", "Zurich", "Paris", "Rome",
                  "Madrid", "Oslo"]
    var rows = new Array(count)
    for (var i = 0; i < count; ++i) {
        rows[i] = {id: i, name: "Name " + ((i * 7919) % count), email: "user" + i + "@example.org",
                   city: cities[i % 10], age: 18 + i % 60, score: (i % 1000) / 7,
                   active: i % 3 === 0, country: "DE", balance: i * 1.25, note: "n" + i}
    }
    return rows
}))";
} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int rowCount = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;

    ZentoApplication zento;
    QQmlEngine engine;
    zento.initialize(&engine);

    QQmlComponent component(&engine);
    component.setData(ModelQml, QUrl(QStringLiteral("file:///bench/model.qml")));
    std::unique_ptr<QmlKXTableModel> model(qobject_cast<QmlKXTableModel *>(component.create()));
    if (!model) {
        out << component.errorString() << "\n";
        return 1;
    }

    out << "Dynamic table model, " << rowCount << " rows of 10 columns\n\n";
    engine.collectGarbage();
    const qint64 heapBefore = heapInUse();
    Stopwatch timer;
    {
        QJSValue rows = engine.evaluate(QString::fromLatin1(RowsScript)).call({rowCount});
        timer.start();
        model->setRows(QVariant::fromValue(rows));
        report("append (rows in one call)", timer, 1000);
    }
    engine.collectGarbage();
    const qint64 modelBytes = heapInUse() - heapBefore;

    {
        // The SDK's proxy, with the table's columns as roles, as a project declares it.
        QQmlComponent proxyComponent(&engine);
        proxyComponent.setData(ProxyQml, QUrl(QStringLiteral("file:///bench/proxy.qml")));
        std::unique_ptr<QObject> proxy(proxyComponent.create());
        // Set after completion, the source's role table includes the column roles.
        if (proxy)
            proxy->setProperty("sourceModel", QVariant::fromValue<QObject *>(model.get()));
        if (!proxy) {
            out << proxyComponent.errorString() << "\n";
            return 1;
        }
        auto *proxyModel = qobject_cast<QAbstractItemModel *>(proxy.get());
        // The proxy orders its rows when they are first read.
        auto firstCell = [proxyModel](int column) {
            // The proxy re-sorts on the next turn of the event loop.
            QCoreApplication::processEvents();
            return proxyModel->data(proxyModel->index(0, column)).toString();
        };
        timer.start();
        proxy->setProperty("sortBy", QStringLiteral("name"));
        const QString firstName = firstCell(1);
        report("sort through the proxy (text)", timer);
        timer.start();
        proxy->setProperty("sortBy", QStringLiteral("balance"));
        const QString firstBalance = firstCell(8);
        report("sort through the proxy (number)", timer);
        out << "  (first rows: name \"" << firstName << "\", balance " << firstBalance << ")\n";
    }

    timer.start();
    model->backup(0, QStringLiteral("name"), true, false);
    report("backup", timer, 2000);
    const qint64 jsonBytes = QFile(model->backupPath()).size();

    model->clear();
    timer.start();
    model->restore(false);
    report("restore", timer);
    if (model->rowCount() != rowCount) {
        out << "restore gave " << model->rowCount() << " rows\n";
        return 1;
    }

    const double ratio = double(modelBytes) / jsonBytes;
    out << "\nthe rows as a JSON file           " << megabytes(jsonBytes) << " MB\n"
        << "heap held by the model's rows     " << megabytes(modelBytes) << " MB = " << ratio
        << " x the JSON file   (goal: under 3 x, " << (ratio < 3 ? "met" : "NOT met") << ")\n"
        << "peak resident size of the process " << megabytes(peakResident()) << " MB\n";
    QFile::remove(model->backupPath());
    return 0;
}
