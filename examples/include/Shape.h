// Shapes that a canvas can draw.
#pragma once

// Declares shapes that are moved through a shared base, which tells derived classes of each move
// through OnMoved.
struct Point
{
    int x;
    int y;
};

class CShape
{
public:
    CShape();
    CShape(int x, int y);
    virtual ~CShape();

    void Move(int dx, int dy);
    void Move(const Point& offset);
    virtual double Area() const = 0;
    const char* GetName() const;

protected:
    // Runs after m_origin has changed: from is the old position, m_origin the new one.
    virtual void OnMoved(const Point& from);
    Point m_origin;

private:
    int m_nId;
};

class CCircle : public CShape
{
public:
    explicit CCircle(double radius = 1.0);
    ~CCircle();

    double Area() const;
    void SetRadius(double radius);

protected:
    void OnMoved(const Point& from);

private:
    double m_dRadius;
};
