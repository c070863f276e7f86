#include <gtest/gtest.h>

#include "TextTwinChecks.h"
#include "model/ModelTexts.h"
#include "model/PageWords.h"

TEST(ModelTexts, EachDecodesToItsTwin)
{
    ExpectTwinsAgree(MODEL_TEXTS);
    ExpectTwinsAgree(PAGE_WORDS);
}
