// The scripts of a random project: properties that keep a script the object runs itself, in
// names it gives the script (a proxy model's filter, sorter and role over a list of goods) or
// when it chooses (a state's script). A save edits, adds and removes them, makes them blocks and
// changes the root's property they read; the input changes what they read and enters the state.
#include "randomproject.h"

namespace {
// Each script reads the row and, but for a few, the root's input and its declared limit.
const QStringList filterScripts {
        "model.cost < root.input + limit",
        "cost % 2 === root.input % 2",
        "{ var bound = root.limit * 2; return model.cost <= bound + root.input }",
        "index < root.limit",
        "model.name !== \"b\"",
};
const QStringList sorterScripts {
        "modelLeft.cost > modelRight.cost",
        "(modelLeft.cost + root.input) % (limit + 1) < (modelRight.cost + root.input) % (limit "
        "+ 1)",
        "{ var left = modelLeft.name; return left > modelRight.name }",
};
const QStringList roleScripts {
        "model.name + model.cost",
        "model.name + \"/\" + (model.cost * root.input)",
        "{ var sum = model.cost + root.limit; return \"r\" + sum }",
        "index + limit",
};
const QStringList stateScripts {
        "root.got += \"st\" + root.input + \";\"",
        "root.got += \"st\" + root.input * limit + \";\"",
        "{ var word = \"block\"; root.got += word + root.input + \";\" }",
};

QString scriptLine(const QString &text, int depth)
{
    return QString(depth * 4, QLatin1Char(' ')) + text + QLatin1Char('\n');
}

// ": expression" or nothing for a script not given.
QString given(const QString &property, const QStringList &forms, int form)
{
    return form < 0 ? QString() : QStringLiteral("; %1: %2").arg(property, forms.at(form));
}
} // namespace

void RandomProject::initScripts()
{
    m_limit = 1 + random(5);
    m_filterScript = random(filterScripts.size() + 1) - 1;
    m_sorterScript = random(sorterScripts.size() + 1) - 1;
    m_roleScript = random(roleScripts.size() + 1) - 1;
    m_stateScript = random(stateScripts.size() + 1) - 1;
}

QString RandomProject::editScripts()
{
    static const char *const names[] {"filter's expression", "sorter's expression",
                                      "role's expression", "state's script"};
    int *const scripts[] {&m_filterScript, &m_sorterScript, &m_roleScript, &m_stateScript};
    const QStringList *const forms[] {&filterScripts, &sorterScripts, &roleScripts, &stateScripts};
    const int which = random(5);
    if (which == 4) {
        m_limit = 1 + (m_limit + random(4)) % 6;
        return QStringLiteral("the root's limit now %1").arg(m_limit);
    }
    int &script = *scripts[which];
    const int count = forms[which]->size();
    const QString name = QLatin1String(names[which]);
    if (script < 0) {
        script = random(count);
        return QStringLiteral("%1 added: %2").arg(name, forms[which]->at(script));
    }
    if (chance(25)) {
        script = -1;
        return name + QStringLiteral(" removed");
    }
    script = (script + 1 + random(count - 1)) % count;
    return QStringLiteral("%1 now %2").arg(name, forms[which]->at(script));
}

QString RandomProject::renderScripts() const
{
    QString text = scriptLine(QStringLiteral("property int limit: %1").arg(m_limit), 1);
    text += scriptLine(QStringLiteral("property bool scriptOn: false"), 1);
    // An item holds the model and the proxy: the dumps show the proxy's rows.
    text += scriptLine(QStringLiteral("Item { objectName: \"goods\""), 1);
    text += scriptLine(QStringLiteral("ListModel { id: goods"), 2);
    static const char *const goods[] {"d", "a", "e", "b", "c"};
    for (int i = 0; i < 5; ++i)
        text += scriptLine(QStringLiteral("ListElement { name: \"%1\"; cost: %2 }")
                                   .arg(QLatin1String(goods[i]))
                                   .arg((i * 7) % 5 + 1),
                           3);
    text += scriptLine(QStringLiteral("}"), 2);
    text += scriptLine(QStringLiteral("SortFilterProxyModel { objectName: \"proxy\"; sourceModel: "
                                      "goods"),
                       2);
    text += scriptLine(
            QStringLiteral("filters: ExpressionFilter { objectName: \"filter\"%1 }")
                    .arg(given(QStringLiteral("expression"), filterScripts, m_filterScript)),
            3);
    text += scriptLine(
            QStringLiteral("sorters: ExpressionSorter { objectName: \"sorter\"%1 }")
                    .arg(given(QStringLiteral("expression"), sorterScripts, m_sorterScript)),
            3);
    text += scriptLine(QStringLiteral("proxyRoles: ExpressionRole { name: \"label\"%1 }")
                               .arg(given(QStringLiteral("expression"), roleScripts, m_roleScript)),
                       3);
    text += scriptLine(QStringLiteral("} }"), 2);
    // The input enters the state and leaves it: its script runs once per input in both trees.
    text += scriptLine(QStringLiteral("Item { objectName: \"scripted\"\n"
                                      "        states: State { name: \"on\"; when: root.scriptOn\n"
                                      "            StateChangeScript { objectName: \"script\"%1 "
                                      "} } }")
                               .arg(given(QStringLiteral("script"), stateScripts, m_stateScript)),
                       1);
    return text;
}
