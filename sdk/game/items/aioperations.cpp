/*
 * Turns two stored poses into a distance, an unsigned angle and two direction flags. The setters
 * only record a pose and whether it differs from the previous one; updateInformations() does the
 * trigonometry and clears both flags. The getters return cached results, so they follow a new pose
 * only after updateInformations() has run.
 */
#include "aioperations.h"

#include <QtCore/qglobal.h>

#include <cmath>

namespace {
const float Pi = 3.1415927f;
const float DegreesPerRadian = 57.295776f;
} // namespace

void AIOperations::Position::set(float newX, float newY, float newRotation)
{
    // The comparison has to come before the assignments, which overwrite the old values.
    changed = newX != x || newY != y || newRotation != rotation;
    x = newX;
    y = newY;
    rotation = newRotation;
}

void AIOperations::setStartPosition(float x, float y, float rotation)
{
    m_start.set(x, y, rotation);
}

void AIOperations::setEndPosition(float x, float y, float rotation)
{
    m_end.set(x, y, rotation);
}

float AIOperations::getPythagoras(float a, float b)
{
    return std::sqrt(getSquare(a, b));
}

float AIOperations::getSquare(float a, float b)
{
    return a * a + b * b;
}

void AIOperations::updateInformations()
{
    if (!m_start.changed && !m_end.changed)
        return;
    m_differenceX = m_end.x - m_start.x;
    m_differenceY = m_end.y - m_start.y;
    m_distance = getPythagoras(m_differenceX, m_differenceY);

    const float radians = m_start.rotation * Pi / 180.0f;
    const float headingX = std::cos(radians);
    const float headingY = -std::sin(radians);
    // The dot product is positive while the target lies ahead of the start's heading, zero at a
    // right angle and negative behind it.
    const float dot = m_differenceX * headingX + m_differenceY * headingY;
    float cosine = dot / (m_distance * getPythagoras(headingX, headingY));
    // The tolerance is about 0.00001, so angles below roughly a quarter of a degree become exactly
    // 0.
    if (qFuzzyCompare(cosine, 1.0f)) {
        m_rotationDifference = 0;
    } else {
        // Rounding can carry the cosine of a target straight behind just past -1, which has
        // no arc cosine; only the undefined angle of a zero distance stays not a number.
        if (!std::isnan(cosine))
            cosine = qBound(-1.0f, cosine, 1.0f);
        m_rotationDifference = std::acos(cosine) * DegreesPerRadian;
    }
    // Two equal positions give a dot product of 0 and therefore count as different directions.
    m_differentDirections = dot <= 0;
    m_rotateRight = -std::sin(radians) * m_differenceX <= std::cos(radians) * m_differenceY;
    m_start.changed = false;
    m_end.changed = false;
}
