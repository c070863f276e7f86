/* Plain sample input: two method declarations, one with a pointer parameter. */
class CBook
{
public:
    void Open(const char* name);
    void Close();
};
