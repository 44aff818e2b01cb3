/*
 * Recognises a Raspberry Pi board from the kernel's processor text. The two getters each read that
 * text once through readText, hand it to a parser that depends on nothing but its argument, and
 * keep the answer.
 */
#include "cpuinfo.h"

#include <QtCore/qfile.h>

namespace {
const QLatin1String Unknown("unknown");
const QLatin1String RaspberryMarker(": Raspberry Pi ");
const char CpuInfoPath[] = "/proc/cpuinfo";
} // namespace

QString CpuInfo::deviceModel()
{
    static const QString model = modelFromText(readText(QLatin1String(CpuInfoPath)));
    return model;
}

QString CpuInfo::deviceManufacturer()
{
    static const QString manufacturer = manufacturerFromText(readText(QLatin1String(CpuInfoPath)));
    return manufacturer;
}

QString CpuInfo::modelFromText(const QString &text)
{
    if (!text.contains(RaspberryMarker))
        return Unknown;
    const QLatin1String raspberry("Raspberry ");
    // A text ending in ": Raspberry Pi 4 Model B Rev 1.4" becomes "Pi 4 Model B Rev 1.4" here,
    // then loses the revision up to the line end, and with " Model " cut out ends as "Pi 4B".
    QString model = text.mid(text.lastIndexOf(raspberry) + raspberry.size());
    const int revision = model.indexOf(QLatin1String(" Rev "));
    if (revision >= 0) {
        const int lineEnd = model.indexOf(QLatin1Char('\n'), revision);
        model.remove(revision, lineEnd < 0 ? model.size() - revision : lineEnd - revision);
    }
    model.remove(QLatin1String(" Model "));
    return model.trimmed();
}

QString CpuInfo::manufacturerFromText(const QString &text)
{
    return text.contains(RaspberryMarker) ? QStringLiteral("Raspberry") : QString(Unknown);
}

QString CpuInfo::readText(const QString &path)
{
    QFile file(path);
    // A failed read gives an empty text, which both parsers answer with "unknown".
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = file.readAll();
    return QString::fromUtf8(data.constData(), int(qstrnlen(data.constData(), data.size())));
}
