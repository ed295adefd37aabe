/*
 * Carries out a text script against the engine. Run feeds lines to Execute, which splits off the
 * first word and either handles the command itself or hands the rest to Press, Type or
 * ClockCommand. A failing command returns through Fail, which writes the message with the current
 * line number; Run remembers the failure and carries on until the stream ends or quit is read. Of
 * the commands, only frames, wait and press run engine frames from here, through RunFrames.
 */
#include "app/Driver.h"

#include <cctype>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"

namespace {

std::string Trim(const std::string& s) {
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The size test keeps a lone quote, which is both front and back, from being cut. There are no
// escapes: quotes inside the outer pair stay in the text.
std::string Unquote(std::string s) {
    s = Trim(s);
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

// The whole text must be a number: strtod stops at the first character it cannot use, so "5x"
// fails the test of end. "inf" and "nan" do parse and are turned away by isfinite, while "1e3"
// passes as 1000.
bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return *end == '\0' && std::isfinite(value);
}

// Every shown, interactable button with that label, in tree order.
void FindBound(engine::GameObject& object, const std::string& label, std::vector<engine::Button*>& out) {
    // A hidden or destroyed object ends the search of its whole branch, so a button under an
    // inactive parent is not found.
    if (!object.ActiveSelf() || object.IsDestroyed()) return;
    if (auto* b = object.GetComponent<engine::Button>(); b && b->label == label && b->CanPress()) out.push_back(b);
    for (const auto& child : object.Children()) FindBound(*child, label, out);
}

} // namespace

Driver::Driver(engine::Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err)
    : engine_(engine), hooks_(std::move(hooks)), out_(out), err_(err) {}

int Driver::Run(std::istream& in) {
    bool ok = true;
    std::string line;
    // quit_ is tested before the read, so the lines after quit are left unread.
    while (!quit_ && std::getline(in, line)) {
        if (!Execute(line)) ok = false;
    }
    out_.flush();
    return ok ? 0 : 1;
}

bool Driver::Fail(const std::string& message) {
    err_ << "line " << lineNumber_ << ": " << message << '\n';
    err_.flush();
    return false;
}

void Driver::RunFrames(int n) {
    // Each frame gets the same step of 1/60 s however long it really takes. A quit requested by
    // the game ends the loop early and is not an error.
    for (int i = 0; i < n && !engine_.QuitRequested(); ++i) engine_.Frame(1.0 / 60);
}

bool Driver::Execute(const std::string& raw) {
    // Counted before blank lines and comments are skipped, so the numbers in error messages match
    // the script's own lines.
    ++lineNumber_;
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return true;
    auto space = line.find(' ');
    // Without a space, find returns npos and substr takes the whole line as the command.
    std::string command = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space + 1));

    if (command == "frames") {
        double n;
        // The range is checked on the double, before the cast to int below, which would be
        // undefined for a value int cannot hold. "2.5" fails the comparison with its floor.
        if (!ParseNumber(rest, n) || n < 0 || n != std::floor(n) || n > MaxFrames) {
            return Fail("frames needs a whole number from 0 to " + std::to_string(MaxFrames) + ", not \"" + rest +
                        "\"");
        }
        RunFrames(static_cast<int>(n));
        return true;
    }
    if (command == "wait") {
        double s;
        if (!ParseNumber(rest, s) || s < 0 || s > MaxWaitSeconds) {
            return Fail("wait needs seconds from 0 to " + std::to_string(MaxWaitSeconds) + ", not \"" + rest + "\"");
        }
        // Rounded to the nearest frame: 0.5 s runs 30 frames, 0.005 s runs none.
        RunFrames(static_cast<int>(std::lround(s * 60)));
        return true;
    }
    if (command == "press") return Press(rest);
    if (command == "type") return Type(rest);
    if (command == "clock") return ClockCommand(rest);
    if (command == "network") {
        if (rest != "on" && rest != "off") return Fail("network needs on or off");
        if (hooks_.network) hooks_.network(rest == "on");
        return true;
    }
    if (command == "state") {
        nlohmann::json state = hooks_.state ? hooks_.state() : nlohmann::json::object();
        // With the replace handler, bytes that are not valid UTF-8 become a replacement character;
        // the default would throw. The indent of -1 keeps the answer on one line.
        out_ << state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Flushed at once, so a program driving the game through a pipe can read the answer before
        // it sends its next command.
        out_.flush();
        return true;
    }
    if (command == "dump") {
        engine::Scene* scene = engine_.ActiveScene();
        if (!scene) return Fail("no scene is loaded");
        // Leaving out the path is the one way to dump the root; a path that resolves to the root
        // is refused below as not found.
        engine::GameObject* object = rest.empty() ? &scene->Root() : scene->Find(rest);
        if (!object || (!rest.empty() && object == &scene->Root())) return Fail("no object at " + rest);
        out_ << Dump(*object).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        out_.flush();
        return true;
    }
    if (command == "screenshot") {
        std::string path = Unquote(rest);
        if (path.empty()) return Fail("screenshot needs a file name");
        if (!hooks_.screenshot) return Fail("screenshots are not available in this build");
        std::string error = hooks_.screenshot(path);
        if (!error.empty()) return Fail("screenshot " + path + ": " + error);
        return true;
    }
    if (command == "quit") {
        quit_ = true;
        return true;
    }
    return Fail("unknown command \"" + command + "\"");
}

bool Driver::Press(const std::string& target) {
    engine::Scene* scene = engine_.ActiveScene();
    if (!scene) return Fail("no scene is loaded");
    if (target.empty()) return Fail("press needs a path or @Class.Operation");
    engine::Button* button = nullptr;
    // A press stands for a click at the button's centre: something drawn over it (an open dialog's shade)
    // takes that click instead, so the press is refused as the click would miss.
    engine_.UpdateLayout();
    auto hitAt = [this](engine::Button* b) { return engine_.HitTest(b->Object().WorldRect().Center()); };
    // A centre at which no button is hit is reported as lying outside the screen.
    auto describe = [](engine::Button* hit) {
        return hit ? "covered by " + hit->Object().Path() : std::string("outside the screen");
    };
    if (target[0] == '@') {
        const std::string label = target.substr(1);
        std::vector<engine::Button*> bound;
        FindBound(scene->Root(), label, bound);
        if (bound.empty()) return Fail("no shown, interactable button is bound to " + label);
        // Several buttons may carry the same label. The first in tree order that a click would
        // reach is taken; when all are covered, the refusal describes the first of them.
        for (engine::Button* b : bound) {
            if (hitAt(b) == b) {
                button = b;
                break;
            }
        }
        if (!button) {
            return Fail("press " + target + " refused: " + bound.front()->Object().Path() + " is " +
                        describe(hitAt(bound.front())));
        }
    } else {
        engine::GameObject* object = scene->Find(target);
        if (!object || object == &scene->Root()) return Fail("no object at " + target);
        button = object->GetComponent<engine::Button>();
        if (!button) return Fail(target + " is not a button");
        // These two tests come before the hit test so that the message gives the button's own
        // state as the cause, not whatever lies at its centre.
        if (!object->ActiveInHierarchy()) return Fail("press " + target + " refused: the button is hidden");
        if (!button->interactable) return Fail("press " + target + " refused: the button is not interactable");
        if (engine::Button* hit = hitAt(button); hit != button) {
            return Fail("press " + target + " refused: the button is " + describe(hit));
        }
    }
    // The press is only queued, so one frame is run at once to let the engine act on it before the
    // next command.
    engine_.QueuePress(button->Object().Path());
    RunFrames(1);
    return true;
}

bool Driver::Type(const std::string& rest) {
    engine::Scene* scene = engine_.ActiveScene();
    if (!scene) return Fail("no scene is loaded");
    // The path ends at the first space and so cannot hold one; the text after it can, and quotes
    // keep its outer blanks. With no text the field is set to an empty string.
    auto space = rest.find(' ');
    std::string path = rest.substr(0, space);
    std::string text = space == std::string::npos ? "" : Unquote(rest.substr(space + 1));
    engine::GameObject* object = path.empty() ? nullptr : scene->Find(path);
    if (!object || object == &scene->Root()) return Fail("no object at " + path);
    auto* field = object->GetComponent<engine::InputField>();
    if (!field) return Fail(path + " is not an input field");
    if (!object->ActiveInHierarchy()) return Fail("type " + path + " refused: the field is hidden");
    scene->Guard("type into " + path, [&] { field->SetText(text); });
    return true;
}

bool Driver::ClockCommand(const std::string& rest) {
    engine::Clock& clock = engine_.GetClock();
    if (rest.rfind("set", 0) == 0) {
        auto when = engine::DateTime::Parse(Unquote(rest.substr(3)));
        if (!when) return Fail("clock set needs \"YYYY-MM-DD HH:MM:SS\"");
        clock.SetLocalNow(*when);
        return true;
    }
    if (rest.rfind("zone", 0) == 0) {
        std::string z = Trim(rest.substr(4));
        // isdigit is undefined for a negative char, hence the cast. digit does not check its
        // index: the size test must stay first in the chain below.
        auto digit = [&z](std::size_t i) { return std::isdigit(static_cast<unsigned char>(z[i])) != 0; };
        bool shaped = z.size() == 6 && (z[0] == '+' || z[0] == '-') && digit(1) && digit(2) && z[3] == ':' &&
                      digit(4) && digit(5);
        int h = shaped ? (z[1] - '0') * 10 + (z[2] - '0') : 0;
        int m = shaped ? (z[4] - '0') * 10 + (z[5] - '0') : 0;
        if (!shaped || m > 59 || h * 60 + m > MaxZoneMinutes)
            return Fail("clock zone needs +HH:MM or -HH:MM within 14 hours of UTC, not \"" + z + "\"");
        // The sign covers hours and minutes together: "-03:30" gives -210, where a sign on the
        // hours alone would give -150.
        clock.SetZoneOffsetMinutes((z[0] == '-' ? -1 : 1) * (h * 60 + m));
        return true;
    }
    if (rest.size() >= 3 && (rest[0] == '+' || rest[0] == '-')) {
        char unit = rest.back();
        double amount;
        // Cuts off the sign and the unit, so "+1.5h" leaves "1.5". Testing for a negative amount
        // refuses a second sign, as in "+-5s".
        if (!ParseNumber(rest.substr(1, rest.size() - 2), amount) || amount < 0)
            return Fail("clock needs +N or -N with s, m, h or d");
        // "+90m" gives 5400. The -1 can mark an unknown unit because the amount is already known
        // not to be negative; the sign is applied only after the checks.
        double seconds = unit == 's'   ? amount
                         : unit == 'm' ? amount * 60
                         : unit == 'h' ? amount * 3600
                         : unit == 'd' ? amount * 86400
                                       : -1;
        if (seconds < 0) return Fail("clock needs a unit of s, m, h or d");
        if (seconds > MaxClockMoveDays * 86400.0)
            return Fail("clock moves at most " + std::to_string(MaxClockMoveDays) + " days at a time");
        if (rest[0] == '-') seconds = -seconds;
        // The calendar ends somewhere: a move that would leave it is refused before any arithmetic overflows.
        double after = static_cast<double>(clock.LocalNow().Ticks()) + seconds * engine::DateTime::TicksPerSecond;
        // The bounds lie a day inside the calendar, at 2 January of year 1 and 30 December 9999.
        if (after < static_cast<double>(engine::DateTime::FromParts(1, 1, 2).Ticks()) ||
            after > static_cast<double>(engine::DateTime::FromParts(9999, 12, 30).Ticks()))
            return Fail("clock " + rest + " would leave the calendar (years 1 to 9999)");
        clock.MoveWallClock(seconds);
        return true;
    }
    return Fail("clock needs +N<unit>, -N<unit>, set \"YYYY-MM-DD HH:MM:SS\" or zone +HH:MM");
}

nlohmann::json Driver::Dump(const engine::GameObject& object) {
    nlohmann::json j;
    j["name"] = object.Name();
    j["active"] = object.ActiveSelf();
    if (auto* t = object.GetComponent<engine::Text>()) j["text"] = t->text;
    if (auto* i = object.GetComponent<engine::Image>()) {
        j["sprite"] = i->sprite;
        j["fill"] = i->fillAmount;
    }
    if (auto* b = object.GetComponent<engine::Button>()) {
        j["interactable"] = b->interactable;
        j["bound"] = b->label;
    }
    // Replaces the "text" set above when one object has both a Text and an InputField, so the
    // field's content wins.
    if (auto* f = object.GetComponent<engine::InputField>()) j["text"] = f->GetText();
    if (auto* s = object.GetComponent<engine::Slider>()) j["value"] = s->value;
    nlohmann::json children = nlohmann::json::array();
    for (const auto& c : object.Children()) {
        // Destroyed children are left out with everything below them.
        if (!c->IsDestroyed()) children.push_back(Dump(*c));
    }
    j["children"] = children;
    return j;
}
