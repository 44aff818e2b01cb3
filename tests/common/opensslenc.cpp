/*
 * Writes the input to a file, runs openssl on it and reads the output file back. Both files stay
 * in the folder, and the next call with the same folder replaces them.
 */
#include "opensslenc.h"

#include "processrunner.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>

QByteArray runOpensslEnc(const QString &folder, const QStringList &arguments,
                         const QByteArray &input, bool *ok)
{
    *ok = false;
    const QString in = QDir(folder).filePath(QStringLiteral("in"));
    const QString out = QDir(folder).filePath(QStringLiteral("out"));
    QFile inFile(in);
    if (!inFile.open(QIODevice::WriteOnly) || inFile.write(input) != input.size())
        return QByteArray();
    // Closing writes out buffered data, so openssl reads the whole input.
    inFile.close();
    // Without this, a file left by an earlier run could be taken for this run's result.
    QFile::remove(out);

    const QStringList all = QStringList {QStringLiteral("enc")} + arguments
            + QStringList {QStringLiteral("-in"), in, QStringLiteral("-out"), out};
    const ProcessResult result = ProcessRunner::run(QStringLiteral("openssl"), all);
    if (!result.finished || result.exitCode != 0)
        return QByteArray();
    QFile outFile(out);
    if (!outFile.open(QIODevice::ReadOnly))
        return QByteArray();
    *ok = true;
    return outFile.readAll();
}
