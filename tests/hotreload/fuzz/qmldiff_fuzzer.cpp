// Feeds arbitrary text to the QML document reader and to the match and diff steps of hot
// reload. The input is an old and a new version of one document, split at the first line
// "@@@@" (without one, the whole input is a new document). Both versions get the hidden element ids
// the live client adds, then are matched and diffed the way a save is: nothing may crash, and
// the reader throws nothing.

#include "log/hot_reload_exception.h"
#include "matchengine.h"
#include "model/comparisonmodel.h"
#include "reader/qmljssimplereader.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {
// Declares an element id in every object block: after the brace that follows a type name.
QString withElementIds(const QString &text, const QString &prefix)
{
    static const QRegularExpression objectStart(QStringLiteral("\\b[A-Z][\\w.]*\\s*\\{"));
    QString result;
    int copied = 0;
    int counter = 0;
    QRegularExpressionMatchIterator it = objectStart.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        result += text.midRef(copied, m.capturedEnd() - copied);
        result += QStringLiteral(" property string __zento_live_id_element: \"%1%2\";")
                          .arg(prefix)
                          .arg(counter++);
        copied = m.capturedEnd();
    }
    return result + text.midRef(copied);
}

// A root comes with nodes that describe its own text.
void readOnly(const QString &text)
{
    QQmlJS::SimpleReader reader;
    const QQmlJS::SimpleReaderNode::Ptr root = reader.readFromSource(text);
    if (root && !text.contains(root->definitionText.view()))
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("zento.hotreload*=false\n*.debug=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray separator("\n@@@@\n");
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const int split = bytes.indexOf(separator);
    const QString oldText = split < 0 ? QString() : QString::fromUtf8(bytes.left(split));
    const QString newText
            = QString::fromUtf8(split < 0 ? bytes : bytes.mid(split + separator.size()));

    readOnly(oldText);
    readOnly(newText);

    const QString path = QStringLiteral("/fuzz/qml/Main.qml");
    ComparisonModel model;
    model.documentDirectory = QStringLiteral("/fuzz");
    MatchEngine engine(&model);
    QString stored;
    try {
        stored = engine.match(QString(), withElementIds(oldText, QStringLiteral("o")), path);
    } catch (const hot_reload_exception &) {
        stored = oldText;
    }
    try {
        engine.match(stored, withElementIds(newText, QStringLiteral("n")), path);
        engine.computeDiff();
    } catch (const hot_reload_exception &) {
    }
    return 0;
}
