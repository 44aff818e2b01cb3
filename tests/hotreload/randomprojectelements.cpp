// The parts of a random project where what the user did stands in rows and pages a save
// reorders: a list model's elements under delegates the user ticked or typed into, among which a
// save inserts, removes and moves elements; and a tab bar and a swipe view whose current indexes
// follow each other, on the tab the user clicked, among which a save inserts, removes and moves
// tabs with their pages.
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList pageColors {"white", "gray", "#cceeff"};

} // namespace

// Elements under delegates with state.

void RandomProject::initElements()
{
    m_elementFields = chance(40);
    m_elementRepeater = chance(40);
    const QString stateful = m_elementFields ? QStringLiteral("typed") : QStringLiteral("ticked");
    for (int i = 0, count = 3 + random(3); i < count; ++i)
        m_elements.push_back(
                {(chance(40) ? stateful : QStringLiteral("plain")) + QString::number(m_nextName++),
                 random(5)});
}

QString RandomProject::editElements()
{
    const int what = m_elements.empty() ? 0 : random(5);
    switch (what) {
    case 0: {
        const Element element {QStringLiteral("plain%1").arg(m_nextName++), random(5)};
        const int at = random(int(m_elements.size()) + 1);
        m_elements.insert(m_elements.begin() + at, element);
        return QStringLiteral("element %1 inserted at %2").arg(element.name).arg(at);
    }
    case 1: {
        const int at = random(int(m_elements.size()));
        const QString gone = m_elements.at(at).name;
        m_elements.erase(m_elements.begin() + at);
        return QStringLiteral("element %1 removed").arg(gone);
    }
    case 2: {
        const int from = random(int(m_elements.size()));
        const Element moved = m_elements.at(from);
        m_elements.erase(m_elements.begin() + from);
        const int to = random(int(m_elements.size()) + 1);
        m_elements.insert(m_elements.begin() + to, moved);
        return QStringLiteral("element %1 moved to %2").arg(moved.name).arg(to);
    }
    case 3: {
        Element &edited = m_elements.at(random(int(m_elements.size())));
        edited.note = (edited.note + 1 + random(4)) % 5;
        return QStringLiteral("note of element %1 now %2").arg(edited.name).arg(edited.note);
    }
    default: {
        // An element inserted first, as a developer puts a new entry on top.
        const Element element {QStringLiteral("plain%1").arg(m_nextName++), random(5)};
        m_elements.insert(m_elements.begin(), element);
        return QStringLiteral("element %1 inserted first").arg(element.name);
    }
    }
}

QString RandomProject::renderElements() const
{
    // Rows of 20: all of them stand in the view, the user reaches each. A click gives no focus:
    // active focus goes with the window last shown (the fresh load's), not with what was saved.
    QString model = line(QStringLiteral("model: ListModel {"), 2);
    for (const Element &element : m_elements)
        model += line(QStringLiteral("ListElement { name: \"%1\"; note: %2 }")
                              .arg(element.name)
                              .arg(element.note),
                      3);
    model += line(QStringLiteral("}"), 2);
    const QString delegate = m_elementFields
            ? QStringLiteral("delegate: TextField { objectName: name; width: 90; height: 20; "
                             "placeholderText: name + \" \" + note }")
            : QStringLiteral("delegate: CheckBox { objectName: name; height: 20; focusPolicy: "
                             "Qt.NoFocus; text: name + "
                             "\" \" + note }");
    if (m_elementRepeater)
        return line(QStringLiteral("Column { objectName: \"elements\"; y: 200; z: 1"), 1)
                + line(QStringLiteral("Repeater {"), 2) + model + line(delegate, 2)
                + line(QStringLiteral("} }"), 1);
    return line(QStringLiteral("ListView { objectName: \"elements\"; y: 200; z: 1; width: "
                               "100; height: 300"),
                1)
            + model + line(delegate, 2) + line(QStringLiteral("}"), 1);
}

// A tab bar and a swipe view bound to each other.

void RandomProject::initBound()
{
    for (int i = 0, count = 2 + random(3); i < count; ++i)
        m_boundPages.push_back(newChild(-1));
    // The first tab is current without a click: the user clicks another.
    if (chance(80))
        m_boundPages.at(1 + random(int(m_boundPages.size()) - 1)).chosen = true;
}

QString RandomProject::editBound()
{
    QString what;
    const int kind = random(5);
    if (kind == 0 && !m_boundPages.empty()) {
        // Inserted before the clicked tab, as the save does.
        int at = 0;
        while (at < int(m_boundPages.size()) && !m_boundPages.at(at).chosen)
            ++at;
        at = random(std::min(at, int(m_boundPages.size())) + 1);
        const Child page = newChild(-1);
        m_boundPages.insert(m_boundPages.begin() + at, page);
        what = QStringLiteral("tab and page %1 inserted at %2").arg(page.name).arg(at);
    } else {
        // The edits of a holder's pages, on the bound pages in their place.
        std::swap(m_pages, m_boundPages);
        what = editPages() + QStringLiteral(" (tab and page)");
        std::swap(m_pages, m_boundPages);
    }
    if (!m_boundPages.empty() && m_boundPages.front().chosen) {
        const Child page = newChild(-1);
        m_boundPages.insert(m_boundPages.begin(), page);
        what += QStringLiteral(", tab and page %1 inserted first").arg(page.name);
    }
    return what;
}

QString RandomProject::renderBound() const
{
    // The tabs take no focus from a click, as the ticked rows.
    QString text = line(QStringLiteral("TabBar { id: bar; objectName: \"bar\"; x: 220; z: "
                                       "1; width: 300; currentIndex: view.currentIndex"),
                        1);
    for (const Child &page : m_boundPages)
        text += line(QStringLiteral("TabButton { objectName: \"%1%2\"; focusPolicy: Qt.NoFocus; "
                                    "text: \"t%2\" }")
                             .arg(page.chosen ? QStringLiteral("clicked") : QStringLiteral("tab"))
                             .arg(page.name),
                     2);
    text += line(QStringLiteral("}"), 1);
    text += line(QStringLiteral("SwipeView { id: view; objectName: \"view\"; x: 220; y: "
                                "50; z: 1; width: 100; height: 40; currentIndex: "
                                "bar.currentIndex"),
                 1);
    for (const Child &page : m_boundPages)
        text += line(QStringLiteral("Rectangle { objectName: \"page%1\"; color: \"%2\"; "
                                    "property int h: %3 + root.input }")
                             .arg(page.name)
                             .arg(pageColors.at(page.width % pageColors.size()))
                             .arg(page.width),
                     2);
    return text + line(QStringLiteral("}"), 1);
}
