/*
 * Two jobs share this code: checking the catalogue's JSON files for broken rules, and listing
 * records of the examples file in the order they are written. A full check reads both files first
 * and goes on to the records only when both were read without a problem; from then on it gathers
 * problems in one list, so a single run can report many. The listings and the category check read
 * the examples file again on each call and keep nothing between calls. For the listings an
 * unreadable file is no error, just an empty result.
 */
#include "cataloguecheck.h"

#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qfileinfo.h>
#include <QtCore/qjsonarray.h>
#include <QtCore/qjsondocument.h>
#include <QtCore/qjsonobject.h>
#include <QtCore/qset.h>
#include <QtCore/qvector.h>

namespace {

const char ExamplesFile[] = "appexamples.json";
const char DemosFile[] = "appdemos.json";

// One Checker serves one run: problems are appended in the order found and never cleared, and
// run() takes a list that is not empty after the reads as the sign to stop.
class Checker
{
public:
    explicit Checker(const QString &root)
        : m_root(root)
    {
    }

    QStringList run()
    {
        const QJsonObject examples = read(QLatin1String(ExamplesFile));
        const QJsonObject demos = read(QLatin1String(DemosFile));
        // Both files are read before this test, so their problems are reported together. A
        // duplicate key or a wrong version stops the run too: QJsonObject holds one value per key,
        // so later checks would judge incomplete data.
        if (!m_problems.isEmpty())
            return m_problems;

        // A required map that is missing is reported and comes back empty, and the run goes on.
        // Without "components", each component an example names is therefore reported as well.
        const QJsonObject categories = map(examples, "categories", ExamplesFile);
        const QJsonObject components = map(examples, "components", ExamplesFile);
        const QJsonObject exampleRecords = map(examples, "examples", ExamplesFile);
        // The last argument makes "collections" optional: it may be absent, but a value that is
        // not an object is still reported.
        const QJsonObject collections = map(examples, "collections", ExamplesFile, false);
        const QJsonObject demoRecords = map(demos, "demos", DemosFile);

        for (const QJsonObject *records :
             {&categories, &components, &exampleRecords, &collections, &demoRecords})
            checkKeysAndRunnable(*records);

        // One map cannot hold a key twice, so a hit here is an id shared between maps: "charts" as
        // both a demo and a component gives one problem. Categories and collections are left out
        // and may share ids with the others.
        QSet<QString> listed;
        for (const QJsonObject *records : {&demoRecords, &exampleRecords, &components}) {
            for (auto it = records->begin(); it != records->end(); ++it) {
                if (listed.contains(it.key()))
                    add(QStringLiteral("id \"%1\" is used more than once").arg(it.key()));
                listed.insert(it.key());
            }
        }

        // toObject() turns a value that is not a record into an empty object, so such an entry,
        // already reported above, is reported again for its missing members.
        for (auto it = components.begin(); it != components.end(); ++it)
            checkReferences(it.key(), it.value().toObject(), "categories", categories);
        for (auto it = exampleRecords.begin(); it != exampleRecords.end(); ++it)
            checkExample(it.key(), it.value().toObject(), components);
        for (auto it = collections.begin(); it != collections.end(); ++it)
            checkCollection(it.key(), it.value().toObject());
        for (auto it = demoRecords.begin(); it != demoRecords.end(); ++it)
            checkDemo(it.key(), it.value().toObject());
        return m_problems;
    }

private:
    void add(const QString &problem) { m_problems.append(problem); }

    // Returns an empty object when the file cannot be opened or parsed. Duplicate keys and a wrong
    // version are only noted, and the object is still returned; stopping on them is left to run().
    QJsonObject read(const QString &name)
    {
        QFile file(QDir(m_root).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            add(QStringLiteral("%1: missing").arg(name));
            return {};
        }
        const QByteArray data = file.readAll();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(data, &error);
        // A text such as [1, 2] parses without error, so being an object needs its own test.
        if (error.error != QJsonParseError::NoError || !document.isObject()) {
            add(QStringLiteral("%1: not a JSON object (%2 at %3)")
                        .arg(name, error.errorString())
                        .arg(error.offset));
            return {};
        }
        // The raw text is searched because the parsed document no longer shows that a key was
        // repeated.
        for (const QString &key : CatalogueCheck::duplicateKeys(QString::fromUtf8(data)))
            add(QStringLiteral("%1: key \"%2\" appears twice in one object").arg(name, key));
        // toInt() gives 0 for a missing member or a text, so "version": "1" is reported too.
        if (document.object().value(QLatin1String("version")).toInt() != 1)
            add(QStringLiteral("%1: \"version\" is not 1").arg(name));
        return document.object();
    }

    QJsonObject map(const QJsonObject &file, const char *name, const char *fileName,
                    bool required = true)
    {
        const QJsonValue value = file.value(QLatin1String(name));
        if (value.isObject())
            return value.toObject();
        // An undefined value means the member is absent. A null or a list is reported whether or
        // not the map is required.
        if (required || !value.isUndefined())
            add(QStringLiteral("%1: \"%2\" is not a map of records").arg(fileName, name));
        return {};
    }

    // The first record in key order decides whether "runnable" is expected, and later ones are
    // compared with it. If a and c have it and b does not, b is reported; if a alone lacks it, b
    // and c are.
    void checkKeysAndRunnable(const QJsonObject &records)
    {
        bool first = true;
        bool runnable = false;
        for (auto it = records.begin(); it != records.end(); ++it) {
            const QJsonObject record = it.value().toObject();
            // Leaving before "first" is cleared keeps a broken entry from deciding what the real
            // records must have.
            if (!it.value().isObject()) {
                add(QStringLiteral("\"%1\": not a record").arg(it.key()));
                continue;
            }
            // A missing "id" reads as an empty text, which differs from any key that is not empty.
            if (record.value(QLatin1String("id")).toString() != it.key())
                add(QStringLiteral("\"%1\": \"id\" differs from its key").arg(it.key()));
            const bool hasRunnable = record.contains(QLatin1String("runnable"));
            if (first)
                runnable = hasRunnable;
            else if (hasRunnable != runnable)
                add(QStringLiteral("\"%1\": \"runnable\" must be on every record of its map or "
                                   "on none")
                            .arg(it.key()));
            first = false;
            if (hasRunnable)
                checkPlatforms(it.key(), record.value(QLatin1String("runnable")));
        }
    }

    // An empty list passes. Codes must match in case, and an entry that is not a text reads as ""
    // and is reported as unknown.
    void checkPlatforms(const QString &id, const QJsonValue &runnable)
    {
        static const QSet<QString> codes {QStringLiteral("windows"), QStringLiteral("osx"),
                                          QStringLiteral("linux"),   QStringLiteral("ios"),
                                          QStringLiteral("android"), QStringLiteral("wasm")};
        if (!runnable.isArray()) {
            add(QStringLiteral("\"%1\": \"runnable\" is not a list").arg(id));
            return;
        }
        for (const QJsonValue &code : runnable.toArray()) {
            if (!codes.contains(code.toString()))
                add(QStringLiteral("\"%1\": unknown platform \"%2\"").arg(id, code.toString()));
        }
    }

    // The member must be present as a list, though it may be empty. References are looked up among
    // the keys of the target map, not among its records' "id" members.
    void checkReferences(const QString &id, const QJsonObject &record, const char *member,
                         const QJsonObject &targets)
    {
        const QJsonValue value = record.value(QLatin1String(member));
        if (!value.isArray()) {
            add(QStringLiteral("\"%1\": \"%2\" is not a list").arg(id, member));
            return;
        }
        for (const QJsonValue &reference : value.toArray()) {
            if (!targets.contains(reference.toString()))
                add(QStringLiteral("\"%1\": \"%2\" names \"%3\", which does not exist")
                            .arg(id, member, reference.toString()));
        }
    }

    // A path made of plain names only: no empty, "." or ".." part and no leading slash.
    static bool isPlainPath(const QString &path)
    {
        if (path.isEmpty())
            return false;
        const QStringList parts = path.split(QLatin1Char('/'));
        for (const QString &part : parts) {
            // split() keeps empty parts, so a leading, trailing or doubled slash shows up as one:
            // "a//b" gives "a", "" and "b". A backslash is refused because Windows takes it as a
            // separator.
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")
                || part.contains(QLatin1Char('\\')))
                return false;
        }
        return true;
    }

    // False when the path is not a plain relative path.
    bool checkMainFile(const QString &id, const QStringList &parts)
    {
        // The parts are joined before the test because a part may hold slashes itself. A member
        // missing from the record becomes an empty part, which the test then finds.
        const QString path = parts.join(QLatin1Char('/'));
        if (!isPlainPath(path)) {
            add(QStringLiteral("\"%1\": main file path \"%2\" is not a plain relative path")
                        .arg(id, path));
            return false;
        }
        // A missing file is reported but the result stays true, as it speaks of the path's form
        // alone; checkExample can then still compare "sourcePath".
        if (!QFileInfo(QDir(m_root).filePath(path)).isFile())
            add(QStringLiteral("\"%1\": main file \"%2\" is missing").arg(id, path));
        return true;
    }

    // A missing member and one that is not a text both read as empty. A check that must tell them
    // apart has to look at the record itself.
    static QString text(const QJsonObject &record, const char *member)
    {
        return record.value(QLatin1String(member)).toString();
    }

    void checkExample(const QString &id, const QJsonObject &record, const QJsonObject &components)
    {
        checkReferences(id, record, "usedComponents", components);
        // With baseDir "components", folder "buttons" and mainFile "Main.qml" the path is
        // "appexamples/components/buttons/Main.qml", and "sourcePath" must equal it exactly.
        const QStringList parts {QStringLiteral("appexamples"), text(record, "baseDir"),
                                 text(record, "folder"), text(record, "mainFile")};
        // checkMainFile comes first so that a malformed path is reported once and not compared as
        // well.
        if (checkMainFile(id, parts) && text(record, "sourcePath") != parts.join(QLatin1Char('/')))
            add(QStringLiteral("\"%1\": \"sourcePath\" is not the main file's path").arg(id));
    }

    void checkCollection(const QString &id, const QJsonObject &record)
    {
        // The folder comes before baseDir here, the reverse of an example's path. Nothing is
        // compared with the path afterwards, so the result is not used.
        checkMainFile(id,
                      {QStringLiteral("appexamples"), text(record, "folder"),
                       text(record, "baseDir"), text(record, "mainFile")});
    }

    void checkDemo(const QString &id, const QJsonObject &record)
    {
        checkDemoComponents(id, record);
        // A demo's "sourcePath" is its folder, where an example's is the main file; "main" is the
        // path below that folder.
        const QString folder = text(record, "sourcePath");
        const QString main = text(record, "main");
        if (!folder.startsWith(QLatin1String("appdemos/")))
            add(QStringLiteral("\"%1\": \"sourcePath\" is not under \"appdemos/\"").arg(id));
        if (!main.startsWith(QLatin1String("qml/")))
            add(QStringLiteral("\"%1\": \"main\" is not under \"qml/\"").arg(id));
        checkMainFile(id, {folder, main});
        // Cutting the nine characters of "appdemos/" turns "appdemos/shop" into "shop", the form
        // the expected desktop paths are built from.
        checkDemoFixedFields(id, record, folder.mid(int(qstrlen("appdemos/"))));
    }

    // A demo may name ids that are no component (the client ignores them), but the member is a
    // list of texts.
    void checkDemoComponents(const QString &id, const QJsonObject &record)
    {
        const QJsonValue value = record.value(QLatin1String("usedComponents"));
        // toArray() of anything but a list is empty, so the loop then leaves the false from
        // isArray() as it is. An empty list passes.
        bool texts = value.isArray();
        for (const QJsonValue &entry : value.toArray())
            texts = texts && entry.isString();
        if (!texts)
            add(QStringLiteral("\"%1\": \"usedComponents\" is not a list of texts").arg(id));
    }

    // The members that follow from the id and the folder, the complexity and the sort key.
    void checkDemoFixedFields(const QString &id, const QJsonObject &record, const QString &folder)
    {
        // For the id "shop" in the folder "shop", cidePath must be
        // "-/ide/project/root/shop/edit/", the desktop folder "examples/appdemos/shop" and the
        // desktop project "examples/appdemos/shop/shop.pro".
        const QString desktopFolder = QStringLiteral("examples/appdemos/") + folder;
        const QJsonObject desktop = record.value(QLatin1String("desktopPath")).toObject();
        const struct
        {
            const char *member;
            QString actual;
            QString expected;
        } fixed[] = {
                {"livePath", text(record, "livePath"), QString()},
                {"cidePath", text(record, "cidePath"),
                 QStringLiteral("-/ide/project/root/%1/edit/").arg(id)},
                {"desktopPath.folder", desktop.value(QLatin1String("folder")).toString(),
                 desktopFolder},
                {"desktopPath.pro", desktop.value(QLatin1String("pro")).toString(),
                 QStringLiteral("%1/%2.pro").arg(desktopFolder, folder)},
        };
        for (const auto &field : fixed) {
            // All four values go into one arg() call, which replaces in a single pass, so a "%1"
            // inside a value from the file is not taken for a placeholder.
            if (field.actual != field.expected)
                add(QStringLiteral("\"%1\": \"%2\" is \"%3\", not \"%4\"")
                            .arg(id, QLatin1String(field.member), field.actual, field.expected));
        }
        // The table expects an empty "livePath", and a missing one reads as empty too, so its
        // presence needs a test of its own.
        if (!record.contains(QLatin1String("livePath")))
            add(QStringLiteral("\"%1\": \"livePath\" is missing").arg(id));
        static const QStringList complexities {QStringLiteral("Simple"), QStringLiteral("Medium"),
                                               QStringLiteral("Complex")};
        if (!complexities.contains(text(record, "complexity")))
            add(QStringLiteral("\"%1\": \"complexity\" is not Simple, Medium or Complex").arg(id));
        // isDouble() is true for whole numbers as well; a number in quotes is reported.
        if (!record.value(QLatin1String("order")).isDouble())
            add(QStringLiteral("\"%1\": \"order\" is not a number").arg(id));
    }

    QString m_root;
    QStringList m_problems;
};

} // namespace

QStringList CatalogueCheck::problems(const QString &root)
{
    return Checker(root).run();
}

QStringList CatalogueCheck::duplicateKeys(const QString &jsonText)
{
    // Walks the text's tokens: a string followed by a colon inside an object is a key.
    QStringList duplicates;
    QVector<QSet<QString>> objects; // one per open object; arrays push nothing
    QVector<bool> isObject;
    const int size = jsonText.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = jsonText.at(i);
        // Both kinds of bracket push on both stacks, an array's set staying empty, so the last
        // entries of the two stacks describe the same bracket and one closing bracket pops both.
        if (c == QLatin1Char('{') || c == QLatin1Char('[')) {
            isObject.append(c == QLatin1Char('{'));
            objects.append(QSet<QString>());
        } else if (c == QLatin1Char('}') || c == QLatin1Char(']')) {
            // Malformed text may close more than it opened, and removeLast() must not be called on
            // an empty vector.
            if (!isObject.isEmpty()) {
                isObject.removeLast();
                objects.removeLast();
            }
        } else if (c == QLatin1Char('"')) {
            QString token;
            // The whole string is consumed here, so brackets and colons inside it are not taken
            // for structure. A backslash is copied together with the character after it, which
            // keeps an escaped quote from ending the string.
            for (++i; i < size && jsonText.at(i) != QLatin1Char('"'); ++i) {
                if (jsonText.at(i) == QLatin1Char('\\') && i + 1 < size)
                    token += jsonText.at(i++);
                token += jsonText.at(i);
            }
            // i now stands on the closing quote. If the string never closes, i equals size and the
            // tests against size below fail, so nothing is read past the end.
            int next = i + 1;
            while (next < size && jsonText.at(next).isSpace())
                ++next;
            // The colon tells a key from a value: in {"a": 1, "b": "a"} the second "a" is followed
            // by a brace and is not counted.
            if (next < size && jsonText.at(next) == QLatin1Char(':') && !isObject.isEmpty()
                && isObject.last()) {
                // Only the innermost object's set is asked, so {"a": {"a": 1}} has no duplicate. A
                // key repeated three times, or repeated in two objects, is listed once.
                if (objects.last().contains(token) && !duplicates.contains(token))
                    duplicates.append(token);
                objects.last().insert(token);
            }
        }
    }
    return duplicates;
}

namespace {

// A file that is missing or does not parse gives an empty object, so callers see no records
// instead of an error.
QJsonObject examplesFile(const QString &root)
{
    QFile file(QDir(root).filePath(QLatin1String(ExamplesFile)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Examples are found by folder, and this one category's folder is named differently from its id.
QString categoryFolder(const QString &category)
{
    return category == QLatin1String("native-code-components") ? QStringLiteral("native-components")
                                                               : category;
}

// An entry that is not a text becomes an empty string, so the result is as long as the list; a
// value that is not a list gives an empty result.
QStringList texts(const QJsonValue &list)
{
    QStringList result;
    for (const QJsonValue &value : list.toArray())
        result.append(value.toString());
    return result;
}

bool namesCategory(const QJsonObject &component, const QString &category)
{
    return texts(component.value(QLatin1String("categories"))).contains(category);
}

// The file's records of one map in the order of the file's text: QJsonObject sorts its keys.
QVector<QPair<QString, QJsonObject>> inFileOrder(const QString &root, const QString &mapName)
{
    QVector<QPair<QString, QJsonObject>> records;
    // The file is used twice: parsed for the records' values, and as plain text for their order.
    const QJsonObject map = examplesFile(root).value(mapName).toObject();
    QFile file(QDir(root).filePath(QLatin1String(ExamplesFile)));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    const QString text = QString::fromUtf8(file.readAll());
    QVector<QPair<int, QString>> positions;
    // The search for ids begins at the map's name, so the same id in a map written earlier is not
    // found by mistake.
    const int start = text.indexOf(QStringLiteral("\"%1\"").arg(mapName));
    // The search text has exactly one space between colon and brace, so the order depends on the
    // file being written that way. A key spaced otherwise gives -1 and sorts to the front.
    for (auto it = map.begin(); it != map.end(); ++it)
        positions.append(
                {text.indexOf(QStringLiteral("\"%1\": {").arg(it.key()), start), it.key()});
    // Pairs sort by position first, then by id: "b" at 120 comes before "a" at 300, while the map
    // itself would give "a" first.
    std::sort(positions.begin(), positions.end());
    for (const auto &position : positions)
        records.append({position.second, map.value(position.second).toObject()});
    return records;
}

} // namespace

QVector<CatalogueCheck::CategoryRow> CatalogueCheck::categories(const QString &root)
{
    QVector<CategoryRow> rows;
    // A member that is missing or not a text leaves its field empty; the row is listed all the
    // same.
    for (const auto &[id, record] : inFileOrder(root, QStringLiteral("categories")))
        rows.append({id, record.value(QLatin1String("name")).toString(),
                     record.value(QLatin1String("description")).toString(),
                     record.value(QLatin1String("icon")).toString()});
    return rows;
}

QStringList CatalogueCheck::recordIds(const QString &root, const QString &mapName)
{
    QStringList ids;
    for (const auto &record : inFileOrder(root, mapName))
        ids.append(record.first);
    return ids;
}

QVector<CatalogueCheck::ExampleRow> CatalogueCheck::categoryExamples(const QString &root,
                                                                     const QString &category)
{
    QVector<ExampleRow> rows;
    // The slash keeps a category from taking the folders of another whose name begins the same:
    // "chart/" does not match "charts/line".
    const QString prefix = categoryFolder(category) + QLatin1Char('/');
    for (const auto &[id, record] : inFileOrder(root, QStringLiteral("examples"))) {
        const QString folder = record.value(QLatin1String("folder")).toString();
        if (!folder.startsWith(prefix))
            continue;
        rows.append({id, record.value(QLatin1String("title")).toString(), folder,
                     record.value(QLatin1String("mainFile")).toString(),
                     texts(record.value(QLatin1String("runnable"))),
                     texts(record.value(QLatin1String("usedComponents")))});
    }
    return rows;
}

QVector<CatalogueCheck::ComponentRow> CatalogueCheck::categoryComponents(const QString &root,
                                                                         const QString &category)
{
    QVector<ComponentRow> rows;
    // Components belong to a category through their own "categories" list, not a folder, so one
    // component can appear under several categories.
    for (const auto &[id, record] : inFileOrder(root, QStringLiteral("components"))) {
        if (namesCategory(record, category))
            rows.append({id, record.value(QLatin1String("title")).toString(),
                         record.value(QLatin1String("qtComponent")).toBool()});
    }
    return rows;
}

QStringList CatalogueCheck::categoryRecordProblems(const QString &root, const QString &assetFolder,
                                                   const QString &category)
{
    QStringList problems;
    const QJsonObject file = examplesFile(root);
    // The thumbnail is looked for beside the picture: "buttons/main.png" needs
    // "buttons/thumb-300.main.png". It is tested only once the picture itself is found, so a
    // missing icon gives one problem here and not two.
    const auto checkIcon = [&](const QString &id, const QString &icon) {
        const QFileInfo picture(QDir(assetFolder).filePath(icon));
        if (icon.isEmpty() || !picture.isFile())
            problems.append(QStringLiteral("\"%1\": icon \"%2\" is missing").arg(id, icon));
        else if (!QFileInfo(
                          picture.dir().filePath(QStringLiteral("thumb-300.") + picture.fileName()))
                          .isFile())
            problems.append(QStringLiteral("\"%1\": icon \"%2\" has no thumbnail").arg(id, icon));
    };
    const auto checkTexts = [&](const QString &id, const QJsonObject &record,
                                std::initializer_list<const char *> members) {
        for (const char *member : members) {
            const QJsonValue value = record.value(QLatin1String(member));
            // qstrcmp() gives 0 for equal texts, so "docLink" alone may be empty. It must still be
            // present as a text.
            if (!value.isString() || (value.toString().isEmpty() && qstrcmp(member, "docLink")))
                problems.append(QStringLiteral("\"%1\": no \"%2\"").arg(id, QLatin1String(member)));
        }
    };

    const QJsonObject categoryRecord
            = file.value(QLatin1String("categories")).toObject().value(category).toObject();
    // The checks below run even without a record, so an unknown category gives five problems: this
    // one, three missing texts and the missing icon.
    if (categoryRecord.isEmpty())
        problems.append(QStringLiteral("\"%1\": no category record").arg(category));
    checkTexts(category, categoryRecord, {"name", "description", "icon"});
    checkIcon(category, categoryRecord.value(QLatin1String("icon")).toString());

    const QJsonObject components = file.value(QLatin1String("components")).toObject();
    for (auto it = components.begin(); it != components.end(); ++it) {
        const QJsonObject record = it.value().toObject();
        if (!namesCategory(record, category))
            continue;
        checkTexts(it.key(), record, {"title", "label", "description", "icon", "docLink"});
        // False is a valid value, so the type is tested and not the value.
        if (!record.value(QLatin1String("qtComponent")).isBool())
            problems.append(QStringLiteral("\"%1\": no \"qtComponent\"").arg(it.key()));
        checkIcon(it.key(), record.value(QLatin1String("icon")).toString());
    }

    const QJsonObject examples = file.value(QLatin1String("examples")).toObject();
    // The rows carry no description or icon, so the full record is fetched by id. Example problems
    // follow file order, component problems key order.
    for (const ExampleRow &row : categoryExamples(root, category)) {
        const QJsonObject record = examples.value(row.id).toObject();
        // An example's "desktopPath" is a text, while a demo's is an object with "folder" and
        // "pro".
        checkTexts(row.id, record, {"title", "description", "icon", "desktopPath", "docLink"});
        checkIcon(row.id, record.value(QLatin1String("icon")).toString());
        if (record.value(QLatin1String("baseDir")).toString() != QLatin1String("components"))
            problems.append(
                    QStringLiteral("\"%1\": \"baseDir\" is not \"components\"").arg(row.id));
    }
    return problems;
}
