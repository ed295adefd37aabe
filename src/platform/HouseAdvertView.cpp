/*
 * Builds the advert's tree of scene objects once and keeps pointers to the parts that change. From
 * then on each frame lets the network advance its loads, then copies the network's state into
 * those parts. The view keeps no advert state of its own; presses travel the other way, from the
 * buttons to the network, which decides what they do. Once the network pointer is cleared, the
 * frame step and the buttons do nothing.
 */
#include "platform/HouseAdvertView.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RtlText.h"
#include "platform/HouseAdvertNetwork.h"

namespace platform {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr Vec2 Centre{0.5f, 0.5f};
constexpr float BannerHeight = 50;

GameObject& Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.Rect().Anchor(anchor, position, size);
    return o;
}

engine::Image& Box(GameObject& o, Color color, float radius) {
    auto& image = o.AddComponent<engine::Image>();
    image.color = color;
    image.shape = radius > 0 ? engine::ImageShape::Rounded : engine::ImageShape::Rectangle;
    image.cornerRadius = radius;
    return image;
}

// The component is right-to-left text, handed back as the plain Text that the view's fields hold.
engine::Text& Words(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, float fontSize, Color color,
                    bool bold = false) {
    GameObject& o = Node(parent, name, Centre, position, size);
    auto& t = o.AddComponent<engine::RtlText>();
    t.fontSize = fontSize;
    t.color = color;
    t.bold = bold;
    return t;
}

// Western digits of a whole number as Persian digits; the platform layer keeps its own small copy so that it
// needs nothing of the game.
std::string PersianDigits(int value) {
    static const char* const digits[] = {"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
    std::string out;
    // Each Persian digit takes more than one byte in UTF-8, so the table holds strings, not
    // characters: 12 becomes "۱۲". A minus sign passes through unchanged.
    for (char c : std::to_string(value)) out += c >= '0' && c <= '9' ? digits[c - '0'] : std::string(1, c);
    return out;
}

} // namespace

void HouseAdvertView::Build(HouseAdvertNetwork& network) {
    network_ = &network;
    GameObject& root = Object();
    root.Rect().Stretch();
    const Color ink = Color::Rgb(0x2B2340);
    const Color primary = Color::Rgb(0x5B3FD6);
    const Color white = Color::Rgb(0xFFFFFF);

    GameObject& screen = root.AddChild("FullScreen");
    screen.Rect().Stretch();
    Box(screen, Color::Rgb(0x1B1530, 0.96f), 0);
    // The advert covers the game: nothing under it can be pressed.
    screen.AddComponent<engine::Button>().label = "";
    GameObject& card = Node(screen, "Card", Centre, {0, 10}, {470, 720});
    Box(card, white, 32);
    tag_ = &Words(card, "Tag", {170, -330}, {100, 36}, 18, Color::Rgb(0x8A82A3));
    GameObject& picture = Node(card, "Picture", Centre, {0, -170}, {220, 220});
    picture_ = &picture.AddComponent<engine::Image>();
    headline_ = &Words(card, "Headline", {0, 20}, {420, 60}, 34, ink, true);
    body_ = &Words(card, "Body", {0, 110}, {410, 120}, 22, ink);
    GameObject& action = Node(card, "CallToAction", Centre, {0, 220}, {320, 72});
    Box(action, primary, 36);
    // The network pointer is tested when the button is pressed, not when it is bound, so a press
    // after Detach does nothing.
    action.AddComponent<engine::Button>().Bind("HouseAdverts.CallToAction", [this] {
        if (network_) network_->ClickShowing();
    });
    callToAction_ = &Words(action, "Txt", {0, 0}, {300, 60}, 26, white, true);
    countdown_ = &Words(card, "Countdown", {0, 310}, {420, 44}, 22, primary, true);
    GameObject& close = Node(screen, "CloseBtn", {0, 0}, {44, 44}, {56, 56});
    auto& closeFace = Box(close, white, 28);
    // Box chose a rounded rectangle because the radius is above zero; the shape is replaced
    // afterwards.
    closeFace.shape = engine::ImageShape::Circle;
    GameObject& cross = Node(close, "Icon", Centre, {0, 0}, {30, 30});
    cross.AddComponent<engine::Image>().sprite = "Icons/close";
    close.AddComponent<engine::Button>().Bind("HouseAdverts.Close", [this] {
        if (network_) network_->CloseShowing();
    });
    close_ = &close;
    fullScreen_ = &screen;

    // Anchored to the bottom centre and raised by half its height, 25 of 50, so the strip rests on
    // the screen's lower edge.
    GameObject& banner = Node(root, "Banner", {0.5f, 1}, {0, -BannerHeight / 2}, {540, BannerHeight});
    auto& bannerFace = Box(banner, Color::Rgb(0xFFF0C8), 0);
    bannerFace.outline = 2;
    bannerFace.outlineColor = Color::Rgb(0xFFB020);
    banner.AddComponent<engine::Button>().Bind("HouseAdverts.Banner", [this] {
        if (network_) network_->ClickBanner();
    });
    // The banner reads from right to left: icon, headline, call to action. Across its 540 units,
    // measured from the centre, they span 221 to 259, -90 to 210 and -260 to -110, so they do not
    // overlap.
    GameObject& icon = Node(banner, "Icon", Centre, {240, 0}, {38, 38});
    bannerIcon_ = &icon.AddComponent<engine::Image>();
    bannerHeadline_ = &Words(banner, "Headline", {60, 0}, {300, 40}, 20, ink, true);
    GameObject& pill = Node(banner, "CallToAction", Centre, {-185, 0}, {150, 36});
    Box(pill, primary, 18);
    bannerCallToAction_ = &Words(pill, "Txt", {0, 0}, {140, 32}, 17, white, true);
    banner_ = &banner;
    // Comes last because Refresh uses all the stored parts; it also sets what is visible before
    // the first frame step.
    Refresh();
}

void HouseAdvertView::Update() {
    if (!network_) return;
    // Runs before Refresh, so the screen shows the state this step leaves behind.
    network_->Tick();
    Refresh();
}

void HouseAdvertView::OnDestroy() {
    // After Detach there is no network left to tell.
    if (network_) network_->ViewGone(this);
}

void HouseAdvertView::Refresh() {
    // Until Build has run there are no parts to fill.
    if (!fullScreen_) return;
    // Without a network this is empty, which hides the full-screen advert. The conditional yields
    // a copy, and the reference keeps it alive until the function ends.
    const auto& showing = network_ ? network_->Current() : std::nullopt;
    fullScreen_->SetActive(showing.has_value());
    if (showing) {
        const auto& c = showing->creative;
        bool rewarded = showing->kind == HouseAdvertNetwork::Kind::Rewarded;
        picture_->sprite = "Emojis/" + c.image;
        tag_->text = "تبلیغ";
        headline_->text = c.headline;
        body_->text = c.body;
        callToAction_->text = c.callToAction;
        // Rounded up, so 2.3 seconds left shows 3 and zero appears only when the time is up. The
        // tiny subtraction stops a rounding error from adding a second: 3.0000001 shows 3, not 4.
        int left = static_cast<int>(std::ceil(network_->Remaining() - 1e-6));
        if (rewarded) {
            countdown_->text =
                left > 0 ? "جایزه تا " + PersianDigits(left) + " ثانیه دیگر" : "جایزه‌ات آماده است!";
        } else {
            // An interstitial has no reward to announce, so its line goes blank at zero.
            countdown_->text = left > 0 ? "بستن تا " + PersianDigits(left) + " ثانیه دیگر" : "";
        }
        close_->SetActive(network_->Closable());
    }
    // Fetched anew at each refresh and never stored, so the view holds no pointer to a creative
    // between frames.
    const HouseAdvertNetwork::Creative* banner = network_ ? network_->VisibleBanner() : nullptr;
    banner_->SetActive(banner != nullptr);
    if (banner) {
        bannerIcon_->sprite = "Emojis/" + banner->icon;
        bannerHeadline_->text = banner->headline;
        bannerCallToAction_->text = banner->callToAction;
    }
}

} // namespace platform
