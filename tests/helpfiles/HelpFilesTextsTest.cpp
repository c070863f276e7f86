#include <gtest/gtest.h>

#include <vector>

#include "TextTwinChecks.h"
#include "book/BookTexts.h"
#include "helpfiles/HelpFilesTexts.h"
#include "model/ModelTexts.h"
#include "model/PageWords.h"
#include "platform/PlatformTexts.h"
#include "project/ProjectTexts.h"

TEST(HelpFilesTexts, EachDecodesToItsTwin)
{
    ExpectTwinsAgree(HELPFILES_TEXTS);
    ExpectTwinsAgree(BOOK_TEXTS);
}

// The constants of all layers share one namespace. Included together here, a
// name given in two layers fails to compile instead of becoming two
// definitions of one inline variable in different translation units.
TEST(HelpFilesTexts, NoNameIsGivenInTwoLayers)
{
    std::vector<CTextTwin> all;
    for (std::span<const CTextTwin> layer :
         {std::span<const CTextTwin>(PLATFORM_TEXTS), std::span<const CTextTwin>(BOOK_TEXTS),
          std::span<const CTextTwin>(MODEL_TEXTS), std::span<const CTextTwin>(PAGE_WORDS),
          std::span<const CTextTwin>(PROJECT_TEXTS), std::span<const CTextTwin>(HELPFILES_TEXTS)})
        all.insert(all.end(), layer.begin(), layer.end());
    ExpectTwinsAgree(all);
}
