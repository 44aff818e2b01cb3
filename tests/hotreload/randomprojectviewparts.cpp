// The parts of a random project that a view, a list property or a chooser holds, which a save
// edits under what the user did: a list's header (a field the user typed into, a button the user
// clicks, ids of the file), footer, section headings and highlight; objects held in lists that are
// not items (a gradient's stops, a path's elements, a transition's animations); the entries of a
// combo box and a tumbler, chosen by the user, whose texts a save mends; and the records of a
// keyed JSON list model under check boxes the user ticked.
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList partColors {"red", "#336699", "green", "orange"};
const QStringList entryWords {"Inbox", "Sent", "Archve", "Spam", "Drafts", "Outbox", "Trash"};

QString quotedList(const QStringList &words)
{
    return words.isEmpty()
            ? QStringLiteral("[]")
            : QStringLiteral("[\"") + words.join(QStringLiteral("\", \"")) + QStringLiteral("\"]");
}

// A word mended as a developer mends a spelling: a letter put in or changed.
QString mended(const QString &word, int how)
{
    QString text = word;
    const int at = 1 + how % qMax(1, text.size() - 1);
    if (how % 2)
        text.insert(at, QLatin1Char("aeiou"[how % 5]));
    else
        text[at] = text.at(at) == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('x');
    return text;
}

} // namespace

// A list's header, footer, section headings and highlight.

void RandomProject::initHeaders()
{
    m_headerRows = 3 + random(4);
    m_headerHint = random(5);
    m_headerWidth = 2 + random(3);
    m_headerGo = random(5);
    m_headerExtra = chance(30);
    m_footerTag = random(5);
    m_sectionTag = random(5);
    m_highlightColor = random(partColors.size());
    m_headerTyped = m_nextName++;
}

QString RandomProject::editHeaders()
{
    switch (random(8)) {
    case 0:
        m_headerHint = (m_headerHint + 1 + random(4)) % 5;
        return QStringLiteral("header field's hint now h%1").arg(m_headerHint);
    case 1:
        m_headerWidth = 2 + (m_headerWidth - 1 + random(2)) % 3;
        return QStringLiteral("header field's width now a %1th of the list").arg(m_headerWidth);
    case 2:
        m_headerGo = (m_headerGo + 1 + random(4)) % 5;
        return QStringLiteral("header button now go%1").arg(m_headerGo);
    case 3:
        m_headerExtra = !m_headerExtra;
        return m_headerExtra ? QStringLiteral("a second header field added")
                             : QStringLiteral("the second header field removed");
    case 4:
        m_footerTag = (m_footerTag + 1 + random(4)) % 5;
        return QStringLiteral("footer now f%1").arg(m_footerTag);
    case 5:
        m_sectionTag = (m_sectionTag + 1 + random(4)) % 5;
        return QStringLiteral("section headings now s%1").arg(m_sectionTag);
    case 6:
        m_highlightColor = (m_highlightColor + 1) % partColors.size();
        return QStringLiteral("highlight now %1").arg(partColors.at(m_highlightColor));
    default:
        m_headerRows = 3 + (m_headerRows + random(4)) % 5;
        return QStringLiteral("list now %1 rows").arg(m_headerRows);
    }
}

QString RandomProject::renderHeaders() const
{
    // Two sections whatever the rows: a list keeps the headings of sections that are gone,
    // hidden, for later ones, which a fresh start never made.
    QStringList rows;
    for (int i = 0; i < m_headerRows; ++i)
        rows << QString(QLatin1Char(i < 2 ? 'a' : 'b'));
    QString text = line(QStringLiteral("ListView { id: headed; objectName: \"headed\"; x: 420; "
                                       "y: 260; z: 1; width: 200; height: 300; currentIndex: 1"),
                        1);
    text += line(QStringLiteral("property string said: \"\""), 2);
    text += line(QStringLiteral("model: %1").arg(quotedList(rows)), 2);
    text += line(QStringLiteral("section.property: \"modelData\""), 2);
    text += line(QStringLiteral("section.delegate: Text { height: 15; text: section + \"/s%1\" }")
                         .arg(m_sectionTag),
                 2);
    text += line(QStringLiteral("highlight: Rectangle { width: headed.width; color: \"%1\" }")
                         .arg(partColors.at(m_highlightColor)),
                 2);
    text += line(QStringLiteral("delegate: Text { width: 100; height: 20; text: modelData + "
                                "index }"),
                 2);
    text += line(QStringLiteral("footer: Text { height: 20; text: \"f%1 \" + headed.count }")
                         .arg(m_footerTag),
                 2);
    // The user types into the field and clicks the button, whose handler reads the field by
    // its id and writes the list's property by the list's.
    text += line(QStringLiteral("header: Row { spacing: 2"), 2);
    text += line(QStringLiteral("TextField { id: headerField; objectName: \"typed%1\"; width: "
                                "headed.width / %2; height: 30; placeholderText: \"h%3\" }")
                         .arg(m_headerTyped)
                         .arg(m_headerWidth)
                         .arg(m_headerHint),
                 3);
    if (m_headerExtra)
        text += line(QStringLiteral("Text { width: 30; height: 30; text: "
                                    "headerField.text.length }"),
                     3);
    // What the handler wrote before a save stays as it was: it writes the same text whatever
    // the button's label.
    text += line(QStringLiteral("Button { objectName: \"clickedgo\"; width: 40; height: 30; "
                                "focusPolicy: Qt.NoFocus; text: \"go%1\"; onClicked: headed.said "
                                "= headerField.text + \"/\" + root.input } } }")
                         .arg(m_headerGo),
                 3);
    return text;
}

// Objects in lists that are not items.

void RandomProject::initHeld()
{
    m_stopColors = {random(partColors.size()), random(partColors.size())};
    m_stopAt = 3 + random(5);
    m_pathStart = random(40);
    m_pathLineX = 60 + random(80);
    m_pathQuad = chance(50);
    m_fadeDuration = 100 * (1 + random(5));
    m_pauses = {100 * (1 + random(3))};
}

QString RandomProject::editHeld()
{
    switch (random(7)) {
    case 0: {
        int &stop = m_stopColors.at(random(int(m_stopColors.size())));
        stop = (stop + 1) % partColors.size();
        return QStringLiteral("a gradient stop now %1").arg(partColors.at(stop));
    }
    case 1:
        if (m_stopColors.size() < 4) {
            m_stopColors.insert(m_stopColors.begin() + 1, random(partColors.size()));
            return QStringLiteral("a gradient stop inserted");
        }
        m_stopColors.erase(m_stopColors.begin() + 1);
        return QStringLiteral("a gradient stop removed");
    case 2:
        m_stopAt = 1 + (m_stopAt + random(7)) % 8;
        return QStringLiteral("the middle stop now at 0.%1").arg(m_stopAt);
    case 3:
        m_pathStart = (m_pathStart + 5 + random(30)) % 60;
        m_pathLineX = 60 + (m_pathLineX + random(40)) % 80;
        return QStringLiteral("the path now starts at %1 and its line ends at %2")
                .arg(m_pathStart)
                .arg(m_pathLineX);
    case 4:
        m_pathQuad = !m_pathQuad;
        return m_pathQuad ? QStringLiteral("a curve added to the path")
                          : QStringLiteral("the path's curve removed");
    case 5:
        m_fadeDuration = 100 * (1 + (m_fadeDuration / 100 + random(4)) % 5);
        return QStringLiteral("the transition's animation now lasts %1").arg(m_fadeDuration);
    default:
        if (m_pauses.size() < 3 && chance(60)) {
            m_pauses.insert(m_pauses.begin() + random(int(m_pauses.size()) + 1),
                            100 * (1 + random(3)));
            return QStringLiteral("a pause added to the sequence");
        }
        if (m_pauses.size() > 1 && chance(50)) {
            m_pauses.erase(m_pauses.begin() + random(int(m_pauses.size())));
            return QStringLiteral("a pause removed from the sequence");
        }
        m_pauses.front() = 100 * (1 + (m_pauses.front() / 100) % 4);
        return QStringLiteral("the first pause now lasts %1").arg(m_pauses.front());
    }
}

QString RandomProject::renderHeld() const
{
    QString stops;
    for (size_t i = 0; i < m_stopColors.size(); ++i) {
        const QString position = i == 0        ? QStringLiteral("0.0")
                : i + 1 == m_stopColors.size() ? QStringLiteral("1.0")
                                               : QStringLiteral("0.%1").arg(m_stopAt);
        stops += QStringLiteral(" GradientStop { position: %1; color: \"%2\" }")
                         .arg(position, partColors.at(m_stopColors.at(i)));
    }
    QString text = line(QStringLiteral("Rectangle { objectName: \"graded\"; x: 10; y: 420; "
                                       "width: 50; height: 50"),
                        1);
    text += line(QStringLiteral("gradient: Gradient {%1 } }").arg(stops), 2);
    text += line(QStringLiteral("PathView { objectName: \"pathed\"; x: 70; y: 420; width: 200; "
                                "height: 60; model: 3; interactive: false"),
                 1);
    text += line(QStringLiteral("delegate: Rectangle { width: 10; height: 10; color: \"gray\" }"),
                 2);
    text += line(QStringLiteral("path: Path { startX: 0; startY: %1; PathLine { x: %2; y: 30 }%3 "
                                "} }")
                         .arg(m_pathStart)
                         .arg(m_pathLineX)
                         .arg(m_pathQuad ? QStringLiteral(" PathQuad { x: 200; y: 50; controlX: "
                                                          "160; controlY: 0 }")
                                         : QString()),
                 2);
    // Animations that never run: what they would do stands in their properties.
    QString pauses;
    for (int pause : m_pauses)
        pauses += QStringLiteral(" PauseAnimation { duration: %1 }").arg(pause);
    text += line(QStringLiteral("Rectangle { objectName: \"faded\"; x: 280; y: 420; width: 20; "
                                "height: 20"),
                 1);
    text += line(QStringLiteral("transitions: [ Transition { from: \"never\"; NumberAnimation { "
                                "properties: \"opacity\"; duration: %1 } } ]")
                         .arg(m_fadeDuration),
                 2);
    text += line(
            QStringLiteral("SequentialAnimation { objectName: \"sequence\";%1 } }").arg(pauses), 2);
    return text;
}

// Entries chosen by the user, mended by a save.

void RandomProject::initRenamed()
{
    QStringList words = entryWords;
    for (int i = 0, count = 3 + random(3); i < count; ++i)
        m_comboEntries << words.takeAt(random(words.size()));
    m_comboChosen = 1 + random(m_comboEntries.size() - 1);
    m_tumblerEntries = 6 + random(5);
    m_tumblerChosen = 1 + random(4);
}

QString RandomProject::editRenamed()
{
    const auto otherThan = [this](int size, int chosen) {
        int at = random(size - 1);
        return at >= chosen ? at + 1 : at;
    };
    switch (random(6)) {
    case 0:
    case 1: {
        // The chosen entry's spelling mended, as the "Archve".
        QString &word = m_comboEntries[m_comboChosen];
        word = mended(word, random(20));
        return QStringLiteral("the chosen entry now %1").arg(word);
    }
    case 2: {
        const int at = otherThan(m_comboEntries.size(), m_comboChosen);
        m_comboEntries[at] = mended(m_comboEntries.at(at), random(20));
        return QStringLiteral("entry %1 now %2").arg(at).arg(m_comboEntries.at(at));
    }
    case 3: {
        const int at = random(m_comboEntries.size() + 1);
        m_comboEntries.insert(at, QStringLiteral("New%1").arg(m_nextName++));
        if (at <= m_comboChosen)
            ++m_comboChosen;
        return QStringLiteral("an entry inserted at %1").arg(at);
    }
    case 4: {
        if (m_comboEntries.size() < 3)
            return editRenamed();
        const int at = otherThan(m_comboEntries.size(), m_comboChosen);
        m_comboEntries.removeAt(at);
        if (at < m_comboChosen)
            --m_comboChosen;
        return QStringLiteral("entry %1 removed").arg(at);
    }
    default:
        if (m_tumblerWords.isEmpty()) {
            // A count of rows becomes as many named rows, as the months of a date picker.
            for (int i = 0; i < m_tumblerEntries; ++i)
                m_tumblerWords << QStringLiteral("Month%1").arg(i);
            return QStringLiteral("the tumbler's rows now named");
        }
        m_tumblerWords[m_tumblerChosen] = mended(m_tumblerWords.at(m_tumblerChosen), random(20));
        return QStringLiteral("the tumbler's chosen row now %1")
                .arg(m_tumblerWords.at(m_tumblerChosen));
    }
}

QString RandomProject::renderRenamed() const
{
    QString text = line(QStringLiteral("ComboBox { objectName: \"combo%1\"; x: 10; y: 500; "
                                       "width: 140; focusPolicy: Qt.NoFocus; model: %2 }")
                                .arg(m_comboChosen)
                                .arg(quotedList(m_comboEntries)),
                        1);
    text += line(QStringLiteral("Tumbler { objectName: \"turnedm%1\"; x: 160; y: 480; width: 80; "
                                "height: 100; model: %2")
                         .arg(m_tumblerChosen)
                         .arg(m_tumblerWords.isEmpty() ? QString::number(m_tumblerEntries)
                                                       : quotedList(m_tumblerWords)),
                 1);
    text += line(QStringLiteral("delegate: Text { text: modelData; horizontalAlignment: "
                                "Text.AlignHCenter; opacity: 1.0 - "
                                "Math.abs(Tumbler.displacement) / 3 } }"),
                 2);
    return text;
}

// Records of a keyed JSON list model under check boxes.

void RandomProject::initKeyed()
{
    for (int i = 0, count = 3 + random(3); i < count; ++i)
        m_records.push_back({(chance(40) ? QStringLiteral("ticked") : QStringLiteral("plain"))
                                     + QString::number(m_nextName++),
                             random(5)});
}

QString RandomProject::editKeyed()
{
    // The edits of a list model's elements, on the records.
    std::swap(m_elements, m_records);
    const QString what = editElements();
    std::swap(m_elements, m_records);
    return what + QStringLiteral(" (record)");
}

QString RandomProject::renderKeyed() const
{
    // Rows of 20 whose check boxes reach into the next row: which of them lies on top decides
    // what a click there hits.
    QStringList records;
    for (const Element &record : m_records)
        records << QStringLiteral("{ \"id\": \"%1\", \"note\": %2 }")
                           .arg(record.name)
                           .arg(record.note);
    QString text = line(QStringLiteral("ListView { objectName: \"keyed\"; x: 700; y: 260; z: 1; "
                                       "width: 100; height: 300"),
                        1);
    text += line(QStringLiteral("model: JsonListModel { keyField: \"id\"; source: [ %1 ] }")
                         .arg(records.join(QStringLiteral(", "))),
                 2);
    text += line(QStringLiteral("delegate: CheckBox { objectName: model.id; height: 24; "
                                "focusPolicy: Qt.NoFocus; text: model.id + \" \" + model.note } "
                                "}"),
                 2);
    return text;
}
