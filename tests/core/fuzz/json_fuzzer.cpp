// Feeds arbitrary text to the JSON reader. Whatever reads successfully must be written; text
// the writer produced must read back and write again to the same text. (The first writing may
// lose what UTF-8 cannot hold, such as a lone surrogate from a "\uD800" escape, so the check
// starts from writer output.)

#include "json.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    bool ok = false;
    const QVariant value = QtJson::Json::parse(text, ok);
    if (!ok)
        return 0;

    bool written = false;
    const QByteArray first = QtJson::Json::serialize(value, written);
    if (!written)
        std::abort();
    const QVariant reread
            = QtJson::Json::parse(QString::fromUtf8(first.constData(), first.size()), ok);
    if (!ok)
        std::abort();
    const QByteArray once = QtJson::Json::serialize(reread);
    const QVariant again
            = QtJson::Json::parse(QString::fromUtf8(once.constData(), once.size()), ok);
    if (!ok || QtJson::Json::serialize(again) != once)
        std::abort();
    return 0;
}
