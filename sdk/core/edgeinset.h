/*
 * Holds four edge distances as a small value type that C++ copies and compares and that QML reads
 * through gadget properties. A default-made inset is zero on every edge.
 */
#ifndef EDGEINSET_H
#define EDGEINSET_H

#include <QtCore/qmetatype.h>
#include <QtCore/qobjectdefs.h>

// Safe-area insets of the screen, in the order top, left, bottom, right.
class EdgeInset
{
    // A gadget has properties but no signals, so a change to one edge notifies nobody; an owner
    // has to announce a new inset itself.
    Q_GADGET
    Q_PROPERTY(float top MEMBER m_top)
    Q_PROPERTY(float left MEMBER m_left)
    Q_PROPERTY(float bottom MEMBER m_bottom)
    Q_PROPERTY(float right MEMBER m_right)
public:
    EdgeInset() = default;
    EdgeInset(float top, float left, float bottom, float right)
        : m_top(top)
        , m_left(left)
        , m_bottom(bottom)
        , m_right(right)
    {
    }
    EdgeInset(const EdgeInset &) = default;
    EdgeInset &operator=(const EdgeInset &) = default;
    virtual ~EdgeInset() = default;

    float top() const { return m_top; }
    float left() const { return m_left; }
    float bottom() const { return m_bottom; }
    float right() const { return m_right; }

    bool operator==(const EdgeInset &other) const
    {
        // The comparison is exact, without a tolerance, so 0.1f and a value one rounding step away
        // count as different.
        return m_top == other.m_top && m_left == other.m_left && m_bottom == other.m_bottom
                && m_right == other.m_right;
    }
    bool operator!=(const EdgeInset &other) const { return !(*this == other); }

private:
    float m_top = 0;
    float m_left = 0;
    float m_bottom = 0;
    float m_right = 0;
};

Q_DECLARE_METATYPE(EdgeInset)

#endif // EDGEINSET_H
