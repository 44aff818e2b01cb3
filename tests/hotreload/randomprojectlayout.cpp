// The parts of a random project where a save edits what stands apart from what the user sees
// now: a positioner whose children's anchors and visibility a save changes, and two states of a
// theme, one of them entered by the user's click, whose changes a save edits.
#include "randomproject.h"

#include <algorithm>

namespace {
// m_positioner indexes this list, and renderPositioners compares the entry with "Column", "Grid"
// and "Flow", so a renamed entry would lose its special case there.
const QStringList positioners {"Row", "Column", "Grid", "Flow"};
// Positions matter: light starts at 0, dark at 1, and the card's own colour stays within 2 to 4.
// Light and dark may move to any entry.
const QStringList themeColors {"#f5f5f5", "#1e1e1e", "white", "navy", "#336699"};

} // namespace

// A positioner's children.

void RandomProject::initPositioners()
{
    // The kind is drawn once; editPositioners changes only the children.
    m_positioner = random(positioners.size());
    for (int i = 0, count = 2 + random(3); i < count; ++i)
        m_placed.push_back({m_nextName++, 5 + random(20), chance(25), chance(15)});
}

QString RandomProject::editPositioners()
{
    // With no children left only an insertion is possible, since the other edits index into the
    // list.
    const int what = m_placed.empty() ? 0 : random(6);
    if (what == 0) {
        const Placed child {m_nextName++, 5 + random(20), chance(20), false};
        const int at = random(int(m_placed.size()) + 1);
        m_placed.insert(m_placed.begin() + at, child);
        return QStringLiteral("child r%1 inserted at %2%3")
                .arg(child.name)
                .arg(at)
                .arg(child.anchored ? QStringLiteral(", anchored") : QString());
    }
    const int at = random(int(m_placed.size()));
    Placed &child = m_placed.at(at);
    switch (what) {
    case 1:
    case 2:
        child.anchored = !child.anchored;
        return QStringLiteral("anchor of r%1 %2")
                .arg(child.name)
                .arg(child.anchored ? "added" : "removed");
    case 3:
        child.hidden = !child.hidden;
        return QStringLiteral("r%1 %2").arg(child.name).arg(child.hidden ? "hidden" : "shown");
    case 4:
        // The width stays within 5 to 24 and always changes: the draw moves it 6 to 15 places
        // round a ring of 20. With a draw of 0, 24 gives 5 + 25 % 20 = 10.
        child.width = 5 + (child.width + 1 + random(10)) % 20;
        return QStringLiteral("r%1 now of width %2").arg(child.name).arg(child.width);
    default: {
        // The name is copied because child refers into the vector, and the erase invalidates it.
        const int name = child.name;
        m_placed.erase(m_placed.begin() + at);
        return QStringLiteral("child r%1 removed").arg(name);
    }
    }
}

QString RandomProject::renderPositioners() const
{
    const QString type = positioners.at(m_positioner);
    // The anchor a positioner of the kind does not take: it says so and leaves the child be.
    const QString anchor = type == QLatin1String("Column") ? QStringLiteral("anchors.top: "
                                                                            "parent.top")
                                                           : QStringLiteral("anchors.left: "
                                                                            "parent.left");
    QString extra;
    // A Flow wraps only against a width: in 50, two children 20 wide take 44 with the spacing, and
    // a third goes to the next line.
    if (type == QLatin1String("Grid"))
        extra = QStringLiteral("; columns: 2");
    else if (type == QLatin1String("Flow"))
        extra = QStringLiteral("; width: 50");
    QString text = line(
            QStringLiteral("%1 { objectName: \"placed\"; y: 120; spacing: 4%2").arg(type, extra),
            1);
    for (const Placed &child : m_placed) {
        QString rectangle = QStringLiteral("Rectangle { objectName: \"r%1\"; width: %2; height: 10")
                                    .arg(child.name)
                                    .arg(child.width);
        if (child.anchored)
            rectangle += QStringLiteral("; ") + anchor;
        // A positioner leaves an invisible child out of its layout, so hiding one moves those
        // after it.
        if (child.hidden)
            rectangle += QStringLiteral("; visible: false");
        text += line(rectangle + QStringLiteral(" }"), 2);
    }
    return text + line(QStringLiteral("}"), 1);
}

// Two states of a theme.

void RandomProject::initLeftStates()
{
    m_lightColor = 0;
    m_darkColor = 1;
    m_lightWidth = 10 + random(20);
    // A width of -1 means that the dark state sets none.
    m_darkWidth = chance(50) ? 10 + random(20) : -1;
    m_cardColor = 2 + random(3);
    m_userDark = chance(70);
}

// Makes one edit to a state or to the card and describes it. m_userDark is left alone, so the
// switch keeps its object name from save to save.
QString RandomProject::editLeftStates()
{
    switch (random(5)) {
    case 0:
        // The step of 1 to 4 is never a multiple of the five colours, so the colour always
        // changes: 3 with a step of 4 gives 7 % 5 = 2. A shorter list would break this.
        m_lightColor = (m_lightColor + 1 + random(4)) % themeColors.size();
        return QStringLiteral("light's colour now %1").arg(themeColors.at(m_lightColor));
    case 1:
        m_darkColor = (m_darkColor + 1 + random(4)) % themeColors.size();
        return QStringLiteral("dark's colour now %1").arg(themeColors.at(m_darkColor));
    case 2:
        m_lightWidth = 10 + (m_lightWidth + 1 + random(10)) % 20;
        return QStringLiteral("light's width now %1").arg(m_lightWidth);
    case 3:
        // A width that is set is removed in 40 of 100 cases and otherwise drawn anew; a missing
        // one always comes back, as the first test fails.
        m_darkWidth = m_darkWidth >= 0 && chance(40) ? -1 : 10 + random(20);
        return m_darkWidth >= 0 ? QStringLiteral("dark's width now %1").arg(m_darkWidth)
                                : QStringLiteral("dark's width removed");
    default:
        // Cycles through 2, 3 and 4: 2 gives 3, 3 gives 4, and 4 gives 2 + 3 % 3 = 2.
        m_cardColor = 2 + (m_cardColor - 1) % 3;
        return QStringLiteral("card's own colour now %1").arg(themeColors.at(m_cardColor));
    }
}

QString RandomProject::renderLeftStates() const
{
    // The state below is bound to this property and the switch sets it, so a fresh load starts in
    // light until the click.
    QString text = line(QStringLiteral("property bool dark: false"), 1);
    text += line(QStringLiteral("Item { objectName: \"themed\"; state: root.dark ? \"dark\" "
                                ": \"light\""),
                 1);
    text += line(QStringLiteral("states: [ State { name: \"light\"; PropertyChanges { "
                                "target: card; color: \"%1\"; width: %2 } },")
                         .arg(themeColors.at(m_lightColor))
                         .arg(m_lightWidth),
                 2);
    // This line also closes the states list and the Item opened above, so it must come last of the
    // two. Without a width here, the card keeps its own 30 in dark.
    text += line(QStringLiteral("State { name: \"dark\"; PropertyChanges { target: card; "
                                "color: \"%1\"%2 } } ] }")
                         .arg(themeColors.at(m_darkColor))
                         .arg(m_darkWidth >= 0 ? QStringLiteral("; width: %1").arg(m_darkWidth)
                                               : QString()),
                 3);
    // Both states set the colour, so an edit of the card's own colour stays covered while either
    // is active.
    text += line(QStringLiteral("Rectangle { id: card; objectName: \"card\"; x: 440; width: "
                                "30; height: 10; color: \"%1\" }")
                         .arg(themeColors.at(m_cardColor)),
                 1);
    // The user clicks the switch named clicked<n>: the dark theme.
    text += line(
            QStringLiteral("Rectangle { objectName: \"%1\"; x: 440; y: 20; z: 1; "
                           "width: 30; height: 20\n"
                           "        MouseArea { anchors.fill: parent; onClicked: "
                           "root.dark = true } }")
                    .arg(m_userDark ? QStringLiteral("clickeddark") : QStringLiteral("switch")),
            1);
    text += line(QStringLiteral("TextInput { objectName: \"typedtheme\"; x: 440; y: 50; "
                                "width: 40; height: 10; text: \"declared\" }"),
                 1);
    return text;
}
