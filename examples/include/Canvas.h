// A canvas holds shapes and draws them; its members are defined in Canvas.cpp.
#pragma once

class CShape;

class CCanvas
{
public:
    CCanvas(int width, int height);
    ~CCanvas();

    bool Add(CShape* shape);
    void Clear();
    int Draw(unsigned int flags = 0) const;

protected:
    bool IsInside(int x, int y) const;
};

// Free functions that help with drawing.
int Clamp(int value, int low = 0, int high = 100);
double Distance(double x1, double y1, double x2, double y2);
