/*
 * Builds interface pieces as children of a parent the caller passes in, coloured by default from
 * one shared palette. Node, Fill and Label each add a child and lay it out; Card puts a rounded
 * image on a Node, and buttons, dialog frames and counters are Cards with more added. Callers get
 * back the object or component they may still fill or adjust.
 */
#include "scene/UiKit.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Built on the first call and shared from then on. The header's default arguments call this too,
// so a builder called without a colour reads the palette at that moment.
const UiKit::Palette& UiKit::Colors() {
    static const Palette palette;
    return palette;
}

GameObject& UiKit::Node(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.Rect().Anchor(anchor, position, size);
    return o;
}

GameObject& UiKit::Fill(GameObject& parent, const std::string& name, float margin) {
    GameObject& o = parent.AddChild(name);
    o.Rect().Stretch(margin, margin, margin, margin);
    return o;
}

GameObject& UiKit::Card(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, Color color,
                        float radius) {
    GameObject& o = Node(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.shape = engine::ImageShape::Rounded;
    image.cornerRadius = radius;
    image.color = color;
    return o;
}

engine::RtlText& UiKit::Label(GameObject& parent, const std::string& name, const std::string& text, float size,
                              Color color) {
    // The text takes its area from the parent, so the parent must have the wanted size: Title
    // makes a 56-unit-high Node for this.
    GameObject& o = parent.AddChild(name);
    o.Rect().Stretch();
    auto& t = o.AddComponent<engine::RtlText>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    return t;
}

engine::Button& UiKit::MakeButton(GameObject& parent, const std::string& name, const std::string& caption,
                                  Vec2 position, Vec2 size, const std::string& label, std::function<void()> action,
                                  Color color) {
    // A radius of half the height rounds the ends fully: a 200 by 60 button gets 30.
    GameObject& o = Card(parent, name, position, size, color, size.y / 2);
    auto& b = o.AddComponent<engine::Button>();
    b.Bind(label, std::move(action));
    if (!caption.empty()) {
        auto& t = Label(o, "Txt", caption, ButtonTextSize, Colors().textOnPrimary);
        t.bold = true;
    }
    return b;
}

engine::Button& UiKit::IconButton(GameObject& parent, const std::string& name, const std::string& icon, Vec2 position,
                                  float size, const std::string& label, std::function<void()> action) {
    GameObject& o = Card(parent, name, position, {size, size}, Colors().panel, size / 2);
    // Card has just added the image, so the lookup needs no null test; only its Rounded shape is
    // replaced.
    o.GetComponent<engine::Image>()->shape = engine::ImageShape::Circle;
    auto& b = o.AddComponent<engine::Button>();
    b.Bind(label, std::move(action));
    // An 80-unit button gets a 48-unit icon, leaving 16 units on each side.
    Picture(o, "Icon", icon, {0, 0}, {size * 0.6f, size * 0.6f});
    return b;
}

GameObject& UiKit::DialogFrame(GameObject& dialog, const std::string& title, Vec2 size) {
    dialog.Rect().Stretch();
    GameObject& shade = Fill(dialog, "Shade");
    auto& s = shade.AddComponent<engine::Image>();
    s.color = Colors().shade;
    // The shade swallows clicks so nothing under an open dialog can be pressed.
    shade.AddComponent<engine::Button>().label = "";
    GameObject& card = Card(dialog, "Card", {0, 0}, size, Colors().panel, 28);
    // A 600-unit card gives a 560-unit title, 20 units short at each side.
    if (!title.empty()) Title(card, title, 40, size.x - 40);
    return card;
}

engine::RtlText& UiKit::Title(GameObject& parent, const std::string& text, float y, float width) {
    GameObject& header = Node(parent, "Title", {0.5f, 0}, {0, y}, {width, 56});
    auto& t = Label(header, "Txt", text, TitleSize, Colors().primaryDark);
    t.bold = true;
    return t;
}

engine::RtlText& UiKit::Counter(GameObject& parent, const std::string& name, const std::string& icon, Vec2 position,
                                Vec2 size) {
    GameObject& pill = Card(parent, name, position, size, Colors().panel, size.y / 2);
    // In a 200 by 60 pill the icon is 48 units square, centred at x = 70, and the text area is 140
    // wide, centred at -20, shifted away from it.
    Picture(pill, "Icon", icon, {size.x / 2 - size.y / 2, 0}, {size.y * 0.8f, size.y * 0.8f});
    GameObject& text = Node(pill, "Value", {0.5f, 0.5f}, {-size.y / 3, 0}, {size.x - size.y, size.y});
    auto& t = text.AddComponent<engine::RtlText>();
    t.fontSize = BodySize;
    t.color = Colors().text;
    t.bold = true;
    return t;
}

engine::Image& UiKit::Picture(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 position,
                              Vec2 size) {
    GameObject& o = Node(parent, name, {0.5f, 0.5f}, position, size);
    auto& image = o.AddComponent<engine::Image>();
    image.sprite = sprite;
    return image;
}
