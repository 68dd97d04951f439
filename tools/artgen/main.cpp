// artgen: draws every picture of the game into the repository, or checks that the committed ones match.
#include <CLI/CLI.hpp>
#include <exception>
#include <filesystem>
#include <iostream>

#include "tools/artgen/ArtSets.h"

// Exactly one of the two roots is needed. Returns 0 on success, 1 when the check finds problems or
// an exception is caught, and 2 when no root is given.
int main(int argc, char** argv) {
    CLI::App app{"Draws the game's pictures into assets/ (deterministic: same bytes every run)"};
    std::string writeRoot;
    std::string checkRoot;
    auto* write = app.add_option("--write", writeRoot, "repository root to (re)write the pictures under");
    auto* check = app.add_option("--check", checkRoot, "repository root whose committed pictures must match");
    write->excludes(check);
    check->excludes(write);
    // On a parse error or a help request this macro returns from main by itself, with the
    // library's exit code.
    CLI11_PARSE(app, argc, argv);
    // An option given with an empty value ends up here too.
    if (writeRoot.empty() && checkRoot.empty()) {
        std::cerr << app.help();
        return 2;
    }

    try {
        // Both modes draw the full set first; the root is used only afterwards, by Write or Check.
        artgen::Fonts fonts;
        artgen::OutputSet out;
        artgen::BuildSymbolThemes(fonts, out);
        artgen::BuildCardBackgrounds(fonts, out);
        artgen::BuildUiAtlas(fonts, out);
        artgen::BuildRewardsAtlas(fonts, out);
        artgen::BuildWheelAtlas(fonts, out);
        artgen::BuildAvatarAtlas(fonts, out);
        artgen::BuildRaffleAtlas(fonts, out);
        artgen::BuildMallAtlas(fonts, out);
        artgen::BuildTasksAtlas(fonts, out);
        artgen::BuildCommunityAtlas(fonts, out);
        artgen::BuildContactSheet(fonts, out);

        if (!writeRoot.empty()) {
            const int changed = out.Write(writeRoot);
            std::cout << "artgen: " << out.Entries().size() << " files, " << changed
                      << " written or removed\n";
            return 0;
        }
        const int problems = out.Check(checkRoot);
        std::cout << "artgen: " << out.Entries().size() << " files checked, " << problems << " problems\n";
        // The count is not returned directly, because many systems keep only the low 8 bits of an
        // exit code and 256 problems would read as success.
        return problems == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
