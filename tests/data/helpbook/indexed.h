// Names that differ only in letter case, a member that would take the class
// page's name, and a free function of the same name.
class Cursor
{
public:
    Cursor();
    ~Cursor();
    int index() const;
    int Index(int nFrom = 0) const;
    void Begin();
    void begin(int nAt);
};

char* index(const char* s, int c);
