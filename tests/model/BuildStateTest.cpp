/*
 * Checks the text form of a build state and the two questions it answers: whether pages, and
 * whether help files, were made from given inputs. Parse and Format must be exact inverses for
 * accepted text, while refused text must leave the state empty. Node positions tie the pages to a
 * place in the tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModelTree.h"
#include "model/BuildState.h"
#include "model/ContTreeNodeClass.h"
#include "model/ContTreeNodeManual.h"

namespace {

const std::string HEAD = "Quillmate build state 1\r\n";
// The position counts from zero at each level: 0.2 is child 2 of child 0 of the root.
const std::string PAGES = "G 00000000000000ab 0.2\r\n";
// Exactly six numbers follow the hex value; five or seven make the line invalid.
const std::string HELP = "H 00000000000000cd 1 2 3 4 5 6\r\n";

TEST(BuildState, ReadsWhatItWritesAndHoldsNothingFromADamagedFile)
{
    struct SCase
    {
        std::string bytes;
        bool bValid;
    };
    const std::vector<SCase> cases = {
        {HEAD, true},
        {HEAD + PAGES, true},
        {HEAD + HELP, true},
        {HEAD + PAGES + HELP, true},
        {HEAD + "G 00000000000000ab -\r\n", true},
        {"", false},
        {"Quillmate build state 2\r\n" + PAGES, false},
        {HEAD + PAGES.substr(0, PAGES.size() - 2), false},      // no line end
        {HEAD + "G 00000000000000ab\r\n", false},               // no node
        {HEAD + "G 0000000000000xab 0\r\n", false},             // not hex
        {HEAD + "G 00000000000000ab 0..2\r\n", false},          // empty position
        {HEAD + "G 00000000000000ab +1\r\n", false},            // signed position
        {HEAD + "G 00000000000000ab 1.\r\n", false},            // trailing dot
        {HEAD + "G 00000000000000ab 1 2\r\n", false},           // two nodes
        {HEAD + "H 00000000000000cd 1 2 3 4 5\r\n", false},     // a stamp short
        {HEAD + "H 00000000000000cd 1 2 3 4 5 6 7\r\n", false}, // one too many
        {HEAD + "H 00000000000000cd 1 2 3 4 5 -6x\r\n", false}, // not a number
        {HEAD + PAGES + PAGES, false},                          // twice
        {HEAD + "X 1\r\n", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        CBuildState state;
        ASSERT_EQ(state.Parse(c.bytes), c.bValid);
        if (c.bValid) {
            EXPECT_EQ(state.Format(), c.bytes);
        } else {
            // Lines read before the bad one must not survive. With PAGES given twice the first is
            // valid on its own, yet the state formats as the bare header.
            EXPECT_EQ(state.Format(), HEAD);
            EXPECT_FALSE(state.ArePagesFrom(0xab, "0.2"));
        }
    }
}

TEST(BuildState, PagesAreFromTheInputsOfTheirOwnOrAnEnclosingGeneration)
{
    CBuildState state;
    ASSERT_TRUE(state.Parse(HEAD + PAGES));
    EXPECT_TRUE(state.ArePagesFrom(0xab, "0.2"));
    EXPECT_TRUE(state.ArePagesFrom(0xab, "0.2.7"));
    EXPECT_FALSE(state.ArePagesFrom(0xac, "0.2"));
    // 0.21 begins with the same characters as 0.2 but is child 21 of node 0, so comparing bare
    // prefixes would give a wrong match.
    EXPECT_FALSE(state.ArePagesFrom(0xab, "0.21"));
    // Pages made for one child say nothing about its parent's other pages.
    EXPECT_FALSE(state.ArePagesFrom(0xab, "0"));
    EXPECT_FALSE(state.ArePagesFrom(0xab, "-"));

    // "-" stands for the root, which encloses all positions, 3.1 included.
    state.SetPages(0xab, "-");
    EXPECT_TRUE(state.IsChanged());
    EXPECT_TRUE(state.ArePagesFrom(0xab, "3.1"));
    state.ClearPages();
    EXPECT_FALSE(state.ArePagesFrom(0xab, "-"));
}

TEST(BuildState, HelpFilesAreCurrentOnlyWithTheirInputsAndEveryStamp)
{
    CBuildState state;
    CBuildState::HelpStamps stamps{};
    stamps[1] = {10, 20};
    // Before SetHelpFiles is called there is nothing to match, whatever the inputs.
    EXPECT_FALSE(state.AreHelpFilesFrom(7, stamps));
    state.SetHelpFiles(7, stamps);
    EXPECT_TRUE(state.AreHelpFilesFrom(7, stamps));
    EXPECT_FALSE(state.AreHelpFilesFrom(8, stamps));
    // One field changed in one stamp is enough to make the help files out of date.
    CBuildState::HelpStamps touched = stamps;
    touched[2].nMtimeNs = 1;
    EXPECT_FALSE(state.AreHelpFilesFrom(7, touched));

    CBuildState again;
    ASSERT_TRUE(again.Parse(state.Format()));
    EXPECT_TRUE(again.AreHelpFilesFrom(7, stamps));
}

TEST(BuildState, NodePathsArePositionsFromTheRoot)
{
    CContTreeNodeManual root;
    CContTreeNodeManual* a = AddChapter(root, "A");
    CContTreeNodeManual* b = AddChapter(root, "B");
    CContTreeNodeClass* foo = b->FindOrAddClass("foo.h", "CFoo");
    CContTreeNodeClass* bar = b->FindOrAddClass("bar.h", "CBar");
    EXPECT_EQ(CBuildState::NodePathOf(root), "-");
    EXPECT_EQ(CBuildState::NodePathOf(*a), "0");
    EXPECT_EQ(CBuildState::NodePathOf(*foo), "1.0");
    // Run is child 0 of CBar, CBar is child 1 of B, and B is child 1 of the root.
    EXPECT_EQ(CBuildState::NodePathOf(*bar->FindOrAddFunction("Run", false)), "1.1.0");
}

} // namespace
