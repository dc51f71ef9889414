// culturegen: writes the culture table of the interface languages. Run without arguments for the usage.
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/file_system.h"
#include "engine/services/localization_package.h"
#include "engine/text/culture.h"
#include "tools/common/write_command.h"

namespace {

// Exports the formatting data of the cultures that the localization package lists and writes it as
// one file into the chosen directory, with the shared write command handling arguments and usage.
constexpr const char* kUsage =
    "usage:\n"
    "  culturegen write [--dir DIR]   write DIR/cultures.json (default assets)\n";

}  // namespace

int main(int argc, char** argv) {
  return tools::RunWriteCommand(argc, argv, "culturegen", kUsage, "assets", [](const std::string& dir) {
    engine::Runtime runtime;
    const std::vector<std::string> names = engine::LocalizationPackage::Instance().FormattingCultures();
    engine::FileSystem::WriteAllText(dir + "/" + engine::LocalizationPackage::c_cultureTableFile,
                                     engine::Culture::ExportTable(names));
    // Counts the names requested from the package, not the entries in the exported text.
    return std::to_string(names.size()) + " cultures";
  });
}
