/*
 * Shows that a data directory has one holder at a time, whether that holder is a whole Engine or a
 * bare DataDirLock.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "engine/DataDirLock.h"
#include "engine/Engine.h"
#include "support/TestEngine.h"

namespace {

engine::EngineOptions On(const std::filesystem::path& dir) {
    engine::EngineOptions o;
    o.dataDir = dir;
    o.assetsDir = testing_support::AssetsDir();
    return o;
}

} // namespace

TEST(DataDirLockTest, ASecondHolderOfOneDataDirectoryIsRefusedUntilTheFirstIsGone) {
    testing_support::TempDir data;
    std::optional<engine::Engine> first;
    first.emplace(On(data.Path()));
    try {
        engine::Engine second(On(data.Path()));
        FAIL() << "a second engine opened the same data directory";
    } catch (const engine::DataDirLock::Busy& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("already running"), std::string::npos) << what;
        EXPECT_NE(what.find(data.Path().string()), std::string::npos) << what;
        // Both engines live in this process, so the holder named in the message is our own process
        // id.
        EXPECT_NE(what.find("process " + std::to_string(::getpid())), std::string::npos) << what;
    }
    // Save export and import take the same lock without an engine.
    EXPECT_THROW(engine::DataDirLock{data.Path()}, engine::DataDirLock::Busy);
    // Another directory is free.
    testing_support::TempDir other;
    EXPECT_NO_THROW(engine::DataDirLock{other.Path()});

    // Destroying the engine releases the directory; the optional exists so that this can happen in
    // mid-test.
    first.reset();
    EXPECT_NO_THROW(engine::Engine again(On(data.Path())));
}
