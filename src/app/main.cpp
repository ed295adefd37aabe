#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/CommandLine.h"
#include "app/Driver.h"
#include "app/StateReport.h"
#include "engine/Engine.h"
#include "scene/GameScene.h"
#include "scene/LoadingScene.h"

namespace {

std::filesystem::path AssetsDir(const char* argv0) {
    if (const char* env = std::getenv("PENDORI_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (!ec) {
        for (auto candidate :
             {exe.parent_path() / "assets", exe.parent_path() / ".." / "share" / "pendori" / "assets"}) {
            if (std::filesystem::exists(candidate / "settings.json", ec)) return candidate;
        }
    }
    (void)argv0;
    return PENDORI_DEFAULT_ASSETS_DIR;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl = CommandLine::Parse(argc, argv);
    if (cl.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    if (!cl.error.empty()) {
        std::cerr << "pendori: " << cl.error << '\n' << CommandLine::Usage();
        return 2;
    }
    try {
        engine::EngineOptions options;
        options.dataDir = cl.dataDir;
        options.assetsDir = AssetsDir(argv[0]);
        if (cl.seed) {
            options.seed = *cl.seed;
            options.seeded = true;
        }
        if (cl.now) {
            options.localNow = engine::DateTime::Parse(*cl.now);
            if (!options.localNow) {
                std::cerr << "pendori: --now needs \"YYYY-MM-DD HH:MM:SS\", not \"" << *cl.now << "\"\n";
                return 2;
            }
        }
        engine::Log settingsLog;
        options.settings = engine::Settings::FromFile(options.assetsDir / "settings.json", settingsLog);
        for (const auto& [key, value] : cl.settings) options.settings.Set(key, value);

        engine::Engine engine(std::move(options));
        GameScene::Register(engine);
        LoadingScene::Register(engine);
        engine.LoadScene(LoadingScene::Name);

        if (cl.headless) {
            Driver::Hooks hooks;
            hooks.state = [&engine] { return StateReport::Build(engine); };
            Driver driver(engine, hooks, std::cout, std::cerr);
            // Scripts start on the game itself: the loading screen hands over within a few seconds.
            for (int i = 0; i < 600 && engine.ActiveScene()->Name() != GameScene::Name; ++i) engine.Frame(1.0 / 60);
            if (cl.script.empty() || cl.script == "-") return driver.Run(std::cin);
            std::ifstream in(cl.script);
            if (!in) {
                std::cerr << "pendori: cannot read script " << cl.script << '\n';
                return 2;
            }
            return driver.Run(in);
        }
        std::cerr << "pendori: the window is not available in this build yet; use --headless\n";
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "pendori: " << e.what() << '\n';
        return 1;
    }
}
