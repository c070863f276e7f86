/*
 * Pins the byte layout of the tree's node records and how damaged input is refused. CRecordBytes
 * builds the expected bytes independently of the archive, Store and Load run a node through
 * Serialize in either direction, and MakeNode turns a kind code into an empty node. The tests
 * compare exact bytes, so a reordered or widened field fails even when writing and reading still
 * agree with each other. One test follows the sequence for a whole tree: number the nodes, prepare
 * the child ids, write in table order, read back, link.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ModelTree.h"
#include "platform/Archive.h"

using namespace std::string_view_literals;

namespace {

// Little-endian record bytes, built field by field.
class CRecordBytes
{
public:
    // Takes 64 bits so that flags, sizes and negative counts all fit without a narrowing
    // conversion at the call.
    CRecordBytes& I32(std::int64_t v)
    {
        // The conversion wraps modulo 2^32, which gives the two's complement pattern: -5 becomes
        // 0xFFFFFFFB and is appended as FB FF FF FF.
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<char>(u >> (8 * i)));
        return *this;
    }
    CRecordBytes& Text(std::string_view text)
    {
        // The length is a byte count with no terminator, so "foo.h" takes 4 + 5 bytes and an empty
        // text takes four zero bytes.
        I32(static_cast<std::int64_t>(text.size()));
        m_bytes.append(text);
        return *this;
    }
    // Adds bytes without a length, for fields such as the 8-byte page time that neither I32 nor
    // Text can express.
    CRecordBytes& Raw(std::string_view bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    // Base record of a node without children.
    CRecordBytes& Base(std::uint32_t flags, std::string_view title, std::string_view docFile,
                       std::int32_t index, std::vector<std::int32_t> childIds = {})
    {
        // The child count is taken from childIds and so always matches the ids; a record with a
        // wrong child count has to be spelled out with I32 and Text.
        I32(flags).Text(title).Text(docFile).I32(index).I32(
            static_cast<std::int64_t>(childIds.size()));
        for (std::int32_t id : childIds)
            I32(id);
        return *this;
    }
    // The reference points into this object. On a temporary builder it is good until the end of
    // the full expression, so copy it into a std::string instead of binding a reference to it.
    const std::string& Get() const { return m_bytes; }

private:
    std::string m_bytes;
};

std::string Store(CContTreeNode& node)
{
    CArchive ar;
    node.Serialize(ar);
    return ar.GetBuffer();
}

// Loads a record into a fresh node; the whole input must be consumed.
template <class TNode> std::unique_ptr<TNode> Load(const std::string& bytes)
{
    auto node = std::make_unique<TNode>();
    CArchive ar(bytes);
    node->Serialize(ar);
    // Left-over bytes would mean that Serialize skipped a field, which comparing the loaded values
    // alone might not show.
    EXPECT_EQ(ar.Remaining(), 0u);
    return node;
}

// Any code other than manual or class gives a function node, so a misread kind is not reported
// here; it shows up later as wrong record contents.
std::unique_ptr<CContTreeNode> MakeNode(int kind)
{
    switch (kind) {
    case NODE_KIND_MANUAL:
        return std::make_unique<CContTreeNodeManual>();
    case NODE_KIND_CLASS:
        return std::make_unique<CContTreeNodeClass>();
    default:
        return std::make_unique<CContTreeNodeFunction>();
    }
}

// A function record with a recorded page time, one declaration
// "int Bar(int a = 0) const" and public access.
const std::string_view FUNCTION_RECORD = "\x34\x00\x00\x00"                 // flags
                                         "\x03\x00\x00\x00"                 // title
                                         "Bar"                              //
                                         "\x00\x00\x00\x00"                 // document file
                                         "\x03\x00\x00\x00"                 // table index
                                         "\x00\x00\x00\x00"                 // no children
                                         "\x01\x00\x00\x00"                 // declarations
                                         "\x24\x00\x00\x00"                 // public, page time
                                         "\x08\x07\x06\x05\x04\x03\x02\x01" // page time
                                         "\x05\x00\x00\x00"                 // qualifiers
                                         "const"                            //
                                         "\x03\x00\x00\x00"                 // return type
                                         "int"                              //
                                         "\x01\x00\x00\x00"                 // parameters
                                         "\x01\x00\x00\x00"                 // name
                                         "a"                                //
                                         "\x03\x00\x00\x00"                 // type
                                         "int"                              //
                                         "\x01\x00\x00\x00"                 // default
                                         "0"sv;

} // namespace

TEST(NodeRecord, FunctionRecordBytes)
{
    // The view carries its full length, so the copy keeps the embedded zero bytes; going through a
    // C string would stop at the second byte.
    auto function = Load<CContTreeNodeFunction>(std::string(FUNCTION_RECORD));
    EXPECT_EQ(function->GetTitle(), "Bar");
    EXPECT_EQ(function->GetFlags(), 0x34u);
    EXPECT_EQ(function->GetTableIndex(), 3);
    EXPECT_EQ(function->GetAccess(), ACCESS_PUBLIC);
    EXPECT_TRUE(function->IsPageTimeRecorded());
    // The lowest byte comes first: 08 07 06 05 04 03 02 01 reads as 0x0102030405060708.
    EXPECT_EQ(function->GetPageTime(), 0x0102030405060708ull);
    ASSERT_EQ(function->GetDeclarations().size(), 1u);
    EXPECT_EQ(function->GetDeclarations()[0],
              MakeDecl("int", {MakeParam("int", "a", "0")}, "const"));

    // Writing the loaded node again must give the same bytes, which also covers fields that have
    // no getter check above.
    EXPECT_EQ(Store(*function), FUNCTION_RECORD);
}

TEST(NodeRecord, PageTimeIsStoredOnlyWhenRecorded)
{
    CContTreeNodeFunction function;
    function.SetTitle("f");
    function.SetAccess(ACCESS_PRIVATE);
    function.SetDestructor(true);
    // Without a recorded time the word after the declaration count is the last one here: access
    // and destructor mark share it as 0x12, and no eight time bytes follow.
    EXPECT_EQ(Store(function), CRecordBytes().Base(0x30, "f", "", 0).I32(0).I32(0x12).Get());

    CContTreeNodeClass cls;
    cls.SetTitle("CFoo");
    cls.SetSourceFile("foo.h");
    // A class has a separate word after its source file: 0 means that no time follows, 1 that
    // eight bytes do.
    EXPECT_EQ(Store(cls), CRecordBytes().Base(0x30, "CFoo", "", 0).Text("foo.h").I32(0).Get());

    const std::string withTime = CRecordBytes()
                                     .Base(0x3C, "Global", "", 2)
                                     .Text("")
                                     .I32(1)
                                     .Raw("\xF0\xDE\xBC\x9A\x78\x56\x34\x12"sv)
                                     .Get();
    auto loaded = Load<CContTreeNodeClass>(withTime);
    EXPECT_TRUE(loaded->IsGlobal());
    EXPECT_EQ(loaded->GetPageTime(), 0x123456789ABCDEF0ull);
    EXPECT_EQ(Store(*loaded), withTime);
}

TEST(NodeRecord, ChapterRecordKeepsPathsAndIncludeFlags)
{
    CContTreeNodeManual chapter;
    chapter.SetTitle("\xD6\xB8\xC4\xCF"); // 指南
    chapter.SetDocFile("guide\\index.htm");
    chapter.SetTableIndex(1);
    // One relative and one absolute path, with different flags, show that both are stored as given
    // and that the flag stays with its own path.
    chapter.GetSourceFiles().push_back({1, "lib\\a.h"});
    chapter.GetSourceFiles().push_back({0, "C:\\x\\b.cpp"});

    const std::string bytes = CRecordBytes()
                                  .Base(0x30, "\xD6\xB8\xC4\xCF", "guide\\index.htm", 1)
                                  .I32(2)
                                  .I32(1)
                                  .Text("lib\\a.h")
                                  .I32(0)
                                  .Text("C:\\x\\b.cpp")
                                  .Get();
    EXPECT_EQ(Store(chapter), bytes);

    auto loaded = Load<CContTreeNodeManual>(bytes);
    EXPECT_EQ(loaded->GetTitle(), chapter.GetTitle());
    // Reads the stored field itself. GetDocFile can return a path derived from the tree, as the
    // small tree test below shows for a function.
    EXPECT_EQ(loaded->GetDocFileField(), "guide\\index.htm");
    EXPECT_EQ(loaded->GetSourceFiles(), chapter.GetSourceFiles());
}

TEST(NodeRecord, ReloadDropsParameterDescriptionsOnly)
{
    CContTreeNodeFunction function;
    function.SetTitle("Create");
    CFunctionDecl decl = MakeDecl("virtual BOOL", {MakeParam("CWnd*", "pParent", "NULL")});
    // Set before the declaration is added, so the stored node really has a description to lose.
    decl.m_params[0].m_strDescription = "the parent";
    function.AddDeclaration(decl);
    function.AddDeclaration(MakeDecl("void", {}, "const"));

    auto loaded = Load<CContTreeNodeFunction>(Store(function));
    ASSERT_EQ(loaded->GetDeclarations().size(), 2u);
    // Turns the local declaration into what a reload should give; every other part of it must
    // still match.
    decl.m_params[0].m_strDescription.clear();
    EXPECT_EQ(loaded->GetDeclarations()[0], decl);
    EXPECT_EQ(loaded->GetDeclarations()[1], MakeDecl("void", {}, "const"));
}

TEST(NodeRecord, SmallTreeWrittenInTableOrderAndLinkedBack)
{
    // The document's calling order: table indices, PrepareChildIds on the root,
    // then kind code and record per node in table order.
    CContTreeNodeManual root;
    // Gives the root flags that differ from the 0x30 of the other nodes, so a mix-up of records is
    // visible in the bytes.
    root.SetFlags(0x10);
    CContTreeNodeManual* guide = AddChapter(root, "Guide", "guide.htm");
    CContTreeNodeClass* cls = AddClass(*guide, "CFoo", "foo.h");
    CContTreeNodeFunction* bar = AddFunction(*cls, "Bar");
    bar->AddDeclaration(MakeDecl("void"));
    // Parents come before their children here, and a node's position is its table index.
    std::vector<CContTreeNode*> table{&root, guide, cls, bar};
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i]->SetTableIndex(static_cast<std::int32_t>(i));
    // Must come after the numbering: the ids written are the children's table indices, here 1
    // under the root, 2 under the chapter and 3 under the class.
    root.PrepareChildIds();

    CArchive out;
    for (CContTreeNode* node : table) {
        // The kind goes first because the reader has to create the right node type before it can
        // read the record.
        out.WriteI32(node->GetKind());
        node->Serialize(out);
    }

    const std::string expected = CRecordBytes()
                                     .I32(0)
                                     .Base(0x10, "", "", 0, {1})
                                     .I32(0)
                                     .I32(0)
                                     .Base(0x30, "Guide", "guide.htm", 1, {2})
                                     .I32(0)
                                     .I32(1)
                                     .Base(0x30, "CFoo", "", 2, {3})
                                     .Text("foo.h")
                                     .I32(0)
                                     .I32(2)
                                     .Base(0x30, "Bar", "", 3)
                                     .I32(1)
                                     .I32(ACCESS_PUBLIC)
                                     .Text("")
                                     .Text("void")
                                     .I32(0)
                                     .Get();
    ASSERT_EQ(out.GetBuffer(), expected);

    // Read back and link the way the document does.
    CArchive in(out.GetBuffer());
    std::vector<std::unique_ptr<CContTreeNode>> loaded;
    // There is no node count and no record length in the data. Each Serialize must stop exactly at
    // the end of its record, or the next four bytes would be taken for a kind.
    while (in.Remaining() > 0) {
        loaded.push_back(MakeNode(in.ReadI32()));
        loaded.back()->Serialize(in);
    }
    ASSERT_EQ(loaded.size(), 4u);
    // Linking moves nodes out of the vector and leaves null entries behind. These plain pointers
    // stay valid, because moving a unique_ptr does not move the node: loaded[1] is null once the
    // root owns the chapter, but raw[1] still reaches it.
    std::vector<CContTreeNode*> raw;
    for (auto& node : loaded)
        raw.push_back(node.get());
    for (CContTreeNode* node : raw) {
        for (std::int32_t id : node->GetChildIds()) {
            // The parent is set first, since the entry is null after the move on the next line.
            loaded[static_cast<std::size_t>(id)]->SetParent(node);
            node->AddChild(std::move(loaded[static_cast<std::size_t>(id)]));
        }
    }
    // No node lists the root as its child, so entry 0 is the one still owned by the vector.
    std::unique_ptr<CContTreeNode> newRoot = std::move(loaded[0]);
    ASSERT_EQ(newRoot->GetChildCount(), 1);
    const CContTreeNode* newBar = newRoot->GetChild(0)->GetChild(0)->GetChild(0);
    // The function's stored document file is empty; the path is built from the titles of its
    // ancestors, which works only if the parent links are right.
    EXPECT_EQ(newBar->GetDocFile(), "Guide\\CFoo\\Bar.htm");
    EXPECT_EQ(static_cast<const CContTreeNodeClass*>(newBar->GetParent())->GetSourceFile(),
              "foo.h");
}

TEST(NodeRecord, DamagedCountsAreRefusedBeforeAnythingIsAllocated)
{
    // Each record is sound up to one bad count or length. A count that is too large must be
    // measured against the smallest size of an item: two source files need at least 2 * 8 bytes
    // (flag and text length), but only 11 follow, so the record is refused at the count and not
    // later at the end of the data.
    const struct
    {
        const char* name;
        int kind;
        std::string bytes;
    } cases[] = {
        {"negative child count", NODE_KIND_MANUAL,
         CRecordBytes().I32(0x30).Text("A").Text("").I32(0).I32(-1).Get()},
        {"child count beyond the data", NODE_KIND_MANUAL,
         CRecordBytes().I32(0x30).Text("A").Text("").I32(0).I32(0x10000000).I32(1).Get()},
        {"negative source file count", NODE_KIND_MANUAL,
         CRecordBytes().Base(0x30, "A", "", 0).I32(-5).Get()},
        {"source file count beyond the data", NODE_KIND_MANUAL,
         CRecordBytes().Base(0x30, "A", "", 0).I32(2).I32(1).Text("a.h").Get()},
        {"negative declaration count", NODE_KIND_FUNCTION,
         CRecordBytes().Base(0x30, "f", "", 0).I32(-1).I32(0).Get()},
        {"declaration count beyond the data", NODE_KIND_FUNCTION,
         CRecordBytes()
             .Base(0x30, "f", "", 0)
             .I32(0x7FFFFFFF)
             .I32(0)
             .Text("")
             .Text("")
             .I32(0)
             .Get()},
        {"negative parameter count", NODE_KIND_FUNCTION,
         CRecordBytes().Base(0x30, "f", "", 0).I32(1).I32(0).Text("").Text("int").I32(-3).Get()},
        {"parameter count beyond the data", NODE_KIND_FUNCTION,
         CRecordBytes()
             .Base(0x30, "f", "", 0)
             .I32(1)
             .I32(0)
             .Text("")
             .Text("")
             .I32(100)
             .Text("a")
             .Text("int")
             .Text("")
             .Get()},
        {"negative title length", NODE_KIND_CLASS, CRecordBytes().I32(0x30).I32(-1).Get()},
    };
    for (const auto& c : cases) {
        auto node = MakeNode(c.kind);
        CArchive ar(c.bytes);
        try {
            node->Serialize(ar);
            // Reached only if Serialize returned normally; the failure is added and the remaining
            // cases still run.
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const CArchiveException& e) {
            // The cause matters as much as the throw: endOfFile here would mean that reading had
            // begun on the strength of the bad count.
            EXPECT_EQ(e.m_cause, CArchiveException::badIndex) << c.name;
        }
    }
}

// Cut inside a fixed field or a text; a cut that leaves too few bytes for a
// count is refused by the count check above instead.
TEST(NodeRecord, RecordsCutShortEndTheFile)
{
    const std::string whole(FUNCTION_RECORD);
    // 0 and 3 end before or inside the flags, 27 ends right after the declaration count with the
    // access word missing, 35 leaves four of the eight page time bytes, and the last cut removes
    // the final default text "0".
    for (std::size_t length :
         {std::size_t{0}, std::size_t{3}, std::size_t{27}, std::size_t{35}, whole.size() - 1}) {
        CContTreeNodeFunction function;
        CArchive ar(std::string_view(whole).substr(0, length));
        try {
            function.Serialize(ar);
            ADD_FAILURE() << length << " bytes accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << length;
        }
    }
}
