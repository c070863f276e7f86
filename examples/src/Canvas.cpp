// The members of CCanvas, declared in Canvas.h, and the free helpers.
#include "Canvas.h"
#include "Shape.h"

static CShape* s_shapes[64];
static int s_count = 0;

CCanvas::CCanvas(int width, int height)
{
    Clear();
}

CCanvas::~CCanvas()
{
    Clear();
}

bool CCanvas::Add(CShape* shape)
{
    if (s_count >= 64)
        return false;
    s_shapes[s_count++] = shape;
    return true;
}

void CCanvas::Clear()
{
    s_count = 0;
}

int CCanvas::Draw(unsigned int flags) const
{
    return s_count;
}

bool CCanvas::IsInside(int x, int y) const
{
    return x >= 0 && y >= 0;
}

// Splits a canvas into tiles; defined only here, not in a header.
void CCanvas::Tile(int columns, int rows)
{
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : (value > high ? high : value);
}

double Distance(double x1, double y1, double x2, double y2)
{
    return (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
}
