#ifndef RANDOMPROJECT_H
#define RANDOMPROJECT_H

#include <QtCore/qmap.h>
#include <QtCore/qstringlist.h>

#include <random>
#include <vector>

// A small project made from a seed: qml/Main.qml and the type files it uses, each part written
// by one kind of edit. edit() changes one part, as a developer's save would; files() writes the
// project as it stands. Parts of the kinds not chosen are left out of the project.
class RandomProject
{
public:
    using Files = QMap<QString, QByteArray>;

    struct Kind
    {
        const char *name;
        bool byDefault; // part of the fixed run of the test suite
        void (RandomProject::*init)();
        QString (RandomProject::*edit)(); // what it did, for the history
    };
    static const std::vector<Kind> &kinds();
    // The kinds named in a comma-separated list, "all", or empty for the default ones.
    static QStringList kindNames(const QString &selection);

    RandomProject(quint32 seed, const QStringList &kinds);

    Files files() const;
    // Applies one random edit of one of the chosen kinds; returns what it did.
    QString edit();
    const QStringList &chosenKinds() const { return m_kinds; }
    // The project imports the SDK's component library: it runs in an engine set up by the SDK.
    bool usesSdk() const
    {
        return has("entities") || has("scripts") || has("containers") || has("scene")
                || has("keyed");
    }
    // The project imports Qt Quick Controls and Layouts.
    bool usesControls() const
    {
        return has("holders") || has("elements") || has("bound") || has("turned") || has("headers")
                || has("renamed") || has("keyed");
    }

private:
    // The user clicks and drags in the window: it is large enough for all that is clicked.
    bool usesMouse() const
    {
        return has("elements") || has("bound") || has("leftstates") || has("turned")
                || has("headers") || has("held") || has("renamed") || has("keyed");
    }

    struct Node
    {
        QString type; // Rectangle, Item or Text
        int name = 0; // objectName "o<name>", id "n<name>" when hasId
        bool hasId = false;
        int ref = -1; // the name of a node whose width this one's follows, through its id
        int width = 5;
        std::vector<Node> children;
    };
    struct StateDef
    {
        int name;
        QString property; // width, opacity or color
        int value;
        bool when;
    };
    struct Fruit
    {
        QString name;
        int cost;
        int tag; // the value of the extra role when listed roles include it
    };
    struct DeclaredProperty
    {
        int name;
        QString type;
        int initial;
        bool own; // the instance gives its own value
    };
    struct EnumValue
    {
        char name;
        int value; // -1: implicit
    };
    // An object among siblings of the same type in one of two columns. Named typed<n> the user
    // typed into it, toggled<n> the user switched it on, start<n> code set its text at start;
    // plain<n> or without name nothing happened to it.
    struct Sibling
    {
        QString type; // TextInput or Rectangle
        QString name;
        int width = 1;
    };
    // A child of a container (a tab, a section, a page, a dialog's content); titled chosen<n>,
    // the tab the user left current.
    struct Child
    {
        int name = 0;
        int width = 1;
        bool typed = false; // holds a field the user types into
        bool chosen = false;
    };
    struct ContainerDef
    {
        bool present = false;
        std::vector<Child> children;
    };
    struct Badge
    {
        int level; // -1: the component's own
        bool ownColor;
    };

    // A line of a file, indented by depth.
    static QString line(const QString &text, int depth);
    bool has(const char *kind) const { return m_kinds.contains(QLatin1String(kind)); }
    int random(int n) { return int(m_random() % quint32(n)); }
    bool chance(int percent) { return random(100) < percent; }

    QString mainFile() const;
    QString fooFile() const;
    QString barFile() const;
    QString shipFile() const;
    bool usesFoo() const;
    QString renderNodes(const std::vector<Node> &nodes, int depth) const;
    QString refExpression(const Node &node) const;
    QString valueOf(const DeclaredProperty &property, int value) const;
    QString signalParameters() const;
    QString signalArguments() const;
    QString signalUse(const QString &tag) const;

    void initObjects();
    QString editObjects();
    void initStates();
    QString editStates();
    void initRepeater();
    QString editRepeater();
    void initListModel();
    QString editListModel();
    void initTypeFile();
    QString editTypeFile();
    void initSignals();
    QString editSignals();
    void initProperties();
    QString editProperties();
    void initEnums();
    QString editEnums();
    void initAliases();
    QString editAliases();
    void initInline();
    QString editInline();
    void initFunctions();
    QString editFunctions();
    void initCompleted();
    QString editCompleted();
    void initCreated();
    QString editCreated();
    void initEntities();
    QString editEntities();
    void initSiblings();
    QString editSiblings();
    Sibling newSibling(bool withState);
    QString renderSiblings() const;
    void initScripts();
    QString editScripts();
    QString renderScripts() const;
    void initContainers();
    QString editContainers();
    QString renderContainers() const;
    Child newChild(int container);
    QString childTitle(const Child &child) const;
    int currentChild(int container) const;
    void initInPlace();
    QString editInPlace();
    QString renderInPlace() const;
    void initViews();
    QString editViews();
    QString renderViews() const;
    void initHolders();
    QString editHolders();
    QString editPages();
    QString renderHolders() const;
    void initRuntime();
    QString editRuntime();
    QString renderRuntime() const;
    void initScene();
    QString editScene();
    QString renderScene() const;
    QString coinFile() const;
    QString editFileObjects(std::vector<Child> *objects, const QString &kind);
    void initElements();
    QString editElements();
    QString renderElements() const;
    void initBound();
    QString editBound();
    QString renderBound() const;
    void initPositioners();
    QString editPositioners();
    QString renderPositioners() const;
    void initLeftStates();
    QString editLeftStates();
    QString renderLeftStates() const;
    void initTurned();
    QString editTurned();
    QString renderTurned() const;
    void initHeaders();
    QString editHeaders();
    QString renderHeaders() const;
    void initHeld();
    QString editHeld();
    QString renderHeld() const;
    void initRenamed();
    QString editRenamed();
    QString renderRenamed() const;
    void initKeyed();
    QString editKeyed();
    QString renderKeyed() const;

    Node newNode();
    // Every node as the list it stands in and its index there.
    std::vector<std::pair<std::vector<Node> *, int>> allNodes();
    std::vector<std::vector<Node> *> allLists();
    bool nodeNamed(const std::vector<Node> &nodes, int name, const Node **found) const;

    std::mt19937 m_random;
    QStringList m_kinds;
    int m_nextName = 0;

    // objects
    std::vector<Node> m_nodes;
    // states
    std::vector<StateDef> m_states;
    int m_activeState = -1; // the name given to the state property, -1 none
    // repeater
    int m_repeaterModel = 3; // count, or -1 for the list of words
    QStringList m_words;
    int m_delegate = 0;
    // list model
    std::vector<Fruit> m_fruits;
    bool m_tagRole = false;
    // type file
    int m_fooWidth = 100;
    QString m_fooColor;
    bool m_fooChild = false;
    int m_secondFoo = -1; // width of a second instance, -1 none
    // signals
    int m_signalParameters = 0;
    int m_handlerTag = -1, m_connectionsTag = -1, m_scriptTag = -1; // -1: no such user
    // properties
    std::vector<DeclaredProperty> m_properties;
    // enums
    std::vector<EnumValue> m_enum;
    // aliases
    QString m_aliasTarget;
    bool m_aliasOntoAlias = false;
    bool m_ownLabel = false;
    // inline component
    int m_badgeWidth = 10, m_badgeLevel = 1;
    QString m_badgeColor;
    bool m_badgeChild = false;
    std::vector<Badge> m_badges;
    // functions
    int m_factor = 2, m_offset = 0, m_twice = -1; // -1: no second function
    // Component.onCompleted
    std::vector<int> m_completed; // per item the value its handler writes, -1 no handler
    int m_rootCompleted = -1;
    // objects made by script
    int m_barWidth = 10, m_barN = 1;
    QString m_barColor;
    bool m_barChild = false;
    int m_madeN = -1; // n given to createObject, -1 none
    bool m_staticBar = false;
    // entities made by the entity manager from a type file
    int m_shipWidth = 10, m_shipN = 1;
    bool m_shipChild = false;
    bool m_staticShip = false;
    // siblings
    std::vector<Sibling> m_siblings[2];
    // The siblings' names stand in a declared property, not in objectName: they pair by content.
    bool m_taggedSiblings = false;
    // scripts: the form of each script property, -1 not given
    int m_filterScript = -1, m_sorterScript = -1, m_roleScript = -1, m_stateScript = -1;
    int m_limit = 3; // the root's declared property the scripts read
    // containers: tabs, sections, pages, dialog content
    ContainerDef m_containers[4];
    int m_declaredTab = -1; // the tab control's declared current index, -1 none
    // in place: a Loader's component with a field the user typed into
    int m_loaderForm = 0; // 0: written in place, 1: declared with an id beside the Loader
    int m_hint = 0, m_fieldWidth = 1, m_loaderName = 0;
    bool m_loaderExtra = false; // a text stands before the field
    // views: a scrolled list and a repeater of answered fields
    int m_rows = 20, m_rowForm = 0, m_rowColor = 0, m_answerWidth = 1;
    QStringList m_questions;
    // holders: pages of a stack layout, one of them picked by the user
    std::vector<Child> m_pages;
    // runtime: the file's objects in a column that made rows of its own at start
    std::vector<Child> m_fileRows;
    bool m_rowsInRow = false; // a Row instead of a Column
    // scene: the file's objects in a scene that holds entities the entity manager made
    std::vector<Child> m_platforms;
    int m_coinWidth = 4;
    // elements: a list model's elements under delegates the user ticked and typed into
    struct Element
    {
        QString name; // ticked<n>, typed<n> or plain<n>
        int note = 0;
    };
    std::vector<Element> m_elements;
    bool m_elementFields = false; // fields typed into instead of check boxes ticked
    bool m_elementRepeater = false; // a repeater in a column instead of a list view
    // bound: a tab bar and a swipe view whose current indexes follow each other
    std::vector<Child> m_boundPages;
    // positioners: a positioner's children, some anchored or hidden
    struct Placed
    {
        int name = 0;
        int width = 10;
        bool anchored = false;
        bool hidden = false;
    };
    int m_positioner = 0; // Row, Column, Grid or Flow
    std::vector<Placed> m_placed;
    // left states: two states of a theme, the user switched to the dark one
    int m_lightColor = 0, m_darkColor = 1, m_lightWidth = 10, m_darkWidth = -1;
    int m_cardColor = 2;
    bool m_userDark = true;
    // turned: a tumbler, a path view and a swipe view the user turned
    int m_tumblerCount = 10, m_pathCount = 5, m_swipeCount = 3;
    int m_tumblerTurn = 3, m_pathTurn = 2, m_swipeTurn = 1;
    int m_turnedColor = 0;
    // headers: a list's header with a typed field and a button, its footer, sections, highlight
    int m_headerRows = 4, m_headerHint = 0, m_headerWidth = 2, m_headerGo = 0, m_headerTyped = 0;
    bool m_headerExtra = false; // a text beside the field reads it by its id
    int m_footerTag = 0, m_sectionTag = 0, m_highlightColor = 0;
    // held: a gradient's stops, a path's elements, animations in a transition and a sequence
    std::vector<int> m_stopColors;
    int m_stopAt = 5, m_pathStart = 0, m_pathLineX = 100, m_fadeDuration = 100;
    bool m_pathQuad = false;
    std::vector<int> m_pauses;
    // renamed: a combo box's entries, the user chose one; a tumbler's rows, turned to one
    QStringList m_comboEntries;
    int m_comboChosen = 1;
    int m_tumblerEntries = 8, m_tumblerChosen = 2;
    QStringList m_tumblerWords; // empty: the model is the count of rows
    // keyed: the records of a keyed JSON list model under check boxes
    std::vector<Element> m_records;
};

#endif // RANDOMPROJECT_H
