// The parts of a random project that hold what the user did where a save remakes or reorders
// things around it: a Loader that shows a component written in place (or declared beside it)
// with a field the user typed into; a list the user scrolled and a repeater of fields the user
// answered, whose delegates and models a save edits; and a holder of pages that reads its
// children as they change, on the page the user picked, among which a save inserts, removes and
// moves pages.
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList hints {"hint", "Enter a name", "Grüße", "type here"};
const QStringList questions {"Age", "City", "Pet", "Colour", "Food"};
const QStringList rowForms {"\"Row \" + index", "\"Item \" + index", "index + \": \" + root.input"};
const QStringList rowColors {"black", "blue", "#336699"};

QString stateLine(const QString &text, int depth)
{
    return QString(depth * 4, QLatin1Char(' ')) + text + QLatin1Char('\n');
}
} // namespace

// A Loader's component with a field.

void RandomProject::initInPlace()
{
    m_loaderForm = random(2);
    m_hint = random(hints.size());
    m_fieldWidth = 1 + random(5);
    m_loaderExtra = chance(30);
    m_loaderName = m_nextName++;
}

QString RandomProject::editInPlace()
{
    switch (random(4)) {
    case 0:
        m_hint = (m_hint + 1 + random(hints.size() - 1)) % hints.size();
        return QStringLiteral("hint now %1").arg(hints.at(m_hint));
    case 1:
        m_fieldWidth = 1 + m_fieldWidth % 5;
        return QStringLiteral("field now of width %1").arg(m_fieldWidth);
    case 2:
        m_loaderExtra = !m_loaderExtra;
        return m_loaderExtra ? QStringLiteral("a text inserted before the field")
                             : QStringLiteral("the text before the field removed");
    default:
        // The hint and the field in one save.
        m_hint = (m_hint + 1) % hints.size();
        m_fieldWidth = 1 + (m_fieldWidth + 1) % 5;
        return QStringLiteral("hint and field width edited");
    }
}

QString RandomProject::renderInPlace() const
{
    QString content = stateLine(QStringLiteral("Column {"), 3);
    if (m_loaderExtra)
        content += stateLine(QStringLiteral("Text { text: \"above \" + root.input }"), 4);
    content += stateLine(QStringLiteral("TextInput { objectName: \"typed%1\"; width: %2; height: "
                                        "5; text: \"declared\" }")
                                 .arg(m_loaderName)
                                 .arg(m_fieldWidth),
                         4);
    content += stateLine(QStringLiteral("Text { text: \"%1\" }").arg(hints.at(m_hint)), 4);
    content += stateLine(QStringLiteral("}"), 3);
    if (m_loaderForm == 0)
        return stateLine(QStringLiteral("Loader { objectName: \"loader\"; sourceComponent: "
                                        "Component {"),
                         1)
                + content + stateLine(QStringLiteral("} }"), 1);
    return stateLine(QStringLiteral("Component { id: panel"), 1) + content
            + stateLine(QStringLiteral("}"), 1)
            + stateLine(QStringLiteral("Loader { objectName: \"loader\"; sourceComponent: panel }"),
                        1);
}

// A scrolled list and a repeater of answered fields.

void RandomProject::initViews()
{
    m_rows = 20 + random(20);
    m_rowForm = random(rowForms.size());
    m_rowColor = random(rowColors.size());
    m_questions = questions.mid(0, 2 + random(2));
    m_answerWidth = 1 + random(5);
}

QString RandomProject::editViews()
{
    switch (random(6)) {
    case 0:
        m_rowForm = (m_rowForm + 1) % rowForms.size();
        return QStringLiteral("row text now %1").arg(rowForms.at(m_rowForm));
    case 1:
        m_rowColor = (m_rowColor + 1) % rowColors.size();
        return QStringLiteral("row colour now %1").arg(rowColors.at(m_rowColor));
    case 2:
        m_rows += 1 + random(10);
        return QStringLiteral("list of %1 rows").arg(m_rows);
    case 3:
        if (m_questions.size() < questions.size()) {
            m_questions << questions.at(m_questions.size());
            return QStringLiteral("question %1 added at the end").arg(m_questions.last());
        }
        Q_FALLTHROUGH();
    case 4: {
        const int at = random(m_questions.size());
        m_questions[at] += QLatin1Char('?');
        return QStringLiteral("question %1 edited").arg(at);
    }
    default:
        m_answerWidth = 1 + m_answerWidth % 5;
        return QStringLiteral("answer fields now of width %1").arg(m_answerWidth);
    }
}

QString RandomProject::renderViews() const
{
    // The user scrolls the list named scrolled<n> and types into every answer field.
    QString text = stateLine(
            QStringLiteral("ListView { objectName: \"scrolled\"; width: 50; height: 40; clip: "
                           "true; cacheBuffer: 0; model: %1")
                    .arg(m_rows),
            1);
    text += stateLine(QStringLiteral("delegate: Text { height: 10; color: \"%1\"; text: %2 } }")
                              .arg(rowColors.at(m_rowColor), rowForms.at(m_rowForm)),
                      2);
    text += stateLine(QStringLiteral("Column { objectName: \"answers\"\n        Repeater { model: "
                                     "[\"%1\"]")
                              .arg(m_questions.join(QStringLiteral("\", \""))),
                      1);
    text += stateLine(QStringLiteral("TextInput { objectName: \"typedq\" + index; width: %1; "
                                     "height: 5; text: modelData } } }")
                              .arg(m_answerWidth),
                      3);
    return text;
}

// A holder of pages.

void RandomProject::initHolders()
{
    for (int i = 0, count = 2 + random(3); i < count; ++i)
        m_pages.push_back(newChild(-1));
    // The first page shows without a choice: the user picks another.
    if (chance(70))
        m_pages.at(1 + random(int(m_pages.size()) - 1)).chosen = true;
}

QString RandomProject::editHolders()
{
    QString what = editPages();
    // The first page shows without a choice: the picked one stays behind another.
    if (!m_pages.empty() && m_pages.front().chosen) {
        const Child page = newChild(-1);
        m_pages.insert(m_pages.begin(), page);
        what += QStringLiteral(", page %1 inserted first").arg(page.name);
    }
    return what;
}

QString RandomProject::editPages()
{
    const int what = m_pages.empty() ? 0 : random(5);
    switch (what) {
    case 0: {
        const Child page = newChild(-1);
        const int at = random(int(m_pages.size()) + 1);
        m_pages.insert(m_pages.begin() + at, page);
        return QStringLiteral("page %1 inserted at %2").arg(page.name).arg(at);
    }
    case 1: {
        if (m_pages.size() < 2)
            return QStringLiteral("the only page stays");
        const int at = random(int(m_pages.size()));
        // The page the user picked stays: with it gone the pick is no more.
        if (m_pages.at(at).chosen)
            return QStringLiteral("the picked page stays");
        const int gone = m_pages.at(at).name;
        m_pages.erase(m_pages.begin() + at);
        return QStringLiteral("page %1 removed").arg(gone);
    }
    case 2: {
        const int from = random(int(m_pages.size()));
        const Child moved = m_pages.at(from);
        m_pages.erase(m_pages.begin() + from);
        const int to = random(int(m_pages.size()) + 1);
        m_pages.insert(m_pages.begin() + to, moved);
        return QStringLiteral("page %1 moved to %2").arg(moved.name).arg(to);
    }
    case 3: {
        Child &edited = m_pages.at(random(int(m_pages.size())));
        edited.width = 1 + edited.width % 5;
        return QStringLiteral("page %1 now of width %2").arg(edited.name).arg(edited.width);
    }
    default: {
        // An edit and an insertion beside it in one save.
        const int at = random(int(m_pages.size()));
        Child &edited = m_pages.at(at);
        edited.width = 1 + edited.width % 5;
        const int name = edited.name;
        const Child page = newChild(-1);
        const int where = at + random(2);
        m_pages.insert(m_pages.begin() + where, page);
        return QStringLiteral("page %1 edited, page %2 inserted at %3")
                .arg(name)
                .arg(page.name)
                .arg(where);
    }
    }
}

QString RandomProject::renderHolders() const
{
    // The pages fill the layout, as it makes the shown one: a page that was shown keeps the
    // size it was given.
    QString text = stateLine(QStringLiteral("StackLayout { objectName: \"pages\"; width: 40; "
                                            "height: 20"),
                             1);
    for (const Child &page : m_pages)
        text += stateLine(
                QStringLiteral("Rectangle { objectName: \"%1%2\"; implicitWidth: 40; "
                               "implicitHeight: 20; property int h: %3 + root.input; "
                               "color: \"%4\" }")
                        .arg(page.chosen ? QStringLiteral("picked") : QStringLiteral("page"))
                        .arg(page.name)
                        .arg(page.width)
                        .arg(rowColors.at(page.width % rowColors.size())),
                2);
    return text + stateLine(QStringLiteral("}"), 1);
}
