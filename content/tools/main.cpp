#include <cstring>
#include <iostream>
#include <string>

#include "ContentCompiler.h"
#include "NotoEmojiCheck.h"

namespace {

const char* Usage() {
    return "usage: pendori_content --content DIR [--out ASSETS_DIR] [--font EMOJI_FONT]\n"
           "Checks every season source under DIR (Words/, Proverbs/, MoviesAndSeries/) against the content\n"
           "rules of docs/content.md and, with --out, writes ASSETS_DIR/Levels/<Type>/Season<N>.json.\n"
           "Nothing is written when any season breaks a rule; the exit status is then 1.\n";
}

} // namespace

int main(int argc, char** argv) {
    std::string content, out, font = NotoEmojiCheck::DefaultFont;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        bool ok =
            (a == "--content" && value(content)) || (a == "--out" && value(out)) || (a == "--font" && value(font));
        if (a == "-h" || a == "--help") {
            std::cout << Usage();
            return 0;
        }
        if (!ok) {
            std::cerr << "pendori_content: bad argument " << a << '\n' << Usage();
            return 2;
        }
    }
    if (content.empty()) {
        std::cerr << Usage();
        return 2;
    }
    try {
        NotoEmojiCheck emoji(font);
        ContentCompiler compiler([&emoji](const std::string& name) { return emoji.Check(name); });
        ContentCompiler::Result result = compiler.Compile(content);
        for (const auto& p : result.problems) std::cerr << p.ToString() << '\n';
        int levels = 0;
        for (const auto& s : result.seasons) levels += static_cast<int>(s.data.LevelDetails.size());
        if (!result.Ok()) {
            std::cerr << "pendori_content: " << result.problems.size() << " problems in " << result.checkedSeasons
                      << " seasons; nothing written\n";
            return 1;
        }
        if (!out.empty()) ContentCompiler::Write(result, out);
        std::cout << "pendori_content: " << result.checkedSeasons << " seasons, " << levels << " levels ok"
                  << (out.empty() ? "" : ", written to " + out) << '\n';
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "pendori_content: " << e.what() << '\n';
        return 1;
    }
}
