/*
 * Draws a tree of game objects through SDL in two steps. Prepare walks the tree and turns it into
 * a flat list of commands in pixel coordinates, with a hash of that list; Draw then plays the list
 * back in order. Each command names its texture by a key and carries a function that makes the
 * bitmap, so the cache paints only what it lacks. The viewport must be set before Prepare, as
 * positions, sizes and keys depend on it. Fading objects with children are bracketed by group
 * commands, which Draw handles with a stack of layer textures.
 */
#include "engine/sdl/Renderer.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <SDL.h>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/sdl/ShapePainter.h"

namespace sdl {
namespace {

using engine::Color;
using engine::Rect;
using engine::Vec2;

constexpr float Degree = std::numbers::pi_v<float> / 180;

// FNV-1a over the bytes of what is drawn.
void Mix(uint64_t& h, const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
}
void MixFloat(uint64_t& h, float v) {
    // Sub-pixel jitter below 1/64 px does not change the picture.
    auto q = static_cast<int64_t>(std::lround(v * 64));
    Mix(h, &q, sizeof q);
}

// Clamps to 0..1 and rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
unsigned Byte(float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f); }

// Alpha is left out on purpose of the key's meaning: opacity is applied by the tint when drawing,
// so one texture serves every stage of a fade.
std::string ColorKey(Color c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b));
    return buffer;
}

// No value in a means no clipping so far. Rectangles that do not meet give a size of zero, never a
// negative one: 0..100 against 150..200 has x0 = 150 and x1 = 100, so the width becomes 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->w, b.x + b.w), y1 = std::min(a->y + a->h, b.y + b.h);
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The rectangle's bounding box after a transform.
Rect Bounds(const Renderer::Transform& t, const Rect& r) {
    Vec2 corners[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.w, r.y}), t.Apply({r.x, r.y + r.h}),
                       t.Apply({r.x + r.w, r.y + r.h})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// Text is drawn at a nearby size from a fixed ladder while its size animates, so a pulsing label does not
// rasterise anew every frame; still texts hit their size exactly.
float RasterSize(float exact) {
    // Sizes within 0.05 of a half pixel use that half pixel, so 20.03 becomes 20. Others go to a
    // ladder of 24 steps per doubling: 20.2 has log2 of about 4.336, which rounds to 104/24 and
    // gives about 20.16. AddText makes up the small difference by scaling.
    float half = std::round(exact * 2) / 2;
    if (std::abs(exact - half) < 0.05f) return std::max(half, 1.0f);
    return std::exp2(std::round(std::log2(std::max(exact, 1.0f)) * 24) / 24);
}

// Rounds up and never below 1, so a bitmap of this size always has a pixel.
int Quantise(float pixels) { return std::max(1, static_cast<int>(std::ceil(pixels))); }

} // namespace

// Treats (ar, ai) and (bx, by) as complex numbers: the result applies in first and this transform
// after it, a * (in.a * p + in.b) + b. Visit relies on that order, as what it adds for an object
// must act inside what the object inherited.
Renderer::Transform Renderer::Transform::Then(const Transform& in) const {
    return {ar * in.ar - ai * in.ai, ar * in.ai + ai * in.ar, ar * in.bx - ai * in.by + bx,
            ai * in.bx + ar * in.by + by};
}
// Transforms hold only rotation, uniform scale and shift, so the length of (ar, ai) is the scale
// and its angle the rotation.
float Renderer::Transform::Scale() const { return std::sqrt(ar * ar + ai * ai); }
float Renderer::Transform::Degrees() const { return std::atan2(ai, ar) / Degree; }
// The shift is chosen so that c stays put: with k = 0.5 and c.x = 100 it is 50, and 100 * 0.5 + 50
// is 100 again. The extra shift is added after scaling.
Renderer::Transform Renderer::Transform::ScaleAbout(Vec2 c, float k, Vec2 shift) {
    return {k, 0, c.x * (1 - k) + shift.x, c.y * (1 - k) + shift.y};
}
Renderer::Transform Renderer::Transform::RotateAbout(Vec2 c, float degrees) {
    float cs = std::cos(degrees * Degree), sn = std::sin(degrees * Degree);
    return {cs, sn, c.x - (cs * c.x - sn * c.y), c.y - (sn * c.x + cs * c.y)};
}

// The smaller ratio wins, so the whole canvas fits and the spare room is split evenly. With a 540
// x 960 canvas, 1080 x 2400 pixels give min(2, 2.5) = 2 and bands of (2400 - 1920) / 2 = 240 above
// and below. Sizes below 1 count as 1, and rounded offsets start the canvas on a whole pixel.
Renderer::Viewport Renderer::Fit(int pixelWidth, int pixelHeight) {
    Viewport v;
    v.width = std::max(1, pixelWidth);
    v.height = std::max(1, pixelHeight);
    v.scale = std::min(static_cast<float>(v.width) / engine::Engine::CanvasWidth,
                       static_cast<float>(v.height) / engine::Engine::CanvasHeight);
    v.offsetX = std::round((static_cast<float>(v.width) - engine::Engine::CanvasWidth * v.scale) / 2);
    v.offsetY = std::round((static_cast<float>(v.height) - engine::Engine::CanvasHeight * v.scale) / 2);
    return v;
}

Renderer::Renderer(SDL_Renderer* target, MediaAssets& assets) : target_(target), assets_(assets), textures_(target) {}

Renderer::~Renderer() {
    for (SDL_Texture* t : layers_) {
        if (t) SDL_DestroyTexture(t);
    }
}

// The corner goes through the viewport's mapping, while width and height are only scaled; an
// offset must not change a size.
Rect Renderer::ToPixels(const Rect& r) const {
    Vec2 p = viewport_.ToPixels({r.x, r.y});
    return {p.x, p.y, r.w * viewport_.scale, r.h * viewport_.scale};
}

uint64_t Renderer::Prepare(engine::GameObject& root) {
    commands_.clear();
    hash_ = 1469598103934665603ull;
    // The viewport is hashed first, so a resize changes the result even when the scene has nothing
    // to draw.
    Mix(hash_, &viewport_, sizeof viewport_);
    Visit(root, State{});
    return hash_;
}

// Hashes the command before storing it, so the hash follows both content and drawing order.
// Anything new that changes the picture has to reach the key or the numbers listed here, or the
// hash will not notice it.
void Renderer::Push(Command c) {
    Mix(hash_, c.key.data(), c.key.size());
    for (float f : {c.box.x, c.box.y, c.box.w, c.box.h, c.u0, c.v0, c.u1, c.v1, c.textScale, c.tint.r, c.tint.g,
                    c.tint.b, c.tint.a, c.transform.ar, c.transform.ai, c.transform.bx, c.transform.by}) {
        MixFloat(hash_, f);
    }
    if (c.clip) {
        for (float f : {c.clip->x, c.clip->y, c.clip->w, c.clip->h}) MixFloat(hash_, f);
    }
    commands_.push_back(std::move(c));
}

// State is passed by value: what an object changes reaches its own children but not its siblings.
// An inactive or destroyed object drops its whole subtree.
void Renderer::Visit(engine::GameObject& object, State state) {
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    Rect rect = ToPixels(object.WorldRect());
    // Applies a pose about the centre of the object's box, with offsets turned from canvas units
    // into pixels. A pose that moves nothing leaves the transform as it is.
    auto move = [&](const engine::Pose& pose) {
        Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
        Vec2 shift{pose.offsetX * viewport_.scale, pose.offsetY * viewport_.scale};
        if (pose.scale != 1 || shift.x != 0 || shift.y != 0) {
            state.transform = state.transform.Then(Transform::ScaleAbout(centre, pose.scale, shift));
        }
    };
    // An animator further up can hand its movement to one object below it. The pose travels down
    // in the state and is used here once, before this object's own animator acts inside it.
    if (&object == state.moveTarget) {
        move(state.movePose);
        state.moveTarget = nullptr;
    }
    if (auto* animator = object.GetComponent<engine::Animator>(); animator && animator->Enabled()) {
        engine::Pose pose = animator->CurrentPose();
        if (animator->moveTarget) {
            state.moveTarget = animator->moveTarget;
            state.movePose = pose;
        } else {
            move(pose);
        }
        // The fade applies at the animator's own object even when the movement goes to another
        // one.
        state.alpha *= std::clamp(pose.alpha, 0.0f, 1.0f);
    }
    // Leaving here, before a group is opened, keeps the begin and end commands in pairs.
    if (state.alpha <= 0.002f) return;
    // A fading object with children fades as one picture.
    bool group = state.alpha < 0.998f && object.ChildCount() > 0;
    float groupAlpha = state.alpha;
    if (group) {
        Command begin;
        begin.kind = Command::Kind::BeginGroup;
        begin.key = "group";
        begin.clip = state.clip;
        Push(std::move(begin));
        // The fade is held back for EndGroup and must not also reach the children. Two overlapping
        // children at 0.5 each would cover 0.75 where they meet and show one through the other.
        state.alpha = 1;
    }
    if (&object == pressed_) {
        Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
        state.transform = state.transform.Then(Transform::ScaleAbout(centre, PressedScale, {0, 0}));
    }
    // The turn is about the object's world position, which need not be the centre of its box.
    if (float degrees = std::as_const(object).Rect().rotationZ; degrees != 0) {
        Vec2 pivot = viewport_.ToPixels({object.WorldPosition().x, object.WorldPosition().y});
        state.transform = state.transform.Then(Transform::RotateAbout(pivot, degrees));
    }
    // The absolute value keeps text sizes positive when an object is mirrored by a negative scale.
    float pixelsPerUnit = viewport_.scale * std::abs(object.WorldScale().y);

    auto* image = object.GetComponent<engine::Image>();
    bool hasImage = image && image->Enabled();
    // Commands are drawn in the order they are pushed, so the image lies under the slider, the
    // field and the text, and the children come on top of them all.
    if (hasImage) AddImage(*image, rect, state);
    if (auto* slider = object.GetComponent<engine::Slider>(); slider && slider->Enabled()) {
        AddSlider(*slider, hasImage, rect, state);
    }
    if (auto* field = object.GetComponent<engine::InputField>(); field && field->Enabled()) {
        bool textChild = false;
        // Only direct children count. One with a Text component takes over showing the text, and
        // the field then draws none itself.
        for (const auto& child : object.Children()) textChild = textChild || child->GetComponent<engine::Text>();
        AddInputField(*field, hasImage, textChild, rect, pixelsPerUnit, state);
    }
    if (auto* text = object.GetComponent<engine::Text>(); text && text->Enabled() && !text->text.empty()) {
        AddText(text->text, text->fontSize, text->color, text->align, text->bold, text->wrap, text->rightToLeft,
                pixelsPerUnit, rect, state);
    }
    // Set after the object's own parts are pushed, so the scroll view's clip limits its children
    // and not its own background. Nested views narrow the clip further.
    if (auto* scroll = object.GetComponent<engine::ScrollRect>(); scroll && scroll->Enabled()) {
        state.clip = Intersect(state.clip, Bounds(state.transform, rect));
    }
    // Children may be added while drawing is listed (never by us, but by a render hook's caller): index, not
    // iterators. A scroll view clipped away draws none of them.
    if (!(state.clip && (state.clip->w <= 0 || state.clip->h <= 0))) {
        for (std::size_t i = 0; i < object.ChildCount(); ++i) Visit(*object.Child(i), state);
    }
    // Reached even when the clip hid the children, so each BeginGroup gets its EndGroup.
    if (group) {
        Command end;
        end.kind = Command::Kind::EndGroup;
        end.key = "end";
        end.groupAlpha = groupAlpha;
        end.tint.a = groupAlpha; // hashed with the rest
        Push(std::move(end));
    }
}

// Cuts the texture range and the box by the same share, so the visible part keeps its scale
// instead of being squeezed. A box 200 wide at 0.25 filled from the right gets u0 = 0.75, moves
// 150 to the right and is 50 wide. Other fill methods leave the command unchanged.
void Renderer::AddCrop(const engine::Image& image, Command& c) const {
    float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (image.fillMethod == engine::FillMethod::Horizontal) {
        float w = c.box.w * amount;
        if (image.fillFromRight) {
            c.u0 = 1 - amount;
            c.box.x += c.box.w - w;
        } else {
            c.u1 = amount;
        }
        c.box.w = w;
    } else if (image.fillMethod == engine::FillMethod::Vertical) {
        // Vertical fills grow from the bottom, like a rising level.
        float h = c.box.h * amount;
        c.v0 = 1 - amount;
        c.box.y += c.box.h - h;
        c.box.h = h;
    }
}

void Renderer::AddImage(const engine::Image& image, const Rect& rect, const State& state) {
    Color color = image.color;
    bool hidden = color.a * state.alpha <= 0.002f || rect.w <= 0 || rect.h <= 0 ||
                  (image.fillMethod != engine::FillMethod::None && image.fillAmount <= 0);
    if (hidden) return;
    float scale = viewport_.scale;
    if (image.sprite.empty()) {
        bool radial = image.fillMethod == engine::FillMethod::Radial;
        // A radial fill is painted into the shape's bitmap, as a wedge cannot be cut out with a
        // rectangle; the straight fills use the full shape and crop it.
        if (auto c = ShapeCommand(image.shape, image.cornerRadius * scale, 0, rect, color, state, false,
                                  radial ? image.fillAmount : 1, radial && image.fillFromRight)) {
            if (!radial) AddCrop(image, *c);
            if (c->box.w > 0 && c->box.h > 0) Push(std::move(*c));
        }
        // The outline is a command of its own above the body and is not cropped, so a partly
        // filled bar keeps its whole frame.
        if (image.outline > 0 && image.outlineColor.a > 0) {
            if (auto c = ShapeCommand(image.shape, image.cornerRadius * scale, image.outline * scale, rect,
                                      image.outlineColor, state, true)) {
                Push(std::move(*c));
            }
        }
        return;
    }
    const Bitmap* picture = assets_.Picture(image.sprite);
    if (!picture) return;
    Rect box = rect;
    if (image.preserveAspect) {
        // The smaller ratio fits the picture inside the box, centred: 200 x 100 in a box of 100 x
        // 100 gives k = 0.5, so 100 x 50 placed 25 down.
        float k =
            std::min(rect.w / static_cast<float>(picture->Width()), rect.h / static_cast<float>(picture->Height()));
        box.w = static_cast<float>(picture->Width()) * k;
        box.h = static_cast<float>(picture->Height()) * k;
        box.x = rect.x + (rect.w - box.w) / 2;
        box.y = rect.y + (rect.h - box.h) / 2;
    }
    // Pictures are downscaled once, well, to the size they show at (rounded up to 8 px so small changes of
    // size share a texture); the GPU only ever shrinks them a little more.
    int tw = std::min(picture->Width(), (Quantise(box.w) + 7) / 8 * 8);
    int th = std::min(picture->Height(), (Quantise(box.h) + 7) / 8 * 8);
    Command c;
    c.key = "pic|" + image.sprite + "|" + std::to_string(tw) + "x" + std::to_string(th);
    // Runs later, when Draw or Warm finds the key missing from the cache. The picture is held by
    // pointer, so it must still exist then.
    c.make = [picture, tw, th] {
        TextureCache::Source s;
        s.bitmap = (tw == picture->Width() && th == picture->Height()) ? *picture : picture->Scaled(tw, th);
        return s;
    };
    c.box = box;
    c.tint = {color.r, color.g, color.b, color.a * state.alpha};
    c.transform = state.transform;
    c.clip = state.clip;
    AddCrop(image, c);
    if (c.box.w > 0 && c.box.h > 0) Push(std::move(c));
}

std::optional<Renderer::Command> Renderer::ShapeCommand(engine::ImageShape shape, float radius, float outline,
                                                        const Rect& rect, Color color, const State& state,
                                                        bool outlineOnly, float radialAmount,
                                                        bool anticlockwise) const {
    if (color.a * state.alpha <= 0.002f || rect.w <= 0 || rect.h <= 0) return std::nullopt;
    ShapePainter::Request request;
    request.shape = shape;
    request.width = Quantise(rect.w);
    request.height = Quantise(rect.h);
    request.radius = radius;
    request.outline = outline;
    request.radial = radialAmount < 1;
    // Rounded to 1/720 of a turn, half a degree, so an animated fill has a limited number of
    // textures: 0.3 is 216/720, while 0.0005 rounds to 0 and draws nothing.
    request.amount = std::round(std::clamp(radialAmount, 0.0f, 1.0f) * 720) / 720;
    request.anticlockwise = anticlockwise;
    if (request.radial && request.amount <= 0) return std::nullopt;
    float r = ShapePainter::EffectiveRadius(request);
    Command c;
    if (r <= 0 && !request.radial && !outlineOnly) {
        // A plain rectangle is one white pixel stretched.
        request.width = request.height = 1;
        // Plain rectangles of every size and colour share this one key; the box stretches the
        // pixel and the tint colours it.
        c.key = "rect";
    } else {
        char key[128];
        // Everything that changes the painted bitmap has to be in the key, or two different shapes
        // would share a texture. Colour is missing because the tint supplies it.
        std::snprintf(key, sizeof key, "shape|%d|%d|%d|%.1f|%.1f|%d|%.4f|%d", static_cast<int>(shape), request.width,
                      request.height, r, outlineOnly ? request.outline : 0.0f, request.radial ? 1 : 0, request.amount,
                      request.anticlockwise ? 1 : 0);
        c.key = key;
    }
    c.make = [request, outlineOnly] {
        TextureCache::Source s;
        if (request.width == 1 && request.height == 1 && !outlineOnly) {
            s.bitmap = Bitmap(1, 1);
            // All four bytes at 255 make opaque white, which the tint turns into exactly the
            // wanted colour.
            std::memset(s.bitmap.Data(), 255, 4);
        } else {
            s.bitmap = outlineOnly ? ShapePainter::Outline(request) : ShapePainter::Body(request);
        }
        return s;
    };
    c.box = rect;
    c.tint = {color.r, color.g, color.b, color.a * state.alpha};
    c.transform = state.transform;
    c.clip = state.clip;
    return c;
}

void Renderer::AddText(const std::string& text, float fontSize, Color color, engine::TextAlign align, bool bold,
                       bool wrap, bool rtl, float pixelsPerUnit, const Rect& box, const State& state) {
    if (color.a * state.alpha <= 0.002f || box.w <= 0 || fontSize <= 0) return;
    float exact = fontSize * pixelsPerUnit;
    float raster = RasterSize(exact);
    // Layout happens in raster pixels and f stretches the result to the exact size, so the box is
    // divided by f first. With exact 20.2 and raster 20.16, f is about 1.002. Rounding the box
    // lets tiny changes share a key.
    float f = exact / raster;
    float boxWidth = std::round(box.w / f);
    float boxHeight = std::round(box.h / f);
    char head[128];
    std::snprintf(head, sizeof head, "text|%d%d%d%d|%.2f|%.0f|%.0f|", bold ? 1 : 0, wrap ? 1 : 0, rtl ? 1 : 0,
                  static_cast<int>(align), raster, boxWidth, boxHeight);
    Command c;
    c.text = true;
    // The colour is painted into the bitmap and so belongs in the key. The text comes last, so a
    // bar character inside it cannot be mistaken for another field.
    c.key = head + ColorKey(color) + "|" + text;
    TextShaper* shaper = &assets_.Shaper(bold);
    // Painted opaque; the alpha goes into the tint, so fading text does not need a new bitmap.
    Color opaque{color.r, color.g, color.b, 1};
    // The text is captured by value, because this may run after the component's own string has
    // changed.
    c.make = [shaper, text, raster, boxWidth, boxHeight, wrap, rtl, align, opaque] {
        TextShaper::Options o;
        o.pixelSize = raster;
        o.boxWidth = boxWidth;
        o.wrap = wrap;
        o.rightToLeft = rtl;
        o.align = align;
        TextShaper::Layout layout = shaper->Shape(text, o);
        // A text too big for its box is drawn smaller rather than clipped or spilling over its neighbours.
        for (int step = 0; step < 8; ++step) {
            bool tooWide = layout.contentWidth > boxWidth + 0.5f;
            bool tooTall = layout.lines > 1 && layout.height > boxHeight + 0.5f;
            if (!tooWide && !tooTall) break;
            o.pixelSize *= 0.92f;
            layout = shaper->Shape(text, o);
        }
        TextShaper::Rendered r = shaper->Render(layout, opaque);
        TextureCache::Source s;
        s.bitmap = std::move(r.bitmap);
        s.originX = r.originX;
        s.originY = r.originY;
        s.contentHeight = layout.height;
        return s;
    };
    c.box = box;
    c.textScale = f;
    // White leaves the colours in the bitmap as they are; only the alpha acts.
    c.tint = {1, 1, 1, color.a * state.alpha};
    c.transform = state.transform;
    c.clip = state.clip;
    Push(std::move(c));
}

void Renderer::AddSlider(const engine::Slider& slider, bool hasImage, const Rect& rect, const State& state) {
    // Half the height as radius gives round ends. An Image on the same object stands in for the
    // track.
    float radius = rect.h / 2;
    if (!hasImage) {
        if (auto c = ShapeCommand(engine::ImageShape::Rounded, radius, 0, rect, Color::Rgb(SliderTrackColor), state)) {
            Push(std::move(*c));
        }
    }
    float amount = std::clamp(slider.Normalized(), 0.0f, 1.0f);
    if (amount <= 0) return;
    if (auto c = ShapeCommand(engine::ImageShape::Rounded, radius, 0, rect, Color::Rgb(SliderFillColor), state)) {
        // The fill is the full-length shape cut off at the amount, so its left end stays round and
        // it can share the track's texture. At 0.25 a slider 200 wide shows the first 50 pixels.
        c->u1 = amount;
        c->box.w *= amount;
        Push(std::move(*c));
    }
}

void Renderer::AddInputField(const engine::InputField& field, bool hasImage, bool hasTextChild, const Rect& rect,
                             float pixelsPerUnit, const State& state) {
    float radius = std::min(rect.h / 2, 14 * viewport_.scale);
    // An outline above 0 draws only the frame; 0 draws the filled body.
    auto add = [&](float outline, Color color) {
        if (auto c = ShapeCommand(engine::ImageShape::Rounded, radius, outline, rect, color, state, outline > 0)) {
            Push(std::move(*c));
        }
    };
    if (!hasImage) {
        add(0, Color::Rgb(InputBoxColor));
        add(1.5f * viewport_.scale, Color::Rgb(InputTextColor, 0.18f));
    }
    // The focus frame is drawn over a custom image too, and before the return below, so a field
    // with a text child also shows it.
    if (focus_ == &field) add(3 * viewport_.scale, Color::Rgb(FocusColor));
    if (hasTextChild) return;
    bool empty = field.GetText().empty();
    const std::string& shown = empty ? field.placeholder : field.GetText();
    if (shown.empty()) return;
    float pad = 14 * viewport_.scale;
    Rect inner{rect.x + pad, rect.y, rect.w - 2 * pad, rect.h};
    // Turns the height back into canvas units, as AddText multiplies by pixelsPerUnit again. A
    // field 40 units high gets size 20, and one 80 high is held at 26. The lower limit avoids
    // dividing by zero.
    float unitsHigh = rect.h / std::max(pixelsPerUnit, 0.01f);
    float size = std::min(26.0f, unitsHigh * 0.5f);
    AddText(shown, size, Color::Rgb(empty ? PlaceholderColor : InputTextColor), engine::TextAlign::Start, false, false,
            true, pixelsPerUnit, inner, state);
}

// Destroys the cached textures and the layers. Both are made again when next needed, and clearing
// layers_ keeps Layer from handing out a destroyed texture.
void Renderer::ResetTextures() {
    textures_.Clear();
    for (SDL_Texture* t : layers_) {
        if (t) SDL_DestroyTexture(t);
    }
    layers_.clear();
}

// Lives for one Draw. The textures on the stack belong to layers_, which keeps them for later
// frames; the bottom entry is the whole frame.
struct Renderer::Layers {
    SDL_Texture* screen = nullptr;   // the target's own target: null for the window or surface
    std::vector<SDL_Texture*> stack; // the layer being drawn into last
};

// Makes the layer for a nesting depth when it is first wanted and reuses it afterwards. A changed
// viewport size drops them all, since each must match the frame pixel for pixel. Returns null when
// SDL cannot make the texture, and the next call tries again.
SDL_Texture* Renderer::Layer(std::size_t depth) {
    if (viewport_.width != layerWidth_ || viewport_.height != layerHeight_) {
        for (SDL_Texture* t : layers_) {
            if (t) SDL_DestroyTexture(t);
        }
        layers_.clear();
        layerWidth_ = viewport_.width;
        layerHeight_ = viewport_.height;
    }
    if (layers_.size() <= depth) layers_.resize(depth + 1, nullptr);
    if (!layers_[depth]) {
        layers_[depth] =
            SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, layerWidth_, layerHeight_);
    }
    return layers_[depth];
}

// The layer starts as a copy of everything drawn so far, and the group is then drawn on top of it.
// EndGroup blends the whole layer back: untouched pixels blend with themselves and stay the same,
// and only the group's pixels fade. The stack must already hold the frame.
void Renderer::BeginGroup(Layers& layers, const std::optional<Rect>&) {
    SDL_Texture* below = layers.stack.back();
    SDL_Texture* layer = Layer(layers.stack.size());
    if (!layer) {
        // No room for a layer: the group is drawn straight on, as if it did not fade.
        layers.stack.push_back(below);
        return;
    }
    SDL_SetRenderTarget(target_, layer);
    SDL_RenderSetClipRect(target_, nullptr);
    // A reused layer may still carry the blend mode and alpha of an earlier EndGroup, which would
    // spoil the copy.
    SDL_SetTextureBlendMode(below, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(below, 255);
    SDL_SetTextureColorMod(below, 255, 255, 255);
    SDL_RenderCopy(target_, below, nullptr, nullptr);
    layers.stack.push_back(layer);
}

void Renderer::EndGroup(Layers& layers, float alpha, const std::optional<Rect>&) {
    if (layers.stack.size() < 2) return;
    SDL_Texture* layer = layers.stack.back();
    layers.stack.pop_back();
    SDL_Texture* below = layers.stack.back();
    if (layer == below) return;
    SDL_SetRenderTarget(target_, below);
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(layer, 255, 255, 255);
    // Where the frame holds 100 and the group painted 200, an alpha of 0.25 gives 200 * 0.25 + 100
    // * 0.75 = 125.
    SDL_SetTextureAlphaMod(layer, static_cast<Uint8>(Byte(alpha)));
    SDL_RenderCopy(target_, layer, nullptr, nullptr);
}

// Makes the missing textures for a tree ahead of time and returns how many it asked for, drawing
// nothing. It goes through Prepare and so replaces the list and the hash; the list is left empty,
// and Prepare must run again before Draw can show anything.
std::size_t Renderer::Warm(engine::GameObject& root) {
    Prepare(root);
    std::size_t made = 0;
    for (const Command& c : commands_) {
        if (c.kind != Command::Kind::Draw || c.key.empty() || textures_.Contains(c.key)) continue;
        textures_.Get(c.key, c.make);
        ++made;
    }
    commands_.clear();
    return made;
}

void Renderer::Draw() {
    Layers layers;
    // Remembered so the finished frame can be put back on whatever target was set before.
    layers.screen = SDL_GetRenderTarget(target_);
    bool grouped = SDL_RenderTargetSupported(target_) &&
                   std::any_of(commands_.begin(), commands_.end(),
                               [](const Command& c) { return c.kind == Command::Kind::BeginGroup; });
    // A group has to copy what lies below it, and SDL can only copy from a texture, so a list with
    // groups is drawn into layer 0 first. Without such a layer the group commands are skipped and
    // their contents are drawn at full strength.
    if (grouped) {
        if (SDL_Texture* frame = Layer(0)) {
            SDL_SetRenderTarget(target_, frame);
            layers.stack.push_back(frame);
        } else {
            grouped = false;
        }
    }
    SDL_RenderSetClipRect(target_, nullptr);
    Color bg = Color::Rgb(LetterboxColor);
    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(target_, static_cast<Uint8>(Byte(bg.r)), static_cast<Uint8>(Byte(bg.g)),
                           static_cast<Uint8>(Byte(bg.b)), 255);
    // Fills the whole target, so the bands beside the canvas keep this colour.
    SDL_RenderClear(target_);
    std::optional<Rect> currentClip;
    bool clipSet = true; // a change of target drops the clip, so it is set again
    for (const Command& c : commands_) {
        if (c.kind != Command::Kind::Draw) {
            if (grouped && c.kind == Command::Kind::BeginGroup) BeginGroup(layers, c.clip);
            if (grouped && c.kind == Command::Kind::EndGroup) EndGroup(layers, c.groupAlpha, c.clip);
            // Switching layers removes the clip in SDL, so the next command must set its own again
            // even if it equals currentClip.
            clipSet = false;
            continue;
        }
        if (c.clip != currentClip || !clipSet) {
            currentClip = c.clip;
            clipSet = true;
            if (c.clip) {
                SDL_Rect r{static_cast<int>(std::floor(c.clip->x)), static_cast<int>(std::floor(c.clip->y)),
                           static_cast<int>(std::ceil(c.clip->w)), static_cast<int>(std::ceil(c.clip->h))};
                SDL_RenderSetClipRect(target_, &r);
            } else {
                SDL_RenderSetClipRect(target_, nullptr);
            }
        }
        const TextureCache::Entry& e = textures_.Get(c.key, c.make);
        if (!e.texture) continue;
        Rect box = c.box;
        SDL_Rect src{0, 0, e.width, e.height};
        if (c.text) {
            float f = c.textScale;
            // Centres the text by its layout height, not by the bitmap's: content 20 high in a box
            // of 60 starts 20 down. Subtracting the origin then puts the layout's corner there,
            // wherever it lies within the bitmap.
            float top = box.y + (box.h - e.contentHeight * f) / 2;
            box = {box.x - static_cast<float>(e.originX) * f, top - static_cast<float>(e.originY) * f,
                   static_cast<float>(e.width) * f, static_cast<float>(e.height) * f};
        } else {
            // Turns the 0..1 range into texels: u0 = 0.75 on a texture 64 wide gives x = 48 and a
            // width of 16. At least one texel remains, so a very thin fill still has a source.
            src.x = static_cast<int>(std::lround(c.u0 * static_cast<float>(e.width)));
            src.y = static_cast<int>(std::lround(c.v0 * static_cast<float>(e.height)));
            src.w = std::max(1, static_cast<int>(std::lround((c.u1 - c.u0) * static_cast<float>(e.width))));
            src.h = std::max(1, static_cast<int>(std::lround((c.v1 - c.v0) * static_cast<float>(e.height))));
        }
        // Only the centre is transformed; the size is scaled and the angle is left to SDL, which
        // turns about the centre of dst. That equals moving all four corners, because a transform
        // never skews.
        Vec2 centre = c.transform.Apply({box.x + box.w / 2, box.y + box.h / 2});
        float k = c.transform.Scale();
        float w = box.w * k, h = box.h * k;
        double angle = c.transform.Degrees();
        SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
        if (std::abs(angle) < 0.01 && std::abs(k - 1) < 0.001f && c.text) {
            // Unscaled text lands on whole pixels, so it stays sharp.
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        // Colour and alpha stay on the texture between draws, and commands share textures, so both
        // are set anew each time.
        SDL_SetTextureColorMod(e.texture, static_cast<Uint8>(Byte(c.tint.r)), static_cast<Uint8>(Byte(c.tint.g)),
                               static_cast<Uint8>(Byte(c.tint.b)));
        SDL_SetTextureAlphaMod(e.texture, static_cast<Uint8>(Byte(c.tint.a)));
        if (std::abs(angle) < 0.01) {
            SDL_RenderCopyF(target_, e.texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(target_, e.texture, &src, &dst, angle, nullptr, SDL_FLIP_NONE);
        }
    }
    SDL_RenderSetClipRect(target_, nullptr);
    if (grouped) {
        // The frame was drawn into its own layer: put it on the screen.
        SDL_SetRenderTarget(target_, layers.screen);
        SDL_RenderSetClipRect(target_, nullptr);
        // The frame is opaque and replaces what was on the target instead of blending with it.
        SDL_SetTextureBlendMode(layers.stack.front(), SDL_BLENDMODE_NONE);
        SDL_SetTextureAlphaMod(layers.stack.front(), 255);
        SDL_RenderCopy(target_, layers.stack.front(), nullptr, nullptr);
    }
    // Comes once per Draw, after the last use of a cached texture; Warm does not call it.
    textures_.EndFrame();
}

} // namespace sdl
