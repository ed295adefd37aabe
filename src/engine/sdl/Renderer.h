#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/AnimatorController.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Vec2.h"
#include "engine/sdl/MediaAssets.h"
#include "engine/sdl/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class GameObject;
class InputField;
class Slider;
} // namespace engine

namespace sdl {

// Draws the engine's object tree into an SDL renderer (a window's or a software one on an offscreen surface,
// through the same code): images and shapes with their fills, shaped texts, sliders, input fields, the
// animators' poses and the wheel's rotation, clipped by scroll views. It first lists what it would draw and
// hashes the list, so a caller can tell a still screen from a moving one without drawing anything.
class Renderer {
public:
    // Where the canvas lands on the target: canvas units times scale, shifted by the letterbox margins.
    struct Viewport {
        float scale = 1;
        float offsetX = 0;
        float offsetY = 0;
        int width = 540; // the target's size in pixels
        int height = 960;
        // Canvas point to target pixel and back.
        engine::Vec2 ToPixels(engine::Vec2 canvas) const {
            return {canvas.x * scale + offsetX, canvas.y * scale + offsetY};
        }
        engine::Vec2 ToCanvas(engine::Vec2 pixel) const {
            return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
        }
    };
    // The largest letterboxed fit of the canvas in a target of this size.
    static Viewport Fit(int pixelWidth, int pixelHeight);

    // Colours the scene does not set: outside the canvas, sliders, input boxes.
    static constexpr unsigned LetterboxColor = 0x1E1830;
    static constexpr unsigned SliderTrackColor = 0xE6E1F5;
    static constexpr unsigned SliderFillColor = 0x5B3FD6;
    static constexpr unsigned InputBoxColor = 0xFFFFFF;
    static constexpr unsigned InputTextColor = 0x2B2340;
    static constexpr unsigned PlaceholderColor = 0x9A93B0;
    static constexpr unsigned FocusColor = 0x5B3FD6;

    Renderer(SDL_Renderer* target, MediaAssets& assets);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void SetViewport(const Viewport& viewport) { viewport_ = viewport; }
    const Viewport& GetViewport() const { return viewport_; }
    // The input field the keyboard types into, drawn with a highlighted frame.
    void SetFocus(const engine::InputField* field) { focus_ = field; }
    // The button the pointer holds down, drawn a little smaller so the press is felt before it lands.
    void SetPressed(const engine::GameObject* object) { pressed_ = object; }
    static constexpr float PressedScale = 0.94f;

    // Lists what the tree under root draws (every shown object in child order, each over the ones before it)
    // and returns a hash of the list: equal hashes, equal pictures.
    uint64_t Prepare(engine::GameObject& root);
    // Clears the target and draws the prepared list; the caller presents.
    void Draw();
    // Makes the textures a tree would draw (shaped texts, pictures, shapes) without drawing it, so a scene
    // that is about to be shown costs its first frame no shaping; returns how many were made. The next
    // Prepare lists the scene to draw again.
    std::size_t Warm(engine::GameObject& root);
    std::size_t CommandCount() const { return commands_.size(); }
    TextureCache& Textures() { return textures_; }
    // Forgets every texture (the device lost them); they are made again as they are drawn.
    void ResetTextures();

    // A similarity transform of the plane (scale, rotation, shift), written as p -> a*p + b with complex a and b.
    struct Transform {
        float ar = 1, ai = 0, bx = 0, by = 0;
        engine::Vec2 Apply(engine::Vec2 p) const { return {ar * p.x - ai * p.y + bx, ai * p.x + ar * p.y + by}; }
        Transform Then(const Transform& inner) const; // this after inner
        float Scale() const;
        float Degrees() const;
        static Transform ScaleAbout(engine::Vec2 centre, float k, engine::Vec2 shift);
        static Transform RotateAbout(engine::Vec2 centre, float degrees);
    };

private:
    struct Command {
        // A group drawn as one picture at an opacity (a fading dialog or panel): its begin and end commands
        // bracket what it holds, so overlapping parts inside it do not show through each other.
        enum class Kind { Draw, BeginGroup, EndGroup };
        Kind kind = Kind::Draw;
        float groupAlpha = 1;
        bool text = false;
        std::string key;
        std::function<TextureCache::Source()> make;
        engine::Rect box;                     // target pixels, before the transform
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1; // the part of the texture drawn
        float textScale = 1;                  // raster size to drawn size, for texts
        engine::Color tint;
        Transform transform;
        std::optional<engine::Rect> clip;
    };
    struct State {
        Transform transform;
        float alpha = 1;
        std::optional<engine::Rect> clip;
        // An animator's move waiting for the descendant it applies to.
        const engine::GameObject* moveTarget = nullptr;
        engine::Pose movePose;
    };

    void Visit(engine::GameObject& object, State state);
    void AddImage(const engine::Image& image, const engine::Rect& rect, const State& state);
    std::optional<Command> ShapeCommand(engine::ImageShape shape, float radius, float outline, const engine::Rect& rect,
                                        engine::Color color, const State& state, bool outlineOnly = false,
                                        float radialAmount = 1, bool anticlockwise = false) const;
    void AddCrop(const engine::Image& image, Command& c) const;
    void AddText(const std::string& text, float fontSize, engine::Color color, engine::TextAlign align, bool bold,
                 bool wrap, bool rtl, float pixelsPerUnit, const engine::Rect& box, const State& state);
    void AddSlider(const engine::Slider& slider, bool hasImage, const engine::Rect& rect, const State& state);
    void AddInputField(const engine::InputField& field, bool hasImage, bool hasTextChild, const engine::Rect& rect,
                       float pixelsPerUnit, const State& state);
    void Push(Command c);
    engine::Rect ToPixels(const engine::Rect& canvas) const;

    // The frame and group layers while groups are drawn: each layer starts as a copy of what lies below it,
    // so blending it back at the group's opacity is exactly the group faded over its backdrop.
    struct Layers;
    void BeginGroup(Layers& layers, const std::optional<engine::Rect>& clip);
    void EndGroup(Layers& layers, float alpha, const std::optional<engine::Rect>& clip);
    SDL_Texture* Layer(std::size_t depth);

    SDL_Renderer* target_;
    MediaAssets& assets_;
    TextureCache textures_;
    std::vector<SDL_Texture*> layers_; // [0] holds the frame, [n] the n-th nested group
    int layerWidth_ = 0;
    int layerHeight_ = 0;
    Viewport viewport_;
    const engine::InputField* focus_ = nullptr;
    const engine::GameObject* pressed_ = nullptr;
    std::vector<Command> commands_;
    uint64_t hash_ = 0;
};

} // namespace sdl
