#pragma once
#include <functional>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

#include "engine/Engine.h"

// The headless automation driver: reads one command a line and plays the real game through the same paths a
// player uses, printing state and subtrees as JSON lines. Errors are one line on the error stream; the run
// goes on and ends with a failure status.
class Driver {
public:
    // Bounds on what one command may ask for, so a typo cannot run for hours or overflow a clock.
    static constexpr int MaxFrames = 216000; // an hour of game time
    static constexpr int MaxWaitSeconds = 3600;
    static constexpr int MaxClockMoveDays = 36525; // a century
    static constexpr int MaxZoneMinutes = 14 * 60; // the widest zone offset in use

    struct Hooks {
        std::function<nlohmann::json()> state;
        std::function<std::string(const std::string& path)> screenshot; // returns an error text, empty on success
        std::function<void(bool reachable)> network;
    };

    Driver(engine::Engine& engine, Hooks hooks, std::ostream& out, std::ostream& err);

    // Runs every command of the stream; returns the process exit status.
    int Run(std::istream& in);
    // Runs one command line; false when it failed (the message has been written).
    bool Execute(const std::string& line);
    bool QuitSeen() const { return quit_; }

    static nlohmann::json Dump(const engine::GameObject& object);

private:
    bool Fail(const std::string& message);
    void RunFrames(int n);
    bool Press(const std::string& target);
    bool Type(const std::string& rest);
    bool ClockCommand(const std::string& rest);

    engine::Engine& engine_;
    Hooks hooks_;
    std::ostream& out_;
    std::ostream& err_;
    int lineNumber_ = 0;
    bool quit_ = false;
};
