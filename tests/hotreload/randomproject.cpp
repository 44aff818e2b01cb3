/*
 * Builds small QML projects out of a seed and renders them as text. The constructor draws a few
 * kinds of content and sets up the state of each; edit() then changes the state of one of them,
 * and files() writes the whole project anew from that state. Main.qml takes a part from each kind
 * and is put together from two strings: the declarations of the root window, and the statements of
 * its poke() function. The parts share one document, so they refer to each other by the ids root,
 * foo and holder, and a name may be used only when the part that declares it is rendered too.
 */
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList colors {"red", "blue", "green", "#336699", "yellow"};
// Indexed by m_signalParameters, like parameterNames below and the cases in signalArguments(): the
// three must keep the same order. Form 3 swaps the two parameters of form 2, in the types, the
// names and the arguments alike.
const QStringList signalForms {"", "int a", "int a, string b", "string b, int a"};
const QStringList parameterNames {"", "a", "a, b", "b, a"};

// Indents the first line only and ends the text with a newline. Text that holds line breaks of its
// own must bring the spaces for its further lines, as many literals in mainFile() do. A depth of 2
// gives 8 spaces.
QString indented(const QString &text, int depth)
{
    return QString(depth * 4, QLatin1Char(' ')) + text + QLatin1Char('\n');
}
} // namespace

QString RandomProject::line(const QString &text, int depth)
{
    return indented(text, depth);
}

// The one table that ties a kind's name to its set-up and its edit, built at the first call. The
// constructor, edit() and kindNames() all walk it, so a new kind needs an entry here besides the
// has() test that renders it. The names are also what a selection is matched against, so none may
// contain a comma.
const std::vector<RandomProject::Kind> &RandomProject::kinds()
{
    // byDefault: the kinds whose saves hold now, run by the test suite's fixed seeds.
    static const std::vector<Kind> all {
            {"objects", true, &RandomProject::initObjects, &RandomProject::editObjects},
            {"states", false, &RandomProject::initStates, &RandomProject::editStates},
            {"repeater", true, &RandomProject::initRepeater, &RandomProject::editRepeater},
            {"listmodel", true, &RandomProject::initListModel, &RandomProject::editListModel},
            {"typefile", true, &RandomProject::initTypeFile, &RandomProject::editTypeFile},
            {"signals", true, &RandomProject::initSignals, &RandomProject::editSignals},
            {"properties", false, &RandomProject::initProperties, &RandomProject::editProperties},
            {"enums", true, &RandomProject::initEnums, &RandomProject::editEnums},
            {"aliases", false, &RandomProject::initAliases, &RandomProject::editAliases},
            {"inline", false, &RandomProject::initInline, &RandomProject::editInline},
            {"functions", true, &RandomProject::initFunctions, &RandomProject::editFunctions},
            {"completed", false, &RandomProject::initCompleted, &RandomProject::editCompleted},
            {"created", true, &RandomProject::initCreated, &RandomProject::editCreated},
            {"entities", false, &RandomProject::initEntities, &RandomProject::editEntities},
            {"siblings", true, &RandomProject::initSiblings, &RandomProject::editSiblings},
            {"scripts", false, &RandomProject::initScripts, &RandomProject::editScripts},
            {"containers", false, &RandomProject::initContainers, &RandomProject::editContainers},
            {"inplace", true, &RandomProject::initInPlace, &RandomProject::editInPlace},
            {"views", false, &RandomProject::initViews, &RandomProject::editViews},
            {"holders", true, &RandomProject::initHolders, &RandomProject::editHolders},
            {"runtime", false, &RandomProject::initRuntime, &RandomProject::editRuntime},
            {"scene", false, &RandomProject::initScene, &RandomProject::editScene},
            {"elements", false, &RandomProject::initElements, &RandomProject::editElements},
            {"bound", false, &RandomProject::initBound, &RandomProject::editBound},
            {"positioners", false, &RandomProject::initPositioners,
             &RandomProject::editPositioners},
            {"leftstates", false, &RandomProject::initLeftStates, &RandomProject::editLeftStates},
            {"turned", false, &RandomProject::initTurned, &RandomProject::editTurned},
            {"headers", false, &RandomProject::initHeaders, &RandomProject::editHeaders},
            {"held", false, &RandomProject::initHeld, &RandomProject::editHeld},
            {"renamed", false, &RandomProject::initRenamed, &RandomProject::editRenamed},
            {"keyed", false, &RandomProject::initKeyed, &RandomProject::editKeyed},
    };
    return all;
}

// An empty selection gives the default kinds, "all" gives the whole table, and anything else is
// read as names parted by commas. The result is in table order: "enums,objects" gives objects,
// then enums. Names are compared as they stand, without trimming, and one that matches no entry is
// dropped silently, so "objects, enums" selects objects alone.
QStringList RandomProject::kindNames(const QString &selection)
{
    QStringList names;
    for (const Kind &kind : kinds()) {
        const QString name = QLatin1String(kind.name);
        if (selection == QLatin1String("all") || (selection.isEmpty() && kind.byDefault)
            || selection.split(QLatin1Char(',')).contains(name))
            names << name;
    }
    return names;
}

RandomProject::RandomProject(quint32 seed, const QStringList &chosen)
    : m_random(seed)
{
    // A few of the chosen kinds make each project, so that a history edits each part often.
    QStringList pool = chosen;
    // random() is used as an index below its argument, so this asks for two to four kinds. The cap
    // at the pool's size lets the loop below end when fewer were chosen: with a single kind in the
    // pool, count is 1.
    const int count = std::min<int>(pool.size(), 2 + random(3));
    // takeAt() removes the name from the copied pool, so an entry is not drawn twice.
    while (m_kinds.size() < count)
        m_kinds << pool.takeAt(random(pool.size()));
    // Walks the table and not m_kinds, so the set-ups run in table order whatever order the names
    // were drawn in. Reordering the table can therefore change the project that a seed gives, as
    // the set-ups may draw from the same generator.
    for (const Kind &kind : kinds()) {
        if (has(kind.name))
            (this->*kind.init)();
    }
}

// Changes the state of one drawn kind and returns "kind: " followed by what its edit reports, for
// a log of the history. The new text is had by calling files() afterwards. At least one kind must
// have been chosen, since the draw indexes m_kinds.
QString RandomProject::edit()
{
    const QString kind = m_kinds.at(random(m_kinds.size()));
    for (const Kind &k : kinds()) {
        if (kind == QLatin1String(k.name))
            return kind + QStringLiteral(": ") + (this->*k.edit)();
    }
    return QString();
}

// The conditions ask which kinds are in the project and not what state they are in, so an edit
// changes the content of a file rather than adding or removing one. The paths are relative to the
// project, and the component files lie beside Main.qml, which lets it use them by type name and by
// relative URL.
RandomProject::Files RandomProject::files() const
{
    Files files {{QStringLiteral("qml/Main.qml"), mainFile().toUtf8()}};
    if (usesFoo())
        files.insert(QStringLiteral("qml/Foo.qml"), fooFile().toUtf8());
    if (has("created"))
        files.insert(QStringLiteral("qml/Bar.qml"), barFile().toUtf8());
    if (has("entities"))
        files.insert(QStringLiteral("qml/Ship.qml"), shipFile().toUtf8());
    if (has("scene"))
        files.insert(QStringLiteral("qml/Coin.qml"), coinFile().toUtf8());
    return files;
}

// These five kinds share a single Foo.qml: fooFile() adds the members of each, and mainFile()
// declares one object with the id foo that serves them all.
bool RandomProject::usesFoo() const
{
    return has("typefile") || has("signals") || has("properties") || has("enums") || has("aliases");
}

// Main.qml

QString RandomProject::mainFile() const
{
    QString body;
    QStringList poke; // what the input runs after each save
    // With this alias, the text of aliasUser below goes through two levels: root.fooLabel to
    // foo.label, and from there to the target chosen inside Foo.qml.
    if (has("aliases") && m_aliasOntoAlias)
        body += indented(QStringLiteral("property alias fooLabel: foo.label"), 1);
    if (has("completed")) {
        body += indented(QStringLiteral("property int rootDone: 0"), 1);
        // A number below zero stands for a part that is left out, while zero is a value like any
        // other. The same holds for m_twice, m_secondFoo, m_madeN, m_activeState, the level of a
        // badge and the three signal tags.
        if (m_rootCompleted >= 0)
            body += indented(
                    QStringLiteral("Component.onCompleted: rootDone = %1").arg(m_rootCompleted), 1);
    }
    if (has("functions")) {
        body += indented(QStringLiteral("function calc(x) { return x * %1 + %2 }")
                                 .arg(m_factor)
                                 .arg(m_offset),
                         1);
        // The declaration, the binding in calcUser and the statement in poke() all test m_twice,
        // so twice() is called only where it is declared.
        if (m_twice >= 0)
            body += indented(
                    QStringLiteral("function twice(x) { return calc(x) * 2 + %1 }").arg(m_twice),
                    1);
        body += indented(
                QStringLiteral("Text { objectName: \"calcUser\"; text: root.calc(root."
                               "input)%1 }")
                        .arg(m_twice >= 0 ? QStringLiteral(" + \"/\" + twice(1)") : QString()),
                1);
        // With a factor of 3, an offset of 1 and m_twice at 5, calc(2) is 7 and twice(3) is 10 * 2
        // + 5 = 25, so poke() appends "f7/25" to got.
        poke << QStringLiteral("got += \"f\" + calc(2)")
                        + (m_twice >= 0 ? QStringLiteral(" + \"/\" + twice(3)") : QString());
    }
    if (has("inline")) {
        body += indented(QStringLiteral("component Badge: Rectangle { width: %1; height: 5; "
                                        "color: \"%2\"; property int level: %3%4 }")
                                 .arg(m_badgeWidth)
                                 .arg(m_badgeColor)
                                 .arg(m_badgeLevel)
                                 .arg(m_badgeChild ? QStringLiteral("\n        Text { text: "
                                                                    "\"level \" + level }")
                                                   : QString()),
                         1);
        // The object names come from the position in the list, so taking a badge out renames those
        // after it. A badge without a level of its own shows the default of the component in its
        // x. One at position 0 with level 4 and its own color becomes Badge { objectName:
        // "badge0"; x: level; level: 4; color: "white" }.
        for (size_t i = 0; i < m_badges.size(); ++i) {
            const Badge &badge = m_badges.at(i);
            QString own;
            if (badge.level >= 0)
                own += QStringLiteral("; level: %1").arg(badge.level);
            if (badge.ownColor)
                own += QStringLiteral("; color: \"white\"");
            body += indented(
                    QStringLiteral("Badge { objectName: \"badge%1\"; x: level%2 }").arg(i).arg(own),
                    1);
        }
    }
    if (usesFoo()) {
        // Collects what Main.qml sets on its Foo object, over the defaults in Foo.qml. Each piece
        // starts with a separator, "; " or a line break, because it follows the objectName.
        QString own;
        if (has("typefile"))
            own += QStringLiteral("; height: root.input");
        // The own value is taken from the initial one plus 10: an int that Foo.qml declares as 3
        // is set to 13 here.
        for (const DeclaredProperty &property : m_properties) {
            if (property.own)
                own += QStringLiteral("; p%1: %2")
                               .arg(property.name)
                               .arg(valueOf(property, property.initial + 10));
        }
        if (has("aliases") && m_ownLabel)
            own += QStringLiteral("; label: \"own\"");
        if (has("signals") && m_handlerTag >= 0)
            own += QStringLiteral("\n        onPing: %1")
                           .arg(signalUse(QStringLiteral("h%1").arg(m_handlerTag)));
        body += indented(QStringLiteral("Foo { id: foo; objectName: \"foo\"%1 }").arg(own), 1);
        if (has("typefile") && m_secondFoo >= 0)
            body += indented(
                    QStringLiteral("Foo { objectName: \"foo2\"; width: %1 }").arg(m_secondFoo), 1);
    }
    if (has("signals")) {
        // One emission reaches up to three receivers: the onPing handler on foo, the Connections
        // object and the function connected by script. Their tags start with h, c and s, so got
        // shows which of them ran, and in what order.
        poke << QStringLiteral("foo.ping(%1)").arg(signalArguments());
        if (m_connectionsTag >= 0)
            body += indented(QStringLiteral("Connections { target: foo; function onPing(%1) { "
                                            "%2 } }")
                                     .arg(parameterNames.at(m_signalParameters),
                                          signalUse(QStringLiteral("c%1").arg(m_connectionsTag))),
                             1);
        // This connection comes from code run at completion and not from a declaration, so it
        // exists only once that code has run for the connector item.
        if (m_scriptTag >= 0)
            body += indented(QStringLiteral("Item { objectName: \"connector\"\n        "
                                            "Component.onCompleted: foo.ping.connect(function(%1)"
                                            " { %2 }) }")
                                     .arg(parameterNames.at(m_signalParameters),
                                          signalUse(QStringLiteral("s%1").arg(m_scriptTag))),
                             1);
    }
    // Refers to foo without asking usesFoo(), so m_properties may have entries only in a project
    // that declares foo. The empty string in front turns a value of any type into text: a var
    // holding [3, "v"] shows as "3,v".
    for (const DeclaredProperty &property : m_properties)
        body += indented(QStringLiteral("Text { objectName: \"user%1\"; text: \"\" + foo.p%1 }")
                                 .arg(property.name),
                         1);
    // The test for an empty list guards front() and back(), and it matches the one in fooFile(),
    // so the enum and the mode property are declared whenever they are read here.
    if (has("enums") && !m_enum.empty()) {
        body += indented(QStringLiteral("Text { objectName: \"enumUser\"; text: Foo.%1 + \"/\" + "
                                        "Foo.%2 + \"/\" + foo.mode }")
                                 .arg(QLatin1Char(m_enum.front().name))
                                 .arg(QLatin1Char(m_enum.back().name)),
                         1);
    }
    if (has("aliases")) {
        body += indented(QStringLiteral("Text { objectName: \"aliasUser\"; text: %1 }")
                                 .arg(m_aliasOntoAlias ? QStringLiteral("root.fooLabel")
                                                       : QStringLiteral("foo.label")),
                         1);
    }
    if (has("completed")) {
        // The code reads the root's width, not its input: an item that a save adds runs its
        // code with the input that the earlier saves left, which the fresh load is given only
        // once its items are complete.
        for (size_t i = 0; i < m_completed.size(); ++i) {
            // A value of 7 gives done = 207 in a window 200 wide. An item whose value is below
            // zero has no handler and keeps done at 0.
            body += indented(QStringLiteral("Item { objectName: \"done%1\"; property int done: 0%2 "
                                            "}")
                                     .arg(i)
                                     .arg(m_completed.at(i) >= 0
                                                  ? QStringLiteral("\n        "
                                                                   "Component.onCompleted: done "
                                                                   "= %1 + root.width")
                                                            .arg(m_completed.at(i))
                                                  : QString()),
                             1);
        }
    }
    // What the input makes by script goes into the holder.
    if (has("created") || has("entities"))
        body += indented(QStringLiteral("Item { id: holder; objectName: \"holder\" }"), 1);
    if (has("entities")) {
        body += indented(QStringLiteral("EntityManager { id: entityManager; entityContainer: "
                                        "holder }"),
                         1);
        if (m_staticShip)
            body += indented(QStringLiteral("Ship { entityId: \"static\" }"), 1);
        // Resolved against the folder of Main.qml, where files() puts Ship.qml.
        poke << QStringLiteral("entityManager.createEntityFromUrl(Qt.resolvedUrl(\"Ship.qml\"))");
    }
    if (has("created")) {
        if (m_staticBar)
            body += indented(QStringLiteral("Bar { objectName: \"staticBar\" }"), 1);
        // Each call of poke() adds one more Bar to holder, beside those made before. A given n is
        // passed as an initial property and so wins over the default that barFile() writes.
        poke << QStringLiteral("Qt.createComponent(\"Bar.qml\").createObject(holder, "
                               "{objectName: \"made\"%1})")
                        .arg(m_madeN >= 0 ? QStringLiteral(", n: %1").arg(m_madeN) : QString());
    }
    if (has("objects")) {
        body += indented(QStringLiteral("Item { objectName: \"tree\"; width: 100; height: 20"), 1);
        body += renderNodes(m_nodes, 2);
        body += indented(QStringLiteral("}"), 1);
    }
    if (has("siblings"))
        body += renderSiblings();
    if (has("scripts")) {
        body += renderScripts();
        // Both changes happen within one poke(), so scriptOn is false again when it returns, and
        // what depends on it has been through both values.
        poke << QStringLiteral("scriptOn = true") << QStringLiteral("scriptOn = false");
    }
    if (has("containers"))
        body += renderContainers();
    if (has("inplace"))
        body += renderInPlace();
    if (has("views"))
        body += renderViews();
    if (has("holders"))
        body += renderHolders();
    if (has("runtime"))
        body += renderRuntime();
    if (has("scene"))
        body += renderScene();
    if (has("elements"))
        body += renderElements();
    if (has("bound"))
        body += renderBound();
    if (has("positioners"))
        body += renderPositioners();
    if (has("leftstates"))
        body += renderLeftStates();
    if (has("turned"))
        body += renderTurned();
    if (has("headers"))
        body += renderHeaders();
    if (has("held"))
        body += renderHeld();
    if (has("renamed"))
        body += renderRenamed();
    if (has("keyed"))
        body += renderKeyed();
    if (has("states")) {
        QString states;
        for (size_t i = 0; i < m_states.size(); ++i) {
            const StateDef &state = m_states.at(i);
            // One number serves every property. For a color it picks from the list, so 7 gives
            // entry 7 % 5 = 2, "green"; for an opacity its last digit becomes the decimal, so 13
            // gives 0.3; otherwise it is written as it is. It must not be negative, or the index
            // into colors would be out of range.
            const QString value = state.property == QLatin1String("color")
                    ? QLatin1Char('"') + colors.at(state.value % colors.size()) + QLatin1Char('"')
                    : state.property == QLatin1String("opacity")
                    ? QStringLiteral("0.%1").arg(state.value % 10)
                    : QString::number(state.value);
            // The comma goes before each state but the first, so the list has none at its end. The
            // root's input starts at 1, so a state with the when condition does not apply until
            // the input rises above 4.
            states += QStringLiteral("%1            State { name: \"s%2\"%3; PropertyChanges { "
                                     "target: sa; %4: %5 } }")
                              .arg(i ? QStringLiteral(",\n") : QString())
                              .arg(state.name)
                              .arg(state.when ? QStringLiteral("; when: root.input > 4")
                                              : QString())
                              .arg(state.property, value);
        }
        body += indented(
                QStringLiteral("Item { id: stateful; objectName: \"stateful\"; width: "
                               "10; height: 10%1\n"
                               "        Rectangle { id: sa; objectName: \"sa\"; width: "
                               "10; height: 10; color: \"red\" }%2 }")
                        .arg(m_activeState >= 0
                                     ? QStringLiteral("; state: \"s%1\"").arg(m_activeState)
                                     : QString(),
                             m_states.empty() ? QString()
                                              : QStringLiteral("\n        states: [\n") + states
                                             + QStringLiteral(" ]")),
                1);
    }
    if (has("repeater")) {
        // A model is either a count or a list of quoted words: a and b give ["a", "b"]. With no
        // words the join still leaves the outer quotes, so the model is [""], a list of one empty
        // string and not an empty list.
        const QString model = m_repeaterModel >= 0 ? QString::number(m_repeaterModel)
                                                   : QStringLiteral("[\"")
                        + m_words.join(QStringLiteral("\", \"")) + QStringLiteral("\"]");
        // Indexed by m_delegate. All four work with both forms of the model, since a count offers
        // modelData too, equal to the index. The second and third read root.input, so they also
        // answer the input after a reload.
        static const QStringList delegates {
                "Text { text: \"d\" + index }",
                "Text { text: modelData + \"/\" + root.input }",
                "Rectangle { width: 4 + index; height: root.input }",
                "Item { width: 3; Text { text: index } }",
        };
        body += indented(QStringLiteral("Row { objectName: \"row\"\n        Repeater { "
                                        "objectName: \"repeater\"; model: %1\n            %2 } }")
                                 .arg(model, delegates.at(m_delegate)),
                         1);
    }
    if (has("listmodel")) {
        QString elements;
        // The tag goes on all elements or on none, so the rows agree in their roles, and an edit
        // of m_tagRole changes the roles of the whole model. The delegate reads name and cost
        // alone: pear with a cost of 3 shows as "pear3".
        for (const Fruit &fruit : m_fruits)
            elements += QStringLiteral("\n            ListElement { name: \"%1\"; cost: %2%3 }")
                                .arg(fruit.name)
                                .arg(fruit.cost)
                                .arg(m_tagRole ? QStringLiteral("; tag: %1").arg(fruit.tag)
                                               : QString());
        body += indented(
                QStringLiteral("Column { objectName: \"fruits\"\n        Repeater { model: "
                               "ListModel { objectName: \"model\"%1 }\n            Text { "
                               "text: name + cost } } }")
                        .arg(elements),
                1);
    }
    QString pokeBody;
    for (const QString &line : qAsConst(poke))
        pokeBody += indented(line, 2);
    // The arg() calls apply to the window's header alone, before pokeBody and body are joined on,
    // so a percent sign in those is left as it is. The statements in pokeBody keep the order in
    // which the kinds were rendered above.
    return QStringLiteral("import QtQuick 2.15\nimport QtQuick.Window 2.15\n")
            + (usesSdk() ? QStringLiteral("import Zento 3.0\n") : QString())
            + (usesControls() ? QStringLiteral("import QtQuick.Controls 2.15\n"
                                               "import QtQuick.Layouts 1.15\n")
                              : QString())
            + QStringLiteral("Window {\n    id: root\n    objectName: \"root\"\n"
                             "    width: %1; height: %2\n    property int input: 1\n"
                             "    property string got: \"\"\n"
                             "    function poke() {\n")
                      .arg(usesMouse() ? 1000 : 200)
                      .arg(usesMouse() ? 600 : 100)
            + pokeBody + QStringLiteral("    }\n") + body + QStringLiteral("}\n");
}

// Writes a leaf on one line; a node with children opens its brace, has the children written one
// level deeper and closes on a line of its own. Each node has an objectName, but an id only if it
// is set to have one. A leaf Rectangle named 3, with an id and a width of 7, becomes Rectangle {
// id: n3; objectName: "o3"; width: 7 }.
QString RandomProject::renderNodes(const std::vector<Node> &nodes, int depth) const
{
    QString text;
    for (const Node &node : nodes) {
        QString line = node.type + QStringLiteral(" { ");
        if (node.hasId)
            line += QStringLiteral("id: n%1; ").arg(node.name);
        line += QStringLiteral("objectName: \"o%1\"; width: %2")
                        .arg(node.name)
                        .arg(refExpression(node));
        if (node.type == QLatin1String("Text"))
            line += QStringLiteral("; text: \"o%1\"").arg(node.name);
        if (node.children.empty()) {
            text += indented(line + QStringLiteral(" }"), depth);
        } else {
            text += indented(line, depth);
            text += renderNodes(node.children, depth + 1);
            text += indented(QStringLiteral("}"), depth);
        }
    }
    return text;
}

// Gives the width as a binding on another node only while that node is in the tree and has an id;
// an edit that removes either must not leave an undeclared name behind. Otherwise the node's own
// width decides: an odd one is a constant, so 7 gives "7", and an even one follows the input, so 8
// gives "root.input * 8".
QString RandomProject::refExpression(const Node &node) const
{
    const Node *target = nullptr;
    if (node.ref >= 0 && nodeNamed(m_nodes, node.ref, &target) && target->hasId)
        return QStringLiteral("n%1.width + root.input").arg(node.ref);
    return node.width % 2 ? QString::number(node.width)
                          : QStringLiteral("root.input * %1").arg(node.width);
}

// Searches depth first, each node before its children, and stops at the first match. When it
// returns false, found is left untouched, so the caller must test the result before using the
// pointer.
bool RandomProject::nodeNamed(const std::vector<Node> &nodes, int name, const Node **found) const
{
    for (const Node &node : nodes) {
        if (node.name == name) {
            *found = &node;
            return true;
        }
        if (nodeNamed(node.children, name, found))
            return true;
    }
    return false;
}

// Foo.qml and Bar.qml

QString RandomProject::fooFile() const
{
    QString body;
    if (has("typefile")) {
        body += indented(QStringLiteral("color: \"%1\"").arg(m_fooColor), 1);
        if (m_fooChild)
            body += indented(QStringLiteral("Rectangle { objectName: \"inside\"; width: 3; "
                                            "height: parent.height }"),
                             1);
    }
    if (has("signals"))
        body += indented(QStringLiteral("signal ping(%1)").arg(signalParameters()), 1);
    for (const DeclaredProperty &property : m_properties)
        body += indented(QStringLiteral("property %1 p%2: %3")
                                 .arg(property.type)
                                 .arg(property.name)
                                 .arg(valueOf(property, property.initial)),
                         1);
    if (has("enums") && !m_enum.empty()) {
        QStringList values;
        // A value below zero leaves the number to QML, which counts on from the entry before. With
        // A, B = 5 and C, C is 6, and enumUser in Main.qml shows "0/6/6".
        for (const EnumValue &value : m_enum)
            values << (value.value >= 0 ? QStringLiteral("%1 = %2")
                                                  .arg(QLatin1Char(value.name))
                                                  .arg(value.value)
                                        : QString(QLatin1Char(value.name)));
        body += indented(QStringLiteral("enum Mode { %1 }").arg(values.join(QStringLiteral(", "))),
                         1);
        body += indented(
                QStringLiteral("property int mode: Foo.%1").arg(QLatin1Char(m_enum.back().name)),
                1);
    }
    if (has("aliases")) {
        // The alias names its target by id, and both Text items below are written whichever one it
        // is, so an edit can move the alias without changing the objects.
        body += indented(QStringLiteral("property alias label: %1").arg(m_aliasTarget), 1);
        body += indented(QStringLiteral("Text { id: inner; objectName: \"inner\"; text: \"in\" }"),
                         1);
        body += indented(
                QStringLiteral("Text { id: other; objectName: \"other\"; text: \"other\" }"), 1);
    }
    return QStringLiteral("import QtQuick 2.15\nRectangle {\n    id: self\n    width: %1\n"
                          "    height: 10\n")
                   .arg(m_fooWidth)
            + body + QStringLiteral("}\n");
}

// The child shows n through its parent, so a Bar that createObject() gave an n of 5 reads "bar 5",
// whatever default stands in the file. Without the child, the last placeholder becomes empty and
// only the closing brace remains.
QString RandomProject::barFile() const
{
    return QStringLiteral("import QtQuick 2.15\nRectangle {\n    width: %1\n    height: 4\n"
                          "    color: \"%2\"\n    property int n: %3\n%4}\n")
            .arg(m_barWidth)
            .arg(m_barColor)
            .arg(m_barN)
            .arg(m_barChild ? indented(QStringLiteral("Text { text: \"bar \" + parent.n }"), 1)
                            : QString());
}

// EntityBase comes from the Zento import, so this document loads only in an engine that has that
// module. Here n sets the width of the child, while the ship's own width is a separate number.
QString RandomProject::shipFile() const
{
    return QStringLiteral("import QtQuick 2.15\nimport Zento 3.0\nEntityBase {\n"
                          "    entityType: \"ship\"\n    width: %1\n    height: 4\n"
                          "    property int n: %2\n%3}\n")
            .arg(m_shipWidth)
            .arg(m_shipN)
            .arg(m_shipChild
                         ? indented(QStringLiteral("Rectangle { width: parent.n; height: 2 }"), 1)
                         : QString());
}

// Turns a number into a literal of the property's type, both for the default in Foo.qml and for
// the value set in Main.qml. From 3 come 3.5 for a real, "s3" for a string, true for a bool since
// 3 is odd, and [3, "v"] for a var. Other types get the plain number, so a type that cannot take
// one needs a case here.
QString RandomProject::valueOf(const DeclaredProperty &property, int value) const
{
    if (property.type == QLatin1String("real"))
        return QStringLiteral("%1.5").arg(value);
    if (property.type == QLatin1String("string"))
        return QStringLiteral("\"s%1\"").arg(value);
    if (property.type == QLatin1String("bool"))
        return value % 2 ? QStringLiteral("true") : QStringLiteral("false");
    if (property.type == QLatin1String("var"))
        return QStringLiteral("[%1, \"v\"]").arg(value);
    return QString::number(value);
}

QString RandomProject::signalParameters() const
{
    return signalForms.at(m_signalParameters);
}

// The arguments follow the order of the declared parameters, so a is 3 and b is "x" in each form
// that has them.
QString RandomProject::signalArguments() const
{
    switch (m_signalParameters) {
    case 1:
        return QStringLiteral("3");
    case 2:
        return QStringLiteral("3, \"x\"");
    case 3:
        return QStringLiteral("\"x\", 3");
    default:
        return QString();
    }
}

// Reads the parameters by name, so forms 2 and 3 give the same text although their order differs:
// the tag h2 appends "h23x;" in both. A receiver that paired names and arguments wrongly would
// show in got.
QString RandomProject::signalUse(const QString &tag) const
{
    QString used = QStringLiteral("\"") + tag + QStringLiteral("\"");
    if (m_signalParameters >= 1)
        used += QStringLiteral(" + a");
    if (m_signalParameters >= 2)
        used += QStringLiteral(" + b");
    return QStringLiteral("root.got += %1 + \";\"").arg(used);
}
