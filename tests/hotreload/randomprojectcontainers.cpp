// The containers of a random project: controls of the component library that take the children
// a save gives them (the tabs of a tab control and the sections of a navigation, the pages of a
// stack, the content of a dialog). A save adds children at the end and before the current tab,
// removes and moves them and edits their content. The user looks at every tab, types into the
// fields named typed<n> and leaves the tab titled chosen<n> current.
#include "randomproject.h"

#include <algorithm>

namespace {
enum Container { Tabs, Sections, Pages, DialogContent, ContainerCount };
const char *const containerNames[] {"tab", "section", "page", "dialog content"};

QString containerLine(const QString &text, int depth)
{
    return QString(depth * 4, QLatin1Char(' ')) + text + QLatin1Char('\n');
}
} // namespace

RandomProject::Child RandomProject::newChild(int container)
{
    Child child;
    child.name = m_nextName++;
    child.width = 1 + random(5);
    child.typed = container != Pages && chance(40);
    return child;
}

QString RandomProject::childTitle(const Child &child) const
{
    return QStringLiteral("%1%2")
            .arg(child.chosen ? QStringLiteral("chosen") : QStringLiteral("t"))
            .arg(child.name);
}

void RandomProject::initContainers()
{
    // The tab control always; each other container in half the projects.
    m_containers[Tabs].present = true;
    for (int container = Sections; container < ContainerCount; ++container)
        m_containers[container].present = chance(50);
    for (int container = 0; container < ContainerCount; ++container) {
        if (!m_containers[container].present)
            continue;
        std::vector<Child> &children = m_containers[container].children;
        for (int i = 0, count = 1 + random(3); i < count; ++i)
            children.push_back(newChild(container));
        // The user chose one of the tabs, or left the first current.
        if ((container == Tabs || container == Sections) && chance(60))
            children.at(random(int(children.size()))).chosen = true;
    }
    if (chance(30))
        m_declaredTab = random(int(m_containers[Tabs].children.size()));
}

// Where the current tab is: the chosen one's place, else the declared current index.
int RandomProject::currentChild(int container) const
{
    const std::vector<Child> &children = m_containers[container].children;
    for (size_t i = 0; i < children.size(); ++i) {
        if (children.at(i).chosen)
            return int(i);
    }
    return container == Tabs ? std::max(m_declaredTab, 0) : 0;
}

QString RandomProject::editContainers()
{
    std::vector<int> present;
    for (int container = 0; container < ContainerCount; ++container) {
        if (m_containers[container].present)
            present.push_back(container);
    }
    const int container = present.at(random(int(present.size())));
    std::vector<Child> &children = m_containers[container].children;
    const QString kind = QLatin1String(containerNames[container]);
    const int what = children.empty() ? 0 : random(container == Tabs ? 6 : 5);
    switch (what) {
    case 0: {
        const Child child = newChild(container);
        children.push_back(child);
        return QStringLiteral("%1 %2 added at the end").arg(kind).arg(child.name);
    }
    case 1: {
        const Child child = newChild(container);
        const int at = std::min(currentChild(container), int(children.size()));
        children.insert(children.begin() + at, child);
        return QStringLiteral("%1 %2 added before the current one, at %3")
                .arg(kind)
                .arg(child.name)
                .arg(at);
    }
    case 2: {
        // A stack shows its first page: it keeps one.
        if (container == Pages && children.size() < 2)
            return QStringLiteral("the only page stays");
        const int at = random(int(children.size()));
        const Child gone = children.at(at);
        children.erase(children.begin() + at);
        return QStringLiteral("%1 %2 removed").arg(kind).arg(gone.name);
    }
    case 3: {
        const int from = random(int(children.size()));
        const Child moved = children.at(from);
        children.erase(children.begin() + from);
        const int to = random(int(children.size()) + 1);
        children.insert(children.begin() + to, moved);
        return QStringLiteral("%1 %2 moved to %3").arg(kind).arg(moved.name).arg(to);
    }
    case 4: {
        Child &edited = children.at(random(int(children.size())));
        edited.width = 1 + (edited.width + random(4)) % 6;
        return QStringLiteral("content of %1 %2 now of width %3")
                .arg(kind)
                .arg(edited.name)
                .arg(edited.width);
    }
    default:
        m_declaredTab = m_declaredTab >= 0 ? -1 : random(int(children.size()));
        return m_declaredTab >= 0 ? QStringLiteral("current index %1 declared").arg(m_declaredTab)
                                  : QStringLiteral("current index no longer declared");
    }
}

QString RandomProject::renderContainers() const
{
    // What a tab or a section holds: a text that follows the input, and a field. (Its size is
    // the tab's.)
    const auto content = [this](const Child &child, int depth) {
        QString text = containerLine(QStringLiteral("Column { objectName: \"c%1\"").arg(child.name),
                                     depth);
        text += containerLine(QStringLiteral("Text { text: \"c%1 \" + (root.input + %2) }")
                                      .arg(child.name)
                                      .arg(child.width),
                              depth + 1);
        if (child.typed)
            text += containerLine(QStringLiteral("TextInput { objectName: \"typed%1\"; width: 5; "
                                                 "height: 5; text: \"declared\" }")
                                          .arg(child.name),
                                  depth + 1);
        return text + containerLine(QStringLiteral("}"), depth);
    };
    const auto items = [this, &content](const std::vector<Child> &children) {
        QString text;
        for (const Child &child : children) {
            text += containerLine(
                    QStringLiteral("NavigationItem { title: \"%1\"").arg(childTitle(child)), 2);
            text += content(child, 3);
            text += containerLine(QStringLiteral("}"), 2);
        }
        return text;
    };
    QString text;
    text += containerLine(
            QStringLiteral("TabControl { objectName: \"tabs\"; width: 200; height: "
                           "100%1")
                    .arg(m_declaredTab >= 0
                                 ? QStringLiteral("; currentIndex: %1").arg(m_declaredTab)
                                 : QString()),
            1);
    text += items(m_containers[Tabs].children) + containerLine(QStringLiteral("}"), 1);
    if (m_containers[Sections].present) {
        text += containerLine(QStringLiteral("Navigation { objectName: \"nav\"; navigationMode: "
                                             "navigationModeTabsAndDrawer"),
                              1);
        text += items(m_containers[Sections].children) + containerLine(QStringLiteral("}"), 1);
    }
    if (m_containers[Pages].present) {
        text += containerLine(QStringLiteral("NavigationStack { objectName: \"stack\""), 1);
        for (const Child &page : m_containers[Pages].children)
            text += containerLine(
                    QStringLiteral("Page { title: \"p%1\"; AppText { text: \"p%1 \" + "
                                   "root.input * %2 } }")
                            .arg(page.name)
                            .arg(page.width),
                    2);
        text += containerLine(QStringLiteral("}"), 1);
    }
    if (m_containers[DialogContent].present) {
        text += containerLine(QStringLiteral("Dialog { objectName: \"dialog\"; title: \"Ask\""), 1);
        for (const Child &child : m_containers[DialogContent].children)
            text += content(child, 2);
        text += containerLine(QStringLiteral("}"), 1);
    }
    return text;
}
