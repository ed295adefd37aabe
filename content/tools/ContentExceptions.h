#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "ContentProblem.h"

// The reviewed list of pairs the cross-level rules would refuse but that stay on purpose, each with the
// reason a reviewer accepted. An entry that no longer matches anything is refused too, so the list cannot
// quietly outlive the content it excuses.
class ContentExceptions {
public:
    // The file the compiler reads beside the season folders.
    static constexpr const char* FileName = "exceptions.txt";

    struct Entry {
        std::string rule;   // "duplicate", "near duplicate" or "second reading"
        std::string first;  // for a second reading: the level's answer
        std::string second; // for a second reading: the other answer its buttons spell
        std::string reason;
        int line = 0;
        bool used = false;
    };

    // No file is no exceptions. Broken entries are reported as problems of the file and left out.
    static ContentExceptions Read(const std::filesystem::path& contentDir, std::vector<ContentProblem>& problems);

    // True (and the entry counted as used) when the pair is listed under rule; duplicate and near-duplicate
    // pairs are listed in either order, a second reading as level answer then spelled answer.
    bool Allows(const std::string& rule, const std::string& first, const std::string& second);
    // An entry that excused nothing in this run, as a problem of the file.
    void ReportUnused(std::vector<ContentProblem>& problems) const;

private:
    std::vector<Entry> entries_;
};
