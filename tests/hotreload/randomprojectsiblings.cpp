// The siblings of a random project: objects of one type that carry what the user did (typed,
// toggled) or what code set at start, among which a save inserts, removes and moves siblings of
// the same type.
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList siblingTypes {"TextInput", "Rectangle"};

QString indentedLine(const QString &text, int depth)
{
    return QString(depth * 4, QLatin1Char(' ')) + text + QLatin1Char('\n');
}
} // namespace

RandomProject::Sibling RandomProject::newSibling(bool withState)
{
    Sibling sibling;
    sibling.type = siblingTypes.at(random(siblingTypes.size()));
    sibling.width = 1 + random(4);
    const int kind = withState ? random(4) : 3;
    if (kind == 0)
        sibling.name = QStringLiteral("typed%1");
    else if (kind == 1)
        sibling.name = QStringLiteral("start%1");
    // Written alike, plain siblings of no name can only be told apart by where they stand.
    else if (kind == 3 && chance(50))
        return sibling;
    else
        sibling.name = QStringLiteral("plain%1");
    // What the user or the code at start does suits the type.
    if (kind == 2 || (kind < 2 && sibling.type == QLatin1String("Rectangle")))
        sibling.type = kind == 2 ? QStringLiteral("Rectangle") : QStringLiteral("TextInput");
    if (kind == 2)
        sibling.name = QStringLiteral("toggled%1");
    sibling.name = sibling.name.arg(m_nextName++);
    return sibling;
}

void RandomProject::initSiblings()
{
    for (int i = 0, count = 3 + random(3); i < count; ++i)
        m_siblings[0].push_back(newSibling(true));
    for (int i = 0, count = random(3); i < count; ++i)
        m_siblings[1].push_back(newSibling(false));
    m_taggedSiblings = chance(50);
}

QString RandomProject::editSiblings()
{
    std::vector<Sibling> &form = m_siblings[0];
    const int column = random(2);
    std::vector<Sibling> &siblings = m_siblings[column];
    const auto describe = [](const Sibling &sibling) {
        return sibling.name.isEmpty()
                ? sibling.type + QStringLiteral(" of width ") + QString::number(sibling.width)
                : sibling.name;
    };
    const int what = siblings.empty() ? 0 : random(8);
    switch (what) {
    case 0: {
        const Sibling sibling = newSibling(false);
        const int at = random(int(siblings.size()) + 1);
        siblings.insert(siblings.begin() + at, sibling);
        return QStringLiteral("%1 inserted at %2 of column %3")
                .arg(describe(sibling))
                .arg(at)
                .arg(column);
    }
    case 1: {
        const int at = random(int(siblings.size()));
        const Sibling gone = siblings.at(at);
        siblings.erase(siblings.begin() + at);
        return QStringLiteral("%1 removed from column %2").arg(describe(gone)).arg(column);
    }
    case 2: {
        const int from = random(int(siblings.size()));
        const Sibling moved = siblings.at(from);
        siblings.erase(siblings.begin() + from);
        const int to = random(int(siblings.size()) + 1);
        siblings.insert(siblings.begin() + to, moved);
        return QStringLiteral("%1 moved to %2 of column %3")
                .arg(describe(moved))
                .arg(to)
                .arg(column);
    }
    case 3: {
        if (form.size() < 2)
            return QStringLiteral("nothing to swap");
        const int a = random(int(form.size()));
        const int b = (a + 1 + random(int(form.size()) - 1)) % int(form.size());
        std::swap(form.at(a), form.at(b));
        return QStringLiteral("%1 and %2 swapped").arg(describe(form.at(b)), describe(form.at(a)));
    }
    case 4: {
        // Only siblings without state move to the other column: an object under another parent
        // is a new object.
        const int at = random(int(siblings.size()));
        const Sibling moved = siblings.at(at);
        if (moved.name.startsWith(QLatin1String("typed"))
            || moved.name.startsWith(QLatin1String("toggled"))
            || moved.name.startsWith(QLatin1String("start")))
            return QStringLiteral("%1 stays").arg(describe(moved));
        siblings.erase(siblings.begin() + at);
        std::vector<Sibling> &other = m_siblings[1 - column];
        other.insert(other.begin() + random(int(other.size()) + 1), moved);
        return QStringLiteral("%1 moved to column %2").arg(describe(moved)).arg(1 - column);
    }
    case 5: {
        Sibling &edited = siblings.at(random(int(siblings.size())));
        edited.width = 1 + (edited.width + random(3)) % 5;
        return QStringLiteral("%1 now of width %2").arg(describe(edited)).arg(edited.width);
    }
    case 6: {
        // An edit and an insertion after the edited one, or anywhere among them, in one save.
        const int at = random(int(siblings.size()));
        Sibling &edited = siblings.at(at);
        const Sibling old = edited;
        edited.width = 1 + (edited.width + 1) % 5;
        const QString what = describe(edited);
        Sibling sibling = newSibling(false);
        // Half the time the new one is written as the edited one was, but for its name: only
        // the siblings around them tell which is which.
        if (chance(50)) {
            sibling = old;
            sibling.name = QStringLiteral("plain%1").arg(m_nextName++);
        }
        const int where = chance(50) ? at + 1 : random(int(siblings.size()) + 1);
        siblings.insert(siblings.begin() + where, sibling);
        return QStringLiteral("%1 edited, %2 inserted at %3")
                .arg(what, describe(sibling))
                .arg(where);
    }
    default: {
        // An edit and an insertion before the edited one in one save.
        const int at = random(int(siblings.size()));
        Sibling &edited = siblings.at(at);
        edited.width = 1 + edited.width % 5;
        const QString what = describe(edited);
        const Sibling sibling = newSibling(false);
        siblings.insert(siblings.begin() + at, sibling);
        return QStringLiteral("%1 edited, %2 inserted before it").arg(what, describe(sibling));
    }
    }
}

QString RandomProject::renderSiblings() const
{
    QString text;
    for (int column = 0; column < 2; ++column) {
        // The code at start runs once: a save does not run it again.
        text += indentedLine(
                column == 0 ? QStringLiteral(
                        "Column { objectName: \"form\"\n"
                        "        Component.onCompleted: {\n"
                        "            for (var i = 0; i < children.length; ++i) {\n"
                        "                var name = children[i].tag !== undefined ? "
                        "children[i].tag : children[i].objectName\n"
                        "                if (name.indexOf(\"start\") === 0)\n"
                        "                    children[i].text = \"set at start \" + name\n"
                        "            }\n"
                        "        }")
                            : QStringLiteral("Column { objectName: \"form2\""),
                1);
        for (const Sibling &sibling : m_siblings[column]) {
            QString line = sibling.type + QStringLiteral(" { ");
            if (!sibling.name.isEmpty())
                line += (m_taggedSiblings ? QStringLiteral("property string tag: \"%1\"; ")
                                          : QStringLiteral("objectName: \"%1\"; "))
                                .arg(sibling.name);
            line += QStringLiteral("width: %1; height: 10").arg(sibling.width);
            if (sibling.type == QLatin1String("TextInput"))
                line += QStringLiteral("; text: \"declared\"");
            else if (sibling.name.startsWith(QLatin1String("toggled")))
                line += QStringLiteral("; property bool on: false; color: on ? \"green\" : "
                                       "\"red\"");
            text += indentedLine(line + QStringLiteral(" }"), 2);
        }
        text += indentedLine(QStringLiteral("}"), 1);
    }
    return text;
}
