/*
 * Keeps recent log lines in memory and passes each to a replaceable sink, standard error by
 * default.
 */
#include "engine/Log.h"

#include <iostream>

namespace engine {

Log::Log() : sink_([](const std::string& line) { std::cerr << line << '\n'; }) {}

void Log::Line(const std::string& message) {
    std::string flat = message;
    for (char& c : flat) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    lines_.push_back(flat);
    // The 1001st line drops the oldest 500, leaving 501.
    if (lines_.size() > 1000) lines_.erase(lines_.begin(), lines_.begin() + 500);
    if (sink_) sink_(flat);
}

void Log::SetSink(Sink sink) { sink_ = std::move(sink); }

} // namespace engine
