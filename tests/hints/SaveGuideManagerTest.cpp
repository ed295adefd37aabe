/*
 * Checks how hint progress is kept as text under a preference key: a list of cell numbers joined
 * by semicolons, and a flag for removed decoys. Each case writes through SaveGuideManager or
 * directly to SafePlayerPrefs, then compares the raw text with what is read back.
 */
#include <gtest/gtest.h>

#include "hints/SaveGuideManager.h"
#include "storage/SafePlayerPrefs.h"
#include "support/TestEngine.h"

namespace {

struct HintStore : ::testing::Test {
    testing_support::TestEngine t;
};

TEST_F(HintStore, CellsAreAppendedInOrderWithoutStraySeparators) {
    SaveGuideManager::SaveSell(4, "Cells");
    EXPECT_EQ(SafePlayerPrefs::GetString("Cells"), "4");
    SaveGuideManager::SaveSell(1, "Cells");
    // Cells keep the order of saving and are not sorted.
    EXPECT_EQ(SafePlayerPrefs::GetString("Cells"), "4;1");
    EXPECT_EQ(SaveGuideManager::GetAllCells("Cells"), (std::vector<int>{4, 1}));
    SafePlayerPrefs::SetString("Cells", "");
    EXPECT_TRUE(SaveGuideManager::GetAllCells("Cells").empty());
    SaveGuideManager::SaveSell(2, "Cells");
    EXPECT_EQ(SafePlayerPrefs::GetString("Cells"), "2");
    SaveGuideManager::SaveSell(0, "Cells");
    SaveGuideManager::SaveSell(10, "Cells");
    EXPECT_EQ(SaveGuideManager::GetAllCells("Cells"), (std::vector<int>{2, 0, 10}));
}

TEST_F(HintStore, AnAbsentCellListReadsEmptyAndIsNotCreatedByReading) {
    EXPECT_TRUE(SaveGuideManager::GetAllCells("Never").empty());
    EXPECT_FALSE(SafePlayerPrefs::HasKey("Never"));
}

TEST_F(HintStore, TheDecoyFlagIsCreatedClearAndAnythingButZeroCountsAsSet) {
    // Unlike reading a cell list, checking the flag writes a 0 when the key is absent.
    EXPECT_FALSE(SaveGuideManager::CheckDisableAllAdditionalButtons("Flag"));
    EXPECT_EQ(SafePlayerPrefs::GetString("Flag"), "0");
    SaveGuideManager::ActiveDisableAllAdditionalButtons("Flag");
    EXPECT_EQ(SafePlayerPrefs::GetString("Flag"), "1");
    EXPECT_TRUE(SaveGuideManager::CheckDisableAllAdditionalButtons("Flag"));
    for (const char* value : {"", "2", "yes"}) {
        SafePlayerPrefs::SetString("Flag", value);
        EXPECT_TRUE(SaveGuideManager::CheckDisableAllAdditionalButtons("Flag")) << value;
    }
}

TEST_F(HintStore, ADamagedPieceIsLeftOutAndTheRestIsKept) {
    SafePlayerPrefs::SetString("Cells", "3;x;;5;1.5;-1");
    // 1.5 is dropped whole, not cut to 1. The -1 is kept because it is a valid number; whether a
    // cell fits the board is for the caller to check.
    EXPECT_EQ(SaveGuideManager::GetAllCells("Cells"), (std::vector<int>{3, 5, -1}));
    EXPECT_EQ(SafePlayerPrefs::GetString("Cells"), "3;x;;5;1.5;-1");
}

} // namespace
