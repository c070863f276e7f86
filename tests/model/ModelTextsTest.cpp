/*
 * Runs the shared twin check over the whole MODEL_TEXTS table.
 */
#include <gtest/gtest.h>

#include "TextTwinChecks.h"
#include "model/ModelTexts.h"

TEST(ModelTexts, EachDecodesToItsTwin)
{
    ExpectTwinsAgree(MODEL_TEXTS);
}
