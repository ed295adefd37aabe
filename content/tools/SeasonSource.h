#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// A season as its author wrote it: records of "key: value" lines separated by blank lines, each value
// remembered with the line it came from so every complaint can point at the place to fix.
class SeasonSource {
public:
    struct Value {
        std::string text;
        int line = 0;
    };
    struct Record {
        int line = 0; // where the record starts
        std::map<std::string, Value> fields;
        // Lines that are not "key: value", that are not UTF-8 or hold a NUL, and keys given twice, as (line, what).
        std::vector<std::pair<int, std::string>> problems;
    };

    // Throws std::runtime_error when the file cannot be read.
    static SeasonSource Read(const std::filesystem::path& file);
    static SeasonSource Parse(const std::string& text);

    std::vector<Record> records;
};
