// clang-format off
// Declarations whose text holds markup characters.
class Matcher
{
public:
    Matcher<const char*> Find(const char* s = "<none>", int n = 1 < 2) const;
    bool Match(Vec<T>& v, const char* q = "\"q\" & <b>");
    static Matcher& operand(const Matcher& other);
};

int Compare(std::map<int, std::vector<int> >& m, const char* s = "a&b");
