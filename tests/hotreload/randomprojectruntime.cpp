// The parts of a random project where objects made at run time stand beside the file's: a
// column whose code made rows of its own once it was complete, and a scene that holds entities
// its entity manager made, among which a save inserts, removes, moves and edits the file's
// objects.
#include "randomproject.h"

#include <algorithm>

// The file's objects among those made at run time: inserted anywhere (first too), removed,
// moved, edited, and one edited beside one inserted in the same save.
QString RandomProject::editFileObjects(std::vector<Child> *objects, const QString &kind)
{
    const int what = objects->empty() ? 0 : random(5);
    switch (what) {
    case 0: {
        const Child object = newChild(-1);
        const int at = random(int(objects->size()) + 1);
        objects->insert(objects->begin() + at, object);
        return QStringLiteral("%1 %2 inserted at %3").arg(kind).arg(object.name).arg(at);
    }
    case 1: {
        const int at = random(int(objects->size()));
        const int gone = objects->at(at).name;
        objects->erase(objects->begin() + at);
        return QStringLiteral("%1 %2 removed").arg(kind).arg(gone);
    }
    case 2: {
        const int from = random(int(objects->size()));
        const Child moved = objects->at(from);
        objects->erase(objects->begin() + from);
        const int to = random(int(objects->size()) + 1);
        objects->insert(objects->begin() + to, moved);
        return QStringLiteral("%1 %2 moved to %3").arg(kind).arg(moved.name).arg(to);
    }
    case 3: {
        Child &edited = objects->at(random(int(objects->size())));
        edited.width = 1 + edited.width % 5;
        return QStringLiteral("%1 %2 now of width %3").arg(kind).arg(edited.name).arg(edited.width);
    }
    default: {
        const int at = random(int(objects->size()));
        Child &edited = objects->at(at);
        edited.width = 1 + edited.width % 5;
        const int name = edited.name;
        const Child object = newChild(-1);
        const int where = at + random(2);
        objects->insert(objects->begin() + where, object);
        return QStringLiteral("%1 %2 edited, %1 %3 inserted at %4")
                .arg(kind)
                .arg(name)
                .arg(object.name)
                .arg(where);
    }
    }
}

// A column that makes two rows of its own when it is complete.

void RandomProject::initRuntime()
{
    for (int i = 0, count = 1 + random(3); i < count; ++i)
        m_fileRows.push_back(newChild(-1));
    m_rowsInRow = chance(30);
}

QString RandomProject::editRuntime()
{
    return editFileObjects(&m_fileRows, QStringLiteral("row"));
}

QString RandomProject::renderRuntime() const
{
    QString text = line(QStringLiteral("Component { id: madeRow; Text { objectName: "
                                       "\"made\"; width: 8; height: 5 } }"),
                        1);
    text += line(QStringLiteral("%1 { id: shopping; objectName: \"shopping\"")
                         .arg(m_rowsInRow ? QStringLiteral("Row") : QStringLiteral("Column")),
                 1);
    text += line(QStringLiteral("Component.onCompleted: { madeRow.createObject(shopping, "
                                "{ text: \"Milk\" }); madeRow.createObject(shopping, { "
                                "text: \"Bread\" }) }"),
                 2);
    for (const Child &row : m_fileRows)
        text += line(QStringLiteral("Text { objectName: \"f%1\"; width: %2; height: 5; "
                                    "text: \"f%1 \" + root.input }")
                             .arg(row.name)
                             .arg(row.width * 3),
                     2);
    return text + line(QStringLiteral("}"), 1);
}

// A scene with two coins its entity manager made at start, and the file's platforms and HUD.

void RandomProject::initScene()
{
    for (int i = 0, count = 1 + random(3); i < count; ++i)
        m_platforms.push_back(newChild(-1));
    m_coinWidth = 2 + random(6);
}

QString RandomProject::editScene()
{
    if (chance(15)) {
        m_coinWidth = 2 + (m_coinWidth + 1) % 6;
        return QStringLiteral("coin now of width %1").arg(m_coinWidth);
    }
    return editFileObjects(&m_platforms, QStringLiteral("platform"));
}

QString RandomProject::renderScene() const
{
    // Beside the entities kind's manager the scene's has a name of its own.
    const QString manager
            = has("entities") ? QStringLiteral("sceneEntities") : QStringLiteral("entityManager");
    QString text = line(QStringLiteral("Scene { id: scene; objectName: \"scene\"; width: "
                                       "200; height: 100"),
                        1);
    text += line(QStringLiteral("EntityManager { id: %1; entityContainer: scene }").arg(manager),
                 2);
    text += line(QStringLiteral("Component.onCompleted: { %1.createEntityFromUrl("
                                "Qt.resolvedUrl(\"Coin.qml\")); %1.createEntityFromUrl("
                                "Qt.resolvedUrl(\"Coin.qml\")) }")
                         .arg(manager),
                 2);
    for (const Child &platform : m_platforms)
        text += line(QStringLiteral("Rectangle { objectName: \"platform%1\"; x: %2; y: 60; "
                                    "width: %3; height: 4 }")
                             .arg(platform.name)
                             .arg(platform.name * 7 % 150)
                             .arg(platform.width * 10),
                     2);
    text += line(QStringLiteral("Text { objectName: \"hud\"; text: \"score \" + "
                                "root.input }"),
                 2);
    return text + line(QStringLiteral("}"), 1);
}

QString RandomProject::coinFile() const
{
    return QStringLiteral("import QtQuick 2.15\nimport Zento 3.0\nEntityBase {\n"
                          "    entityType: \"coin\"\n    width: %1\n    height: 4\n}\n")
            .arg(m_coinWidth);
}
