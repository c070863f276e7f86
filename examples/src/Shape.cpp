// The members of CShape and CCircle.
#include "Shape.h"

// Implements the shapes; both Move overloads end in the one taking two ints, which shifts the
// origin and then calls the virtual OnMoved.
CShape::CShape() : m_nId(0)
{
    m_origin.x = 0;
    m_origin.y = 0;
}

CShape::CShape(int x, int y) : m_nId(0)
{
    m_origin.x = x;
    m_origin.y = y;
}

CShape::~CShape()
{
}

void CShape::Move(int dx, int dy)
{
    // Copied before the shift: moving (2, 3) by (1, 1) passes (2, 3) to OnMoved.
    Point from = m_origin;
    m_origin.x += dx;
    m_origin.y += dy;
    OnMoved(from);
}

void CShape::Move(const Point& offset)
{
    Move(offset.x, offset.y);
}

const char* CShape::GetName() const
{
    return "shape";
}

void CShape::OnMoved(const Point& from)
{
}

CCircle::CCircle(double radius) : m_dRadius(radius)
{
}

CCircle::~CCircle()
{
}

double CCircle::Area() const
{
    return 3.14159 * m_dRadius * m_dRadius;
}

void CCircle::SetRadius(double radius)
{
    m_dRadius = radius;
}

void CCircle::OnMoved(const Point& from)
{
}
