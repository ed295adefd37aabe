#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/sdl/FramePacer.h"
#include "engine/sdl/FrontEnd.h"

using sdl::FramePacer;
using sdl::FrontEnd;

TEST(FramePacerTest, RunsAtSixtyWhileThePictureMovesAndIdlesOnceItStandsStill) {
    FramePacer p;
    EXPECT_DOUBLE_EQ(p.Interval(), FramePacer::FrameSeconds);
    for (int i = 0; i < FramePacer::StillFrames - 1; ++i) p.FrameDone(false);
    EXPECT_FALSE(p.Idle());
    p.FrameDone(true); // a moving frame starts the count again
    for (int i = 0; i < FramePacer::StillFrames - 1; ++i) p.FrameDone(false);
    EXPECT_FALSE(p.Idle());
    p.FrameDone(false);
    EXPECT_TRUE(p.Idle());
    EXPECT_DOUBLE_EQ(p.Interval(), FramePacer::IdleSeconds);
    EXPECT_GT(FramePacer::IdleSeconds, FramePacer::FrameSeconds * 4);
    // Still for longer still: the slower, resting beat.
    for (int i = FramePacer::StillFrames; i < FramePacer::RestingFrames; ++i) p.FrameDone(false);
    EXPECT_DOUBLE_EQ(p.Interval(), FramePacer::RestingSeconds);
    EXPECT_GT(FramePacer::RestingSeconds, FramePacer::IdleSeconds);
    // A timer due before the next slow beat brings the frame forward to it; never past the beat, never back.
    EXPECT_DOUBLE_EQ(p.Interval(0.03), 0.03);
    EXPECT_DOUBLE_EQ(p.Interval(5.0), FramePacer::RestingSeconds);
    EXPECT_DOUBLE_EQ(p.Interval(-1.0), 0);
    EXPECT_DOUBLE_EQ(p.Interval(std::nullopt), FramePacer::RestingSeconds);
    p.Wake();
    EXPECT_FALSE(p.Idle());
    EXPECT_DOUBLE_EQ(p.Interval(), FramePacer::FrameSeconds);
    EXPECT_DOUBLE_EQ(p.Interval(0.5), FramePacer::FrameSeconds);
}

TEST(FrontEndTest, PointerPositionsMapToTheCanvasThroughLetterboxAndPixelDensity) {
    struct Case {
        engine::Vec2 point;
        int ww, wh, pw, ph;
        engine::Vec2 canvas;
    };
    const Case cases[] = {
        // The canvas size exactly.
        {{0, 0}, 540, 960, 540, 960, {0, 0}},
        {{270, 480}, 540, 960, 540, 960, {270, 480}},
        // Twice the pixels per point (a high-density screen): the same points land in the same places.
        {{270, 480}, 540, 960, 1080, 1920, {270, 480}},
        {{135, 240}, 540, 960, 1080, 1920, {135, 240}},
        // A window wider than the canvas's proportions: margins left and right (960 high, 540 wide inside).
        {{230, 0}, 1000, 960, 1000, 960, {0, 0}},
        {{500, 480}, 1000, 960, 1000, 960, {270, 480}},
        // Half the size: everything scales by two.
        {{135, 240}, 270, 480, 270, 480, {270, 480}},
        // A tall window: margins above and below.
        {{270, 120}, 540, 1200, 540, 1200, {270, 0}},
    };
    for (const Case& c : cases) {
        engine::Vec2 got = FrontEnd::PointerToCanvas(c.point, c.ww, c.wh, c.pw, c.ph);
        EXPECT_NEAR(got.x, c.canvas.x, 0.01) << c.point.x << "," << c.point.y << " in " << c.ww << "x" << c.wh;
        EXPECT_NEAR(got.y, c.canvas.y, 0.01) << c.point.x << "," << c.point.y << " in " << c.ww << "x" << c.wh;
    }
}

TEST(FrontEndTest, TheWindowIsPortraitAndFitsTheScreen) {
    struct Case {
        int usableW, usableH;
    };
    for (Case c : {Case{1920, 1040}, Case{1280, 700}, Case{800, 1280}, Case{500, 2000}}) {
        int w = 0, h = 0;
        FrontEnd::PortraitSize(c.usableW, c.usableH, w, h);
        EXPECT_LE(w, c.usableW);
        EXPECT_LE(h, c.usableH);
        EXPECT_NEAR(static_cast<double>(w) / h, engine::Engine::CanvasWidth / engine::Engine::CanvasHeight, 0.01);
        EXPECT_GE(h, 0.85 * std::min(c.usableH, static_cast<int>(c.usableW * 960 / 540)));
    }
}
