// The controls of a random project that the user turns by dragging them: a tumbler, a path view
// and a swipe view, each left on the row named in its object name (turned<kind><row>), whose
// models and delegates a save changes.
#include "randomproject.h"

#include <algorithm>

namespace {
const QStringList turnedColors {"black", "blue", "#336699"};

} // namespace

void RandomProject::initTurned()
{
    m_tumblerCount = 6 + random(6);
    m_pathCount = 4 + random(4);
    m_swipeCount = 2 + random(3);
    m_tumblerTurn = 1 + random(4);
    m_pathTurn = 1 + random(3);
    m_swipeTurn = 1;
    m_turnedColor = random(turnedColors.size());
}

QString RandomProject::editTurned()
{
    // A model raised, or lowered while the row the user turned to stays.
    const auto resize = [this](int *count, int turned, const char *what) {
        *count = chance(70) ? *count + 1 + random(10)
                            : std::max(turned + 1 + random(2), *count - 1 - random(3));
        return QStringLiteral("%1's model now %2").arg(QLatin1String(what)).arg(*count);
    };
    switch (random(5)) {
    case 0:
    case 1:
        return resize(&m_tumblerCount, m_tumblerTurn, "tumbler");
    case 2:
        return resize(&m_pathCount, m_pathTurn, "path view");
    case 3:
        return resize(&m_swipeCount, m_swipeTurn, "swipe view");
    default:
        m_turnedColor = (m_turnedColor + 1) % turnedColors.size();
        return QStringLiteral("delegates' colour now %1").arg(turnedColors.at(m_turnedColor));
    }
}

QString RandomProject::renderTurned() const
{
    const QString color = turnedColors.at(m_turnedColor);
    QString text = line(QStringLiteral("Tumbler { objectName: \"turnedt%1\"; x: 600; z: 1; "
                                       "width: 60; height: 100; model: %2")
                                .arg(m_tumblerTurn)
                                .arg(m_tumblerCount),
                        1);
    text += line(QStringLiteral("delegate: Text { text: modelData; color: \"%1\"; "
                                "horizontalAlignment: Text.AlignHCenter; opacity: 1.0 - "
                                "Math.abs(Tumbler.displacement) / 3 } }")
                         .arg(color),
                 2);
    text += line(QStringLiteral("PathView { objectName: \"turnedp%1\"; x: 700; z: 1; width: "
                                "200; height: 40; model: %2; preferredHighlightBegin: 0.5; "
                                "preferredHighlightEnd: 0.5; highlightRangeMode: "
                                "PathView.StrictlyEnforceRange")
                         .arg(m_pathTurn)
                         .arg(m_pathCount),
                 1);
    text += line(QStringLiteral("path: Path { startX: 0; startY: 20; PathLine { x: 200; y: "
                                "20 } }"),
                 2);
    text += line(QStringLiteral("delegate: Rectangle { width: 20; height: 20; color: "
                                "\"%1\"; Text { text: index } } }")
                         .arg(color),
                 2);
    text += line(QStringLiteral("SwipeView { objectName: \"turneds%1\"; x: 600; y: 130; z: "
                                "1; width: 100; height: 40")
                         .arg(m_swipeTurn),
                 1);
    // Sized as the view sizes its pages: the view sizes a page its repeater adds late only
    // once it is shown.
    text += line(QStringLiteral("Repeater { model: %1; Rectangle { width: 100; height: 40; "
                                "color: \"%2\"; Text { text: index } } } }")
                         .arg(m_swipeCount)
                         .arg(color),
                 2);
    return text;
}
