// The lanesplit executable: parses the command line, prepares the data dir and
// the engine, registers the game's scenes and runs them in a window or
// headless on the virtual clock.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceSimulator.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "game/Version.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::CommandLine::Parse(args);
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
        return 2;
    }
    app::Options options = std::get<app::Options>(std::move(parsed));
    if (options.help) {
        std::fputs(app::CommandLine::HelpText(options.balance.has_value()).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("lanesplit %s\n", game::kVersion);
        return 0;
    }
    if (options.dataDir.empty()) options.dataDir = app::CommandLine::DefaultDataDir();
    if (options.configDir.empty()) options.configDir = app::CommandLine::DefaultConfigDir();
    if (options.balance) return app::BalanceSimulator::Run(*options.balance);
    return app::GameApp::Run(options);
}
