/*
 * Builds the timed mode's interface onto nodes that must already be in the scene, then stores
 * pointers to the new widgets in the managers' fields. Build creates the managers first, because
 * the helpers capture them by reference in button handlers and write into them. From then on,
 * control runs from a button to a manager method, and the manager changes the screen through the
 * stored pointers. Texts created empty and panels created hidden are left for the managers to fill
 * and show. The ladder's steps come from the constant table in the class.
 */
#include "scene/TimedScene.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Slider.h"
#include "monetisation/AdsManager.h"
#include "online/Notifications.h"
#include "scene/GameScene.h"
#include "scene/UiKit.h"
#include "timed/StarManager.h"
#include "timed/TimeAwardItem.h"
#include "timed/TimeAwardManager.h"
#include "timed/TimeLevelLockManager.h"
#include "timed/TimeLevelManager.h"
#include "timed/TimedSteps.h"

using engine::GameObject;
using engine::Vec2;

namespace {

// Offsets grow rightwards and downwards, so a negative y lies above the anchor point. The ladder
// rows rely on this: the first is at y -140 and later ones have larger values.
constexpr Vec2 Top{0.5f, 0};
constexpr Vec2 Center{0.5f, 0.5f};

// Stops the build with the missing path in the message, so a renamed or not yet built node shows
// up here instead of as a null dereference in a helper. Nodes added before the throw are not
// removed.
GameObject& Must(engine::Scene& scene, const std::string& path) {
    GameObject* o = scene.Find(path);
    if (!o) throw std::logic_error("scene has no " + path);
    return *o;
}

// The outer node takes the given name, place and size, and the label made under it is named Txt.
// The returned reference is the label component, not the named node; callers keep its address in a
// manager field. The default colour is read afresh at each call.
engine::RtlText& Text(GameObject& parent, const std::string& name, const std::string& text, Vec2 at, Vec2 size,
                      float fontSize = UiKit::BodySize, engine::Color color = UiKit::Colors().text) {
    return UiKit::Label(UiKit::Node(parent, name, Center, at, size), "Txt", text, fontSize, color);
}

// Each step looks up its singleton when it runs, not when it is assigned, so building the scene
// does not itself touch the adverts or notifications. The reward callback arrives by value and is
// moved on, which avoids a second copy.
void FillSteps(TimedSteps& s) {
    s.ShowRewarded = [](std::function<void()> reward) { AdsManager::Instance().ShowRewarded(std::move(reward)); };
    s.ShowInterstitial = [] { AdsManager::Instance().ShowInterstitial(); };
    s.ScheduleLockNotice = [](double seconds) { Notifications::Instance().TimeLevelNotification(seconds); };
}

void BuildHud(engine::Scene& scene, TimeLevelManager& run, TimeAwardManager& awards) {
    const auto& c = UiKit::Colors();
    GameObject& hud = Must(scene, "Game/Canvas/GamePanel/TimeLevelObjects");
    hud.Rect().Anchor(Top, {0, 96}, {540, 76});
    // The HUD's row is laid out around its centre: the skip button covers x -255 to -95, the score
    // -75 to 95 and the timer 105 to 255, which fits the 540 width with 15 to spare at each end.
    GameObject& clock = UiKit::Card(hud, "Timer", {180, -6}, {150, 56}, c.primary, 28);
    auto& timer = Text(clock, "TimerTxt", "", {0, 0}, {140, 50}, UiKit::TitleSize, c.textOnPrimary);
    timer.bold = true;
    GameObject& score = UiKit::Card(hud, "Score", {10, -6}, {170, 56}, c.panel, 28);
    auto& scoreTxt = Text(score, "ScoreTxt", "", {20, 0}, {90, 50}, UiKit::TitleSize, c.primaryDark);
    scoreTxt.bold = true;
    GameObject& star = UiKit::Picture(score, "StarObject", "Icons/star", {-55, 0}, {36, 36}).Object();
    auto& best = Text(hud, "BestScoreTxt", "", {10, 34}, {170, 24}, UiKit::SmallSize, c.muted);
    GameObject& sliderObject = UiKit::Node(hud, "BestScoreSlider", Center, {10, 26}, {160, 6});
    auto& slider = sliderObject.AddComponent<engine::Slider>();
    // The caption stays empty because the button carries three separate parts: caption, price and
    // coin. The handler holds a reference to the manager, so the manager must live as long as the
    // button.
    auto& skip = UiKit::MakeButton(
        hud, "SkipLevelBtn", "", {-175, -6}, {160, 56}, "TimeLevelManager.SkipLevel", [&run] { run.SkipLevel(); },
        c.accent);
    Text(skip.Object(), "Caption", "رد کردن", {32, 0}, {84, 40}, UiKit::SmallSize, c.text).bold = true;
    auto& price = Text(skip.Object(), "PriceTxt", "", {-28, 0}, {44, 40}, UiKit::SmallSize, c.text);
    UiKit::Picture(skip.Object(), "Coin", "Icons/coin", {-62, 0}, {24, 24});

    GameObject& bar = UiKit::Card(hud, "AwardBar", {0, 40}, {0, 0}, c.cell, 4);
    // Sets the bar's final place and size, replacing the zero size given to the card. It covers y
    // 40 to 48, just below the HUD's lower edge at 38. The fill has the same 500 by 8 size, so a
    // full fill covers the bar exactly.
    bar.Rect().Anchor(Center, {0, 44}, {500, 8});
    engine::Image* fill =
        UiKit::Card(bar, "AwardBarValue", {0, 0}, {500, 8}, c.success, 4).GetComponent<engine::Image>();
    fill->fillAmount = 0;
    GameObject& amount = UiKit::Node(hud, "CurrentCoinAmount", Center, {0, 0}, {10, 10});
    auto& amountTxt = amount.AddComponent<engine::Text>();
    // The node starts inactive, so its text is not drawn, yet the award manager still receives a
    // pointer to the component.
    amount.SetActive(false);

    // These are plain pointers to components that belong to the scene. Removing or rebuilding one
    // of these nodes means its field must be set again.
    run.timerText = &timer;
    run.scoreText = &scoreTxt;
    run.bestScoreText = &best;
    run.bestScoreSlider = &slider;
    run.starObject = &star;
    run.skipLevelButton = &skip.Object();
    run.skipPriceText = &price;
    awards.awardBarValue = fill;
    awards.currentCoinAmount = &amountTxt;
}

// Returns the canvas-filling panel, which is what a manager shows or hides, and hands back through
// card the frame that content goes into. The card is set before the return, so callers can
// dereference it straight away. The panel starts hidden.
GameObject& Panel(engine::Scene& scene, const std::string& name, const std::string& title, Vec2 size,
                  GameObject*& card) {
    GameObject& panel = UiKit::Fill(GameScene::Canvas(scene), name);
    card = &UiKit::DialogFrame(panel, title, size);
    panel.SetActive(false);
    return panel;
}

// Both button handlers only call the run manager. Nothing here closes the panel after a choice, so
// the manager gets the panel pointer along with the text to fill.
void BuildExtraTimePanel(engine::Scene& scene, TimeLevelManager& run) {
    const auto& c = UiKit::Colors();
    GameObject* card = nullptr;
    GameObject& panel = Panel(scene, "TimeExtraTimePanel", "وقت تمام شد!", {460, 380}, card);
    Text(*card, "Question", "با دیدن تبلیغ وقت بیشتری بگیر", {0, -60}, {420, 44});
    auto& extra = Text(*card, "ExtraTimeTxt", "", {0, 0}, {300, 56}, UiKit::TitleSize, c.success);
    extra.bold = true;
    UiKit::MakeButton(
        *card, "WatchAdBtn", "دیدن تبلیغ", {0, 75}, {300, 62}, "TimeLevelManager.WatchAdForExtraTime",
        [&run] { run.WatchAdForExtraTime(); }, c.success);
    UiKit::MakeButton(
        *card, "SkipExtraTimeBtn", "نه، تمام", {0, 148}, {300, 56}, "TimeLevelManager.SkipExtraTime",
        [&run] { run.SkipExtraTime(); }, c.muted);
    run.extraTimePanel = &panel;
    run.extraTimeText = &extra;
}

void BuildResultsPanel(engine::Scene& scene, TimeLevelManager& run, TimeAwardManager& awards) {
    const auto& c = UiKit::Colors();
    GameObject* card = nullptr;
    GameObject& panel = Panel(scene, "TimeResultsPanel", "پایان مسابقه", {480, 700}, card);
    auto& description = Text(*card, "ResultsDescriptionTxt", "", {0, -230}, {440, 90});
    GameObject& score = UiKit::Card(*card, "ResultsScore", {100, -140}, {180, 64}, c.cell, 32);
    UiKit::Picture(score, "Icon", "Icons/star", {60, 0}, {40, 40});
    auto& scoreTxt = Text(score, "ResultsScoreTxt", "", {-20, 0}, {110, 56}, UiKit::TitleSize, c.primaryDark);
    scoreTxt.bold = true;
    GameObject& coins = UiKit::Card(*card, "ResultsCoin", {-100, -140}, {180, 64}, c.cell, 32);
    UiKit::Picture(coins, "Icon", "Icons/coin", {60, 0}, {40, 40});
    auto& coinTxt = Text(coins, "ResultsCoinTxt", "", {-20, 0}, {110, 56}, UiKit::TitleSize, c.primaryDark);
    coinTxt.bold = true;

    // The ladder, lowest step at the top: each step's coins, and the levels still missing under its lock.
    GameObject& ladder = UiKit::Node(*card, "TimeAwardItems", Center, {0, 75}, {440, 330});
    // The row count follows the table, so a new step gets its row without a change here, as long
    // as the layout has room for it.
    constexpr int steps = static_cast<int>(std::size(TimedScene::Ladder));
    for (int i = 0; i < steps; ++i) {
        const TimedScene::Step& step = TimedScene::Ladder[i];
        // Six rows have centres from -140 to 135 inside the ladder, which itself sits at 75 in the
        // card, so the last row ends at 234. A seventh would end at 289 and cover the top of the
        // close button, which begins at 265.
        float y = -140.0f + 55.0f * static_cast<float>(i);
        GameObject& row = UiKit::Card(ladder, "TimeAwardItem" + std::to_string(i), {0, y}, {420, 48}, c.panel, 24);
        row.GetComponent<engine::Image>()->outline = 2;
        UiKit::Picture(row, "Coin", "Icons/coin", {180, 0}, {30, 30});
        auto& award = Text(row, "AwardTxt", "", {120, 0}, {90, 40}, UiKit::BodySize, c.primaryDark);
        award.bold = true;
        GameObject& lock = UiKit::Node(row, "LockObject", Center, {-120, 0}, {160, 40});
        UiKit::Picture(lock, "Lock", "Icons/lock", {55, 0}, {26, 26});
        // The number is a child of the row, not of the lock node, so hiding lockObject removes the
        // icon but leaves the number. It is filled at once, with 3 in the first row, while the
        // award text starts empty.
        auto& level = Text(row, "LevelTxt", std::to_string(step.level), {-110, 0}, {90, 40}, UiKit::SmallSize, c.muted);
        auto& item = row.AddComponent<TimeAwardItem>();
        item.award = step.award;
        item.level = step.level;
        item.awardText = &award;
        item.levelText = &level;
        item.lockObject = &lock;
        // Appended in table order, so index 0 is the step with level 3 and award 10, and index 5
        // the one with level 10 and award 200.
        awards.timeAwardItems.push_back(&item);
    }
    UiKit::MakeButton(
        *card, "CloseBtn", "بازگشت", {0, 295}, {260, 60}, "TimeLevelManager.CloseResultPanel",
        [&run] { run.CloseResultPanel(); }, c.primary);
    run.resultsPanel = &panel;
    run.resultsDescriptionText = &description;
    run.resultsScoreText = &scoreTxt;
    run.resultsCoinText = &coinTxt;
}

void BuildHomeButton(engine::Scene& scene, TimeLevelManager& run, TimeLevelLockManager& lock) {
    const auto& c = UiKit::Colors();
    GameObject& tile = Must(scene, "Game/Canvas/HomePanel/TimeLevelBtn");
    // The start and locked nodes both copy the tile's size, so the tile must be sized beforehand.
    // It must also be wider than 20, since the inner widths are size.x - 10 and size.x - 20.
    Vec2 size = tile.Rect().sizeDelta;
    GameObject& start = UiKit::Node(tile, "StartTimeBtn", Center, {0, 0}, size);
    start.AddComponent<engine::Button>().Bind("TimeLevelManager.StartGame", [&run] { run.StartGame(); });

    GameObject& locked = UiKit::Card(tile, "LockedTimeBtn", {0, 0}, size, c.cell, 24);
    locked.GetComponent<engine::Image>()->outline = 2;
    auto& timer = Text(locked, "TimerTxt", "", {0, -34}, {size.x - 10, 34}, UiKit::BodySize, c.primaryDark);
    timer.bold = true;
    auto& unlock = UiKit::MakeButton(
        locked, "UnlockBtn", "", {0, 22}, {size.x - 20, 50}, "TimeLevelLockManager.TryUnlockWithCoins",
        [&lock] { lock.TryUnlockWithCoins(); }, c.accent);
    UiKit::Picture(unlock.Object(), "Coin", "Icons/coin", {-34, 0}, {28, 28});
    auto& cost = Text(unlock.Object(), "CostTxt", "", {14, 0}, {70, 40}, UiKit::BodySize, c.text);
    cost.bold = true;
    // The speed-up sits on the tile's upper edge, outside the price.
    auto& speed = UiKit::MakeButton(
        tile, "SpeedBtn", "", {0, -size.y / 2 - 4}, {96, 40}, "TimeLevelLockManager.WatchAdForActiveSpeed",
        [&lock] { lock.WatchAdForActiveSpeed(); }, c.success);
    UiKit::Picture(speed.Object(), "Ad", "Icons/ad", {28, 0}, {24, 24});
    auto& speedTxt = Text(speed.Object(), "SpeedTxt", "", {-12, 0}, {50, 34}, UiKit::BodySize, c.textOnPrimary);
    // Shares its centre with the speed button, 4 above the tile's upper edge; for a tile 200 high
    // that is y -104. The two overlap if both are active. Both hang on the tile, so hiding the
    // locked card does not hide them.
    GameObject& icon = UiKit::Card(tile, "SpeedIcon", {0, -size.y / 2 - 4}, {70, 36}, c.success, 18);
    auto& iconTxt = Text(icon, "SpeedIconTxt", "", {0, 0}, {60, 32}, UiKit::BodySize, c.textOnPrimary);
    iconTxt.bold = true;
    // Only the start node is left active, so the tile begins in its unlocked look until the lock
    // manager switches the nodes.
    locked.SetActive(false);
    speed.Object().SetActive(false);
    icon.SetActive(false);

    lock.normalButton = &start;
    lock.lockedButton = &locked;
    lock.speedButton = &speed.Object();
    lock.speedIcon = &icon;
    lock.timerText = &timer;
    lock.costText = &cost;
    lock.speedButtonText = &speedTxt;
    lock.speedIconText = &iconTxt;
}

void BuildStars(engine::Scene& scene, StarManager& stars) {
    const auto& c = UiKit::Colors();
    GameObject& counter = Must(scene, "Game/Canvas/Shared/StarObject");
    counter.AddComponent<engine::Button>().Bind("StarManager.ShowStarMessage", [&stars] { stars.ShowStarMessage(); });
    // The running total uses the label already on the shared counter, so Value itself must carry
    // the RtlText component.
    stars.StarTxt = Must(scene, "Game/Canvas/Shared/StarObject/Value").GetComponent<engine::RtlText>();

    GameObject* card = nullptr;
    GameObject& panel = Panel(scene, "StarMessage", "ستاره‌های تو", {440, 520}, card);
    // The field member points at a manager's pointer, which lets the loop fill five different
    // members from one table. Those members must be declared exactly as engine::Text pointers for
    // their addresses to fit.
    struct Row {
        const char* name;
        const char* caption;
        engine::Text** field;
    };
    const Row rows[] = {{"WordsStarTxt", "کلمه‌ها", &stars.WordsStarTxt},
                        {"ProverbsStarTxt", "ضرب‌المثل‌ها", &stars.ProverbsStarTxt},
                        {"MoviesAndSeriesStarTxt", "فیلم و سریال", &stars.MoviesAndSeriesStarTxt},
                        {"BestScoreSeriesStarTxt", "مسابقه زمانی", &stars.BestScoreSeriesStarTxt},
                        {"TotalStarTxt", "همه", &stars.TotalStarTxt}};
    // Rows step down by 62, with centres at -140, -78, -16, 46 and 108, so the last ends at 134.
    // The close button begins at 177; a sixth row would end at 196 and overlap it.
    float y = -140;
    for (const Row& r : rows) {
        GameObject& line = UiKit::Card(*card, std::string(r.name) + "Row", {0, y}, {380, 52}, c.cell, 26);
        Text(line, "Caption", r.caption, {70, 0}, {220, 44});
        auto& value = Text(line, r.name, "", {-130, 0}, {100, 44}, UiKit::BodySize, c.primaryDark);
        value.bold = true;
        *r.field = &value;
        y += 62;
    }
    UiKit::MakeButton(
        *card, "CloseBtn", "بستن", {0, 205}, {220, 56}, "StarManager.CloseStarMessage",
        [&stars] { stars.CloseStarMessage(); }, c.primary);
    stars.StarMessage = &panel;
}

} // namespace

// Each call adds a new set of managers and panels, so it should run once per scene, after the
// home, game and shared nodes exist. The run manager is linked to its award and lock managers
// before the helpers bind the buttons that call it.
void TimedScene::Build(engine::Scene& scene) {
    GameObject& managers = GameScene::Managers(scene);
    FillSteps(managers.AddChild("TimedSteps").AddComponent<TimedSteps>());
    GameObject& runObject = managers.AddChild("TimeLevelManager");
    auto& run = runObject.AddComponent<TimeLevelManager>();
    auto& awards = runObject.AddChild("TimeAwardManager").AddComponent<TimeAwardManager>();
    auto& lock = managers.AddChild("TimeLevelLockManager").AddComponent<TimeLevelLockManager>();
    auto& stars = managers.AddChild("StarManager").AddComponent<StarManager>();
    run.timeAwardManager = &awards;
    run.timeLevelLockManager = &lock;
    BuildHud(scene, run, awards);
    BuildExtraTimePanel(scene, run);
    BuildResultsPanel(scene, run, awards);
    BuildHomeButton(scene, run, lock);
    BuildStars(scene, stars);
}
