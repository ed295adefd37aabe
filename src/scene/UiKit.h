#pragma once
#include <functional>
#include <string>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RtlText.h"
#include "engine/Vec2.h"

// The game's one look: palette, type sizes and the few builders (card, button, dialog frame, title, counter)
// every panel and dialog is made from, so screens added later look like the ones already there.
class UiKit {
public:
    struct Palette {
        engine::Color background = engine::Color::Rgb(0xFFF6E9);
        engine::Color panel = engine::Color::Rgb(0xFFFFFF);
        engine::Color primary = engine::Color::Rgb(0x5B3FD6);
        engine::Color primaryDark = engine::Color::Rgb(0x3E2A9E);
        engine::Color accent = engine::Color::Rgb(0xFFB020);
        engine::Color success = engine::Color::Rgb(0x2FB36E);
        engine::Color danger = engine::Color::Rgb(0xE5484D);
        engine::Color text = engine::Color::Rgb(0x2B2340);
        engine::Color textOnPrimary = engine::Color::Rgb(0xFFFFFF);
        engine::Color muted = engine::Color::Rgb(0x8A82A3);
        engine::Color cell = engine::Color::Rgb(0xEDE8FF);
        engine::Color shade = engine::Color::Rgb(0x1B1530, 0.55f);
    };
    static const Palette& Colors();

    // Type sizes in canvas units.
    static constexpr float TitleSize = 34;
    static constexpr float BodySize = 24;
    static constexpr float SmallSize = 19;
    static constexpr float ButtonTextSize = 26;

    // A plain object placed by anchor, position and size.
    static engine::GameObject& Node(engine::GameObject& parent, const std::string& name,
                                    engine::Vec2 anchor = {0.5f, 0.5f}, engine::Vec2 position = {},
                                    engine::Vec2 size = {100, 100});
    // A node stretched over its parent with margins.
    static engine::GameObject& Fill(engine::GameObject& parent, const std::string& name, float margin = 0);
    // A rounded card in a colour.
    static engine::GameObject& Card(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                    engine::Vec2 size, engine::Color color = Colors().panel, float radius = 24);
    // A Persian text.
    static engine::RtlText& Label(engine::GameObject& parent, const std::string& name, const std::string& text,
                                  float size = BodySize, engine::Color color = Colors().text);
    // A rounded button with a Persian caption, bound to an operation label.
    static engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, const std::string& caption,
                                      engine::Vec2 position, engine::Vec2 size, const std::string& label,
                                      std::function<void()> action, engine::Color color = Colors().primary);
    // A round icon button ("Icons/settings"...).
    static engine::Button& IconButton(engine::GameObject& parent, const std::string& name, const std::string& icon,
                                      engine::Vec2 position, float size, const std::string& label,
                                      std::function<void()> action);
    // A title across the top of a panel or card ("Title/Txt"): bold, title-sized, in the deep primary colour;
    // y is its centre's distance from the parent's top edge.
    static engine::RtlText& Title(engine::GameObject& parent, const std::string& text, float y = 40, float width = 460);
    // A modal dialog: a full-screen shade and a centred card; returns the card, where the content goes.
    static engine::GameObject& DialogFrame(engine::GameObject& dialog, const std::string& title, engine::Vec2 size);
    // A pill with an icon and a number ("Icons/coin" 200).
    static engine::RtlText& Counter(engine::GameObject& parent, const std::string& name, const std::string& icon,
                                    engine::Vec2 position, engine::Vec2 size);
    static engine::Image& Picture(engine::GameObject& parent, const std::string& name, const std::string& sprite,
                                  engine::Vec2 position, engine::Vec2 size);
};
