// Translated phrases: the input is a language's phrase file. It loads (a damaged one with a logged
// error), and each phrase translates and goes through the formatter as the screens use it.
#include "common/localization.h"
#include "engine/core/exception.h"
#include "engine/services/localization_package.h"
#include "engine/text/composite_format.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::FuzzEngine engine;
  fuzzing::PutFile(engine.AssetFile("phrases/en-US.json"), fuzzing::Text(data, size));
  auto& package = engine::LocalizationPackage::Instance();
  const engine::Culture culture = engine::Culture::FromName(package.CurrentCultures().front());
  const engine::DateTime date(2026, 12, 22, 23, 5, 9, 0, engine::DateTimeKind::Local);
  std::vector<std::string> names;
  for (const auto& [name, phrase] : package.Phrases()) names.push_back(name);
  for (const auto& name : names) {
    std::string text = Marvolt::Common::Localization::Translate(name);
    try {
      (void)engine::Format(culture, text, {3, 2.5, date, engine::TimeSpan::FromSeconds(462), name});
    } catch (const engine::FormatException&) {
    }
  }
  return 0;
}
