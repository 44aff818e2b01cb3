// The edits of a random project, one init and one edit function for each kind of edit.
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList colors {"red", "blue", "green", "#336699", "yellow"};
// Type changes redraw from this list, and from declaredTypes, until the result differs from the
// present type. Each list therefore needs at least two different entries, or the loops in
// editObjects() and editProperties() would not end.
const QStringList types {"Rectangle", "Item", "Text"};
const QStringList declaredTypes {"int", "real", "string", "bool", "var"};
const QStringList words {"apple", "pear", "plum", "fig", "kiwi"};
} // namespace

// Objects: added, removed, moved, wrapped, their type changed, ids added, renamed and removed
// with a sibling's binding using them.

RandomProject::Node RandomProject::newNode()
{
    Node node;
    node.type = types.at(random(types.size()));
    // The counter is shared by nodes, states and properties, and is never set back, so a name is
    // not given out twice, not even after its owner is removed.
    node.name = m_nextName++;
    node.hasId = chance(50);
    node.width = 1 + random(9);
    const auto nodes = allNodes();
    // The new node is not in the tree yet, so it cannot pick itself, and the node it picks has a
    // smaller number. The reference is kept as a number, not a pointer, so it survives the
    // reallocations that inserting and moving cause. It is stored whether or not the other node
    // has an id.
    if (!nodes.empty() && chance(50)) {
        const auto &at = nodes.at(random(int(nodes.size())));
        node.ref = at.first->at(at.second).name;
    }
    return node;
}

// Walks the tree with a stack of lists instead of recursion. A whole list is reported before any
// children, and the list pushed last comes next: for A with child A1 beside B with child B1 the
// order is A, B, B1, A1. The pairs hold pointers into the vectors, so they are good only until a
// list is inserted into or erased from.
std::vector<std::pair<std::vector<RandomProject::Node> *, int>> RandomProject::allNodes()
{
    std::vector<std::pair<std::vector<Node> *, int>> found;
    std::vector<std::vector<Node> *> lists {&m_nodes};
    while (!lists.empty()) {
        std::vector<Node> *list = lists.back();
        lists.pop_back();
        for (int i = 0; i < int(list->size()); ++i) {
            found.emplace_back(list, i);
            lists.push_back(&list->at(i).children);
        }
    }
    return found;
}

// Gives each place where a node can be inserted: the top list and the children of every node,
// empty ones included, so that a leaf can get its first child. Three nodes give four lists, and
// with no nodes the top list is still there, so a random pick has something to choose from.
std::vector<std::vector<RandomProject::Node> *> RandomProject::allLists()
{
    std::vector<std::vector<Node> *> lists {&m_nodes};
    for (const auto &at : allNodes())
        lists.push_back(&at.first->at(at.second).children);
    return lists;
}

void RandomProject::initObjects()
{
    const int count = 1 + random(4);
    for (int i = 0; i < count; ++i) {
        // Collected again in each round, because the insertion before may have moved nodes in
        // memory and has added a new list of children.
        const auto lists = allLists();
        std::vector<Node> *list = lists.at(random(int(lists.size())));
        list->insert(list->begin() + random(int(list->size()) + 1), newNode());
    }
}

QString RandomProject::editObjects()
{
    auto nodes = allNodes();
    // With no nodes left only adding is possible. The other edits pick an existing node, and
    // random(0) would be a modulo by zero.
    const int what = nodes.empty() ? 0 : random(8);
    if (what == 0) {
        const auto lists = allLists();
        // One past the size is drawn for the position, here and in the other insertions, so that
        // the end of the list is a possible place as well.
        std::vector<Node> *list = lists.at(random(int(lists.size())));
        const Node node = newNode();
        list->insert(list->begin() + random(int(list->size()) + 1), node);
        return QStringLiteral("o%1 added").arg(node.name);
    }
    auto at = nodes.at(random(int(nodes.size())));
    // A reference into the vector, which erasing invalidates. The name is copied first because the
    // history text needs it afterwards.
    Node &node = at.first->at(at.second);
    const int name = node.name;
    switch (what) {
    case 1:
        // The children go with the node. Nodes elsewhere that refer to it or to one of its
        // children keep their ref to the missing name.
        at.first->erase(at.first->begin() + at.second);
        return QStringLiteral("o%1 removed").arg(name);
    case 2: {
        // The node is copied with its subtree and erased before the lists are collected. That
        // keeps it from being put inside itself, as its own children are no longer among the
        // lists, and the pointers are taken after the erase has shifted the nodes. It may land
        // where it was.
        const Node moved = node;
        at.first->erase(at.first->begin() + at.second);
        const auto lists = allLists();
        std::vector<Node> *list = lists.at(random(int(lists.size())));
        list->insert(list->begin() + random(int(list->size()) + 1), moved);
        return QStringLiteral("o%1 moved").arg(name);
    }
    case 3: {
        // The wrapper takes a copy of the node with its whole subtree and is then assigned to the
        // same slot, so the place among the siblings stays. The wrapped node keeps its name, id
        // and ref; the wrapper starts without an id and with the default width.
        Node wrapper;
        wrapper.type = QStringLiteral("Item");
        wrapper.name = m_nextName++;
        wrapper.children.push_back(node);
        node = wrapper;
        return QStringLiteral("o%1 wrapped in o%2").arg(name).arg(wrapper.name);
    }
    case 4: {
        const QString type = node.type;
        // Drawn again until it differs, so that this edit is never without effect.
        while (node.type == type)
            node.type = types.at(random(types.size()));
        return QStringLiteral("o%1 turned %2").arg(name).arg(node.type);
    }
    case 5:
        // Only the flag changes: the refs of other nodes to this one stay, so they are there again
        // when a later edit gives the id back.
        node.hasId = !node.hasId;
        return QStringLiteral("id of o%1 %2").arg(name).arg(node.hasId ? "added" : "removed");
    case 6: {
        // The id renamed, with the bindings that use it.
        const int renamed = m_nextName++;
        // Done while the node still has its old name. If o3 becomes o9, each node with ref 3 gets
        // ref 9.
        for (const auto &other : allNodes()) {
            Node &user = other.first->at(other.second);
            if (user.ref == name)
                user.ref = renamed;
        }
        // Bindings follow older nodes only, so that no two follow each other.
        node.name = renamed;
        // A node that had no id gets one by the renaming.
        node.hasId = true;
        node.ref = -1;
        return QStringLiteral("o%1 renamed o%2 with its id").arg(name).arg(renamed);
    }
    default: {
        const auto &target = nodes.at(random(int(nodes.size())));
        const int older = target.first->at(target.second).name;
        // The condition groups as (chance or older >= name). For o4, picking o7 or o4 itself
        // clears the ref, while picking o2 sets it to 2 in about 70 of 100 cases and clears it
        // otherwise.
        node.ref = chance(30) || older >= name ? -1 : older;
        node.width = 1 + random(9);
        return QStringLiteral("width of o%1 edited").arg(name);
    }
    }
}

// States of an item: added, removed, their changes edited, the active one switched.

void RandomProject::initStates()
{
    // None to two states, so a project may start without any. The fields stand in braces, which
    // are evaluated from left to right, so the draws for one state come in a fixed order and a
    // seed repeats them.
    const int count = random(3);
    for (int i = 0; i < count; ++i)
        m_states.push_back({m_nextName++, QStringList {"width", "opacity", "color"}.at(random(3)),
                            random(40), chance(20)});
    // The active state is kept by name, not by index, so inserting or removing other states does
    // not change which one is meant.
    m_activeState
            = !m_states.empty() && chance(60) ? m_states.at(random(int(m_states.size()))).name : -1;
}

QString RandomProject::editStates()
{
    const int what = m_states.empty() ? 0 : random(5);
    switch (what) {
    case 0: {
        const StateDef state {m_nextName++, QStringList {"width", "opacity", "color"}.at(random(3)),
                              random(40), chance(20)};
        m_states.insert(m_states.begin() + random(int(m_states.size()) + 1), state);
        return QStringLiteral("state s%1 added").arg(state.name);
    }
    case 1: {
        const int index = random(int(m_states.size()));
        const int name = m_states.at(index).name;
        m_states.erase(m_states.begin() + index);
        // In about half the cases the name of a removed active state stays set, so the state
        // property can name a state that is gone. The chance is drawn first, and so uses up a
        // random number even when another state was removed; swapping the operands would change
        // all later edits of a seed.
        if (chance(50) && m_activeState == name)
            m_activeState = -1;
        return QStringLiteral("state s%1 removed").arg(name);
    }
    case 2: {
        StateDef &state = m_states.at(random(int(m_states.size())));
        state.value = random(40);
        // The value is new in any case, the property only sometimes, and then the same one may be
        // drawn again.
        if (chance(30))
            state.property = QStringList {"width", "opacity", "color"}.at(random(3));
        return QStringLiteral("change of s%1 edited").arg(state.name);
    }
    case 3: {
        StateDef &state = m_states.at(random(int(m_states.size())));
        state.when = !state.when;
        return QStringLiteral("when of s%1 %2")
                .arg(state.name)
                .arg(state.when ? "added" : "removed");
    }
    default:
        // Clearing is written to the history as s-1. Reached only with at least one state, so the
        // pick has something to choose from.
        m_activeState = chance(20) ? -1 : m_states.at(random(int(m_states.size()))).name;
        return QStringLiteral("active state set to s%1").arg(m_activeState);
    }
}

// A Repeater's model and delegate.

void RandomProject::initRepeater()
{
    // Starts as a count from 0 to 3; the list of words, marked by -1, comes only with an edit.
    m_repeaterModel = random(4);
    m_delegate = random(4);
    m_words = words.mid(0, 1 + random(3));
}

QString RandomProject::editRepeater()
{
    switch (random(3)) {
    case 0:
        // Zero is a possible count and leaves the repeater without items. A count also replaces
        // the -1 of the word list, while the words themselves stay stored.
        m_repeaterModel = random(5);
        return QStringLiteral("model %1").arg(m_repeaterModel);
    case 1:
        m_repeaterModel = -1;
        m_words.clear();
        // Words are drawn independently, so the same one can stand in the model more than once.
        for (int i = 0, count = 1 + random(4); i < count; ++i)
            m_words << words.at(random(words.size()));
        return QStringLiteral("model of words");
    default:
        m_delegate = random(4);
        return QStringLiteral("delegate %1").arg(m_delegate);
    }
}

// The elements of a ListModel.

void RandomProject::initListModel()
{
    // Each element gets a tag value even while the role is not listed, so that switching the role
    // on later needs no new values.
    for (int i = 0, count = 1 + random(3); i < count; ++i)
        m_fruits.push_back({words.at(random(words.size())), random(9), random(9)});
    m_tagRole = chance(20);
}

QString RandomProject::editListModel()
{
    const int what = m_fruits.empty() ? 0 : random(5);
    switch (what) {
    case 0:
        // The same name may occur in several elements, as the words are drawn without regard to
        // those in use.
        m_fruits.insert(m_fruits.begin() + random(int(m_fruits.size()) + 1),
                        {words.at(random(words.size())), random(9), random(9)});
        return QStringLiteral("element added");
    case 1:
        m_fruits.erase(m_fruits.begin() + random(int(m_fruits.size())));
        return QStringLiteral("element removed");
    case 2:
        // Moves a random number of elements from the front to the end: with 1 drawn, apple, pear,
        // fig becomes pear, fig, apple. With 0 drawn, or with a single element, the order stays as
        // it was.
        std::rotate(m_fruits.begin(), m_fruits.begin() + random(int(m_fruits.size())),
                    m_fruits.end());
        return QStringLiteral("elements reordered");
    case 3:
        m_fruits.at(random(int(m_fruits.size()))).cost = random(9);
        return QStringLiteral("element edited");
    default:
        // The role is switched for the whole model, not for one element; the stored tags are
        // untouched.
        m_tagRole = !m_tagRole;
        return QStringLiteral("tag role %1").arg(m_tagRole ? "added" : "removed");
    }
}

// A type file used in Main.qml: its own literals and children, a second instance.

void RandomProject::initTypeFile()
{
    m_fooWidth = 50 + random(50);
    m_fooColor = colors.at(random(colors.size()));
    m_fooChild = chance(50);
    // Here 0 is a real width, and only -1 means that there is no second instance. The tests for
    // presence are therefore >= 0, as for the other optional values below.
    m_secondFoo = chance(50) ? random(30) : -1;
}

QString RandomProject::editTypeFile()
{
    switch (random(4)) {
    case 0:
        m_fooWidth = 50 + random(50);
        return QStringLiteral("width of Foo edited");
    case 1:
        m_fooColor = colors.at(random(colors.size()));
        return QStringLiteral("color of Foo edited");
    case 2:
        m_fooChild = !m_fooChild;
        return QStringLiteral("child of Foo %1").arg(m_fooChild ? "added" : "removed");
    default:
        // Without a second instance one is added with certainty, since the chance is not even
        // drawn. An existing one is removed in half the cases and otherwise gets a new width from
        // 0 to 29.
        m_secondFoo = m_secondFoo >= 0 && chance(50) ? -1 : random(30);
        return QStringLiteral("second Foo %1").arg(m_secondFoo);
    }
}

// A signal declared in Foo.qml, its parameters changed, with its users in Main.qml: a handler
// on the instance, a Connections and a function connected by script; the input emits it.

void RandomProject::initSignals()
{
    // From no parameters up to three. The three users are drawn independently, so the signal may
    // have none of them.
    m_signalParameters = random(4);
    m_handlerTag = chance(60) ? random(9) : -1;
    m_connectionsTag = chance(60) ? random(9) : -1;
    m_scriptTag = chance(40) ? random(9) : -1;
}

QString RandomProject::editSignals()
{
    // A missing user always appears, with a tag from 0 to 8. A present one goes in about 40 of 100
    // cases and otherwise gets a new tag, which may equal the old one.
    const auto toggle = [this](int *tag) { *tag = *tag >= 0 && chance(40) ? -1 : random(9); };
    switch (random(4)) {
    case 0: {
        const int before = m_signalParameters;
        // Four counts are possible, so drawing until the count differs comes to an end, and the
        // declaration is sure to change.
        while (m_signalParameters == before)
            m_signalParameters = random(4);
        return QStringLiteral("parameters (%1) with the users").arg(m_signalParameters);
    }
    case 1:
        toggle(&m_handlerTag);
        return QStringLiteral("handler %1").arg(m_handlerTag);
    case 2:
        toggle(&m_connectionsTag);
        return QStringLiteral("Connections %1").arg(m_connectionsTag);
    default:
        toggle(&m_scriptTag);
        return QStringLiteral("script connect %1").arg(m_scriptTag);
    }
}

// Properties declared in Foo.qml, used in Main.qml, some with the instance's own value.

void RandomProject::initProperties()
{
    for (int i = 0, count = 1 + random(2); i < count; ++i)
        m_properties.push_back({m_nextName++, declaredTypes.at(random(declaredTypes.size())),
                                random(9), chance(30)});
}

QString RandomProject::editProperties()
{
    const int what = m_properties.empty() ? 0 : random(5);
    if (what == 0) {
        const DeclaredProperty property {m_nextName++,
                                         declaredTypes.at(random(declaredTypes.size())), random(9),
                                         chance(30)};
        // The place among the declarations is random too, so a new property can shift the ones
        // after it.
        m_properties.insert(m_properties.begin() + random(int(m_properties.size()) + 1), property);
        return QStringLiteral("p%1 declared").arg(property.name);
    }
    const int index = random(int(m_properties.size()));
    // A reference into the vector: after the erase in case 1 it must not be used, which is why the
    // name is copied below.
    DeclaredProperty &property = m_properties.at(index);
    const int name = property.name;
    switch (what) {
    case 1:
        m_properties.erase(m_properties.begin() + index);
        return QStringLiteral("p%1 undeclared with its users").arg(name);
    case 2: {
        const QString type = property.type;
        // The stored initial value stays the same number; only the type it is declared with
        // changes.
        while (property.type == type)
            property.type = declaredTypes.at(random(declaredTypes.size()));
        return QStringLiteral("type of p%1 made %2").arg(name).arg(property.type);
    }
    case 3:
        property.initial = random(9);
        return QStringLiteral("initial value of p%1 edited").arg(name);
    default:
        property.own = !property.own;
        return QStringLiteral("own value of p%1 %2")
                .arg(name)
                .arg(property.own ? "given" : "removed");
    }
}

// An enum of Foo.qml used in Main.qml.

void RandomProject::initEnums()
{
    // All values start implicit, so they count up from 0 in the order they stand in.
    for (char name : {'A', 'B', 'C'})
        m_enum.push_back({name, -1});
}

QString RandomProject::editEnums()
{
    switch (random(4)) {
    case 0: {
        char name = 'A';
        // Finds the first letter not in use: with A and C present the new value is B, so a removed
        // name can come back, perhaps at another place.
        while (std::any_of(m_enum.begin(), m_enum.end(),
                           [name](const EnumValue &value) { return value.name == name; }))
            ++name;
        m_enum.insert(m_enum.begin() + random(int(m_enum.size()) + 1), {name, -1});
        return QStringLiteral("%1 added").arg(QLatin1Char(name));
    }
    case 1:
        // The last value is never removed, so the enum is never empty. The random index here and
        // the rotation by one below both rely on that. With a single value the edit falls through
        // to the rotation, which then changes nothing.
        if (m_enum.size() > 1) {
            m_enum.erase(m_enum.begin() + random(int(m_enum.size())));
            return QStringLiteral("value removed");
        }
        Q_FALLTHROUGH();
    case 2:
        // The first value goes to the end: A, B, C becomes B, C, A. A given number moves with its
        // value, so the numbers need not ascend any more afterwards.
        std::rotate(m_enum.begin(), m_enum.begin() + 1, m_enum.end());
        return QStringLiteral("values reordered");
    default: {
        // Some values numbered, in ascending order, the others following their predecessor.
        int next = random(3);
        for (EnumValue &value : m_enum) {
            // Overwrites the numbers of earlier edits, so a value that had one can become implicit
            // again.
            value.value = chance(50) ? next : -1;
            // Advances for implicit values too, by at least one, so an implicit value can never
            // exceed the number held ready for it, and the next explicit one is larger still.
            // Starting at 1 with steps of 2 and 1, the numbers are 1, 3 and 4; with B left
            // implicit the enum is A = 1, B = 2, C = 4, without duplicates.
            next += 1 + random(3);
        }
        return QStringLiteral("values numbered");
    }
    }
}

// An alias of Foo.qml retargeted, an alias of Main.qml onto it, the instance's own value.

void RandomProject::initAliases()
{
    m_aliasTarget = chance(50) ? QStringLiteral("inner.text") : QStringLiteral("other.text");
    m_aliasOntoAlias = chance(50);
    m_ownLabel = chance(30);
}

QString RandomProject::editAliases()
{
    switch (random(3)) {
    case 0:
        // Only these two targets are ever stored, so the edit always switches to the other one.
        m_aliasTarget = m_aliasTarget == QLatin1String("inner.text") ? QStringLiteral("other.text")
                                                                     : QStringLiteral("inner.text");
        return QStringLiteral("label retargeted to %1").arg(m_aliasTarget);
    case 1:
        m_aliasOntoAlias = !m_aliasOntoAlias;
        return QStringLiteral("alias onto the alias %1")
                .arg(m_aliasOntoAlias ? "added" : "removed");
    default:
        m_ownLabel = !m_ownLabel;
        return QStringLiteral("own label %1").arg(m_ownLabel ? "given" : "removed");
    }
}

// An inline component of Main.qml and its instances, some with values of their own.

void RandomProject::initInline()
{
    m_badgeWidth = 5 + random(20);
    m_badgeLevel = random(5);
    m_badgeColor = colors.at(random(colors.size()));
    // One or two instances at first. A level of -1 leaves the component's own in force, so an edit
    // of that level shows only in such instances.
    for (int i = 0, count = 1 + random(2); i < count; ++i)
        m_badges.push_back({chance(50) ? random(9) : -1, chance(30)});
}

QString RandomProject::editInline()
{
    switch (random(6)) {
    case 0:
        m_badgeWidth = 5 + random(20);
        return QStringLiteral("width of the component edited");
    case 1:
        m_badgeLevel = random(5);
        return QStringLiteral("level of the component edited");
    case 2:
        m_badgeColor = colors.at(random(colors.size()));
        return QStringLiteral("color of the component edited");
    case 3:
        m_badgeChild = !m_badgeChild;
        return QStringLiteral("child of the component %1").arg(m_badgeChild ? "added" : "removed");
    case 4:
        // Instances are removed from the end only and may all go. With none left the chance is not
        // drawn and one is added.
        if (!m_badges.empty() && chance(40)) {
            m_badges.pop_back();
            return QStringLiteral("instance removed");
        }
        m_badges.push_back({chance(50) ? random(9) : -1, chance(30)});
        return QStringLiteral("instance added");
    default:
        // There is no instance to edit, so another edit is drawn. The recursion ends as soon as
        // any other case comes up, and each of those changes or redraws something without needing
        // an instance.
        if (m_badges.empty())
            return editInline();
        Badge &badge = m_badges.at(random(int(m_badges.size())));
        badge.level = chance(30) ? -1 : random(9);
        badge.ownColor = chance(30);
        return QStringLiteral("instance's own values edited");
    }
}

// Functions of Main.qml with their bodies edited, used by a binding and called by the input.

void RandomProject::initFunctions()
{
    // The factor starts at 1, not 0, so that the argument of the function always counts in a
    // product with it.
    m_factor = 1 + random(5);
    m_offset = random(5);
    m_twice = chance(40) ? random(5) : -1;
}

QString RandomProject::editFunctions()
{
    switch (random(3)) {
    case 0:
        m_factor = 1 + random(5);
        return QStringLiteral("body of calc edited");
    case 1:
        m_offset = random(5);
        return QStringLiteral("constant of calc edited");
    default:
        // A missing second function is always added; an existing one is removed in about 40 of 100
        // cases or gets a new value.
        m_twice = m_twice >= 0 && chance(40) ? -1 : random(5);
        return QStringLiteral("twice %1").arg(m_twice);
    }
}

// Component.onCompleted handlers of items and of the root, edited, added and removed.

void RandomProject::initCompleted()
{
    for (int i = 0, count = 1 + random(2); i < count; ++i)
        m_completed.push_back(chance(70) ? random(9) : -1);
    m_rootCompleted = chance(50) ? random(9) : -1;
}

QString RandomProject::editCompleted()
{
    switch (random(4)) {
    case 0:
    case 1: {
        // Items are only ever appended and there is at least one from the start, so the index
        // needs no check for an empty list. For the same reason the index serves as the item's
        // name: done0 stays done0 for the whole run. Two of the four cases lead here, so items are
        // edited more often than the root.
        const int index = random(int(m_completed.size()));
        m_completed.at(index) = m_completed.at(index) >= 0 && chance(30) ? -1 : random(9);
        return QStringLiteral("handler of done%1: %2").arg(index).arg(m_completed.at(index));
    }
    case 2:
        m_rootCompleted = m_rootCompleted >= 0 && chance(30) ? -1 : random(9);
        return QStringLiteral("handler of the root: %1").arg(m_rootCompleted);
    default:
        m_completed.push_back(chance(70) ? random(9) : -1);
        // The size is read after the append, so one less is the index of the new item.
        return QStringLiteral("item done%1 added").arg(m_completed.size() - 1);
    }
}

// Objects made by script from a type file after the save, by the input.

void RandomProject::initCreated()
{
    m_barWidth = 5 + random(20);
    m_barN = random(9);
    m_barColor = colors.at(random(colors.size()));
    // The child and the n given to createObject are not drawn here: they start absent and come
    // only with an edit.
    m_staticBar = chance(30);
}

QString RandomProject::editCreated()
{
    switch (random(5)) {
    case 0:
        m_barWidth = 5 + random(20);
        return QStringLiteral("width of Bar edited");
    case 1:
        m_barColor = colors.at(random(colors.size()));
        return QStringLiteral("color of Bar edited");
    case 2:
        m_barChild = !m_barChild;
        return QStringLiteral("child of Bar %1").arg(m_barChild ? "added" : "removed");
    case 3:
        m_barN = random(9);
        return QStringLiteral("n of Bar edited");
    default:
        if (chance(50)) {
            m_staticBar = !m_staticBar;
            return QStringLiteral("static Bar %1").arg(m_staticBar ? "added" : "removed");
        }
        // Unlike m_barN, which is the type's own value and always there, this one may be absent,
        // marked by -1.
        m_madeN = m_madeN >= 0 && chance(40) ? -1 : random(9);
        return QStringLiteral("n given to createObject: %1").arg(m_madeN);
    }
}

// Entities that the entity manager makes from a type file after the save, by the input.

void RandomProject::initEntities()
{
    m_shipWidth = 5 + random(20);
    m_shipN = random(9);
    // Here the child is drawn at the start, so the first edit of it may be a removal as well as an
    // addition.
    m_shipChild = chance(50);
    m_staticShip = chance(30);
}

QString RandomProject::editEntities()
{
    switch (random(4)) {
    case 0:
        m_shipWidth = 5 + random(20);
        return QStringLiteral("width of Ship edited");
    case 1:
        m_shipN = random(9);
        return QStringLiteral("n of Ship edited");
    case 2:
        m_shipChild = !m_shipChild;
        return QStringLiteral("child of Ship %1").arg(m_shipChild ? "added" : "removed");
    default:
        // Only the instance declared in the project is switched; the values of the type file stay
        // as they are.
        m_staticShip = !m_staticShip;
        return QStringLiteral("static Ship %1").arg(m_staticShip ? "added" : "removed");
    }
}
