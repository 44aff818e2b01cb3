#ifndef CATALOGUECHECK_H
#define CATALOGUECHECK_H

#include <QtCore/qstring.h>
#include <QtCore/qstringlist.h>
#include <QtCore/qvector.h>

// Checks the two catalogue files ("appexamples.json" and "appdemos.json") under a root folder
// (":/" for the registered bundles) against the rules the client relies on: readable JSON,
// no duplicate keys, each record's "id" equal to its key and unique among demos, examples and
// components, every main file present, every category and every example's component present
// (a demo may name ids that are no component), "runnable" on all records of a map or on none,
// with known platform codes only, and each demo's members that follow from its id and folder.
class CatalogueCheck
{
public:
    // One line per broken rule; empty when the catalogue is sound.
    static QStringList problems(const QString &root);

    // The keys that occur more than once in the same object of a JSON text.
    static QStringList duplicateKeys(const QString &jsonText);

    // An example record as the lists of a category give it.
    struct ExampleRow
    {
        QString id;
        QString title;
        QString folder;
        QString mainFile;
        QStringList runnable;
        QStringList usedComponents;
    };

    // A category record as the start screen lists it.
    struct CategoryRow
    {
        QString id;
        QString name;
        QString description;
        QString icon;
    };

    // The categories of "appexamples.json" under the root in the file's order, which is the
    // order the start screen lists them in.
    static QVector<CategoryRow> categories(const QString &root);

    // The keys of one map of "appexamples.json" ("categories", "components", "examples" or
    // "collections") in the file's order.
    static QStringList recordIds(const QString &root, const QString &mapName);

    // A component record as the lists of a category give it.
    struct ComponentRow
    {
        QString id;
        QString title;
        bool qtComponent = false;
    };

    // The examples stored in a category's folder ("native-components" for
    // "native-code-components"), in the order of "appexamples.json" under the root.
    static QVector<ExampleRow> categoryExamples(const QString &root, const QString &category);

    // The components that name the category, in file order.
    static QVector<ComponentRow> categoryComponents(const QString &root, const QString &category);

    // Each missing or incomplete piece of the category's records: a component without its
    // label, description, icon, docLink or categories, an example without its description or
    // icon, and every icon they name (the category's own too) that is not a file under the
    // asset folder, or has no thumbnail ("thumb-300." before the file name) beside it.
    static QStringList categoryRecordProblems(const QString &root, const QString &assetFolder,
                                              const QString &category);
};

#endif // CATALOGUECHECK_H
