#ifndef AIOPERATIONS_H
#define AIOPERATIONS_H

// Geometry between an attacker (start) and its target (end) in a frame with y pointing up:
// their distance and the angle between the attacker's heading and the direction to the
// target, with the side to turn to. Recomputed only when a position or rotation changed.
class AIOperations
{
public:
    void setStartPosition(float x, float y, float rotation);
    void setEndPosition(float x, float y, float rotation);
    void updateInformations();

    float getDistanceBetween2Points() const { return m_distance; }
    // Degrees; not a number when start and end are at the same place.
    float getRotationDifferenceBetween2Points() const { return m_rotationDifference; }
    bool shouldAttackerRotateRight() const { return m_rotateRight; }
    bool hasDifferentDirections() const { return m_differentDirections; }

    static float getPythagoras(float a, float b);
    static float getSquare(float a, float b);

private:
    struct Position
    {
        float x = 0;
        float y = 0;
        float rotation = 0;
        bool changed = true;

        void set(float newX, float newY, float newRotation);
    };

    Position m_start;
    Position m_end;
    float m_differenceX = 0;
    float m_differenceY = 0;
    float m_distance = 0;
    float m_rotationDifference = 0;
    bool m_differentDirections = false;
    bool m_rotateRight = false;
};

#endif // AIOPERATIONS_H
