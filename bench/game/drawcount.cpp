/*
 * Counts the scene graph renderer's draws by reading its debug messages, in a second run of the
 * same program. perFrame() starts that child with the renderer's debug output on and parses the
 * two numbers it prints; the child calls start() and finish() around what it measures. Both share
 * the two counters with the message handler.
 */
#include "drawcount.h"

#include <QtCore/qcoreapplication.h>
#include <QtCore/qprocess.h>

#include <cstdio>

namespace {

int s_draws = 0;
int s_frames = 0;

void countDraws(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type != QtDebugMsg)
        return;
    if (message.startsWith(QLatin1String("Renderer::render()"))) {
        ++s_frames;
    } else if (message.contains(QLatin1String("[  merged]"))) {
        ++s_draws;
    } else if (message.contains(QLatin1String("[unmerged]"))) {
        const int at = message.indexOf(QLatin1String("Nodes:"));
        // With "Nodes:   12 Vertices: 48" after the tag, the text behind "Nodes:" is trimmed and
        // cut at the first space, adding 12; without "Nodes:" the batch counts as one.
        s_draws += at < 0 ? 1
                          : message.mid(at + 6).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
    }
}

} // namespace

namespace DrawCount {

void start()
{
    s_draws = 0;
    s_frames = 0;
    qInstallMessageHandler(countDraws);
}

void finish()
{
    qInstallMessageHandler(nullptr);
    std::printf("%d %d\n", s_draws, s_frames);
}

double perFrame(const QStringList &childArguments)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QSG_RENDERER_DEBUG"), QStringLiteral("render"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), childArguments);
    if (!child.waitForFinished(180000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> numbers = child.readAllStandardOutput().trimmed().split(' ');
    if (numbers.size() != 2 || numbers.at(1).toInt() == 0)
        return -1;
    return numbers.at(0).toDouble() / numbers.at(1).toDouble();
}

} // namespace DrawCount
