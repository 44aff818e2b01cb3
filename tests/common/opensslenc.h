#ifndef OPENSSLENC_H
#define OPENSSLENC_H

#include <QtCore/qbytearray.h>
#include <QtCore/qstringlist.h>

// Runs "openssl enc" with `arguments` on `input`, through the files "in" and "out" of
// `folder`: the independent cipher that tests hold the SDK's encryption against. The result is
// empty with *ok false when openssl failed.
QByteArray runOpensslEnc(const QString &folder, const QStringList &arguments,
                         const QByteArray &input, bool *ok);

#endif // OPENSSLENC_H
