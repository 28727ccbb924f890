// Each reader of designer data and system files, given what is not a regular file
// or is far too big: one clear line naming the file, nothing loaded, no wait.

#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "engine/anim/animator_controller.h"
#include "engine/audio/audio.h"
#include "engine/i18n/localization.h"
#include "engine/store/atomic_file.h"
#include "engine/ui/text/font.h"
#include "tests/support/engine_fixture.h"

namespace {

class NonRegularFilesTest : public test::EngineTest {};

TEST_F(NonRegularFilesTest, EveryReaderRefusesWhatIsNoRegularFileOrTooBig) {
  const std::string fifo = dataDirectory() + "/pipe.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string huge = dataDirectory() + "/huge";
  ASSERT_TRUE(engine::WriteFileAtomically(huge, std::string_view("x")).ok);
  std::filesystem::resize_file(huge, 100u << 20);  // sparse: larger than any cap
  const std::pair<std::string, std::string> files[] = {
      {"/dev/zero", "is a character device"},
      {fifo, "is a FIFO"},
      {dataDirectory(), "is a directory"},
      {huge, "is larger than the"},
  };
  struct Reader {
    const char* name;
    std::function<std::string(const std::string& path)> read;  // the fault as reported; empty if loaded
  };
  const Reader readers[] = {
      {"font",
       [&](const std::string& path) {
         engine::FontPtr font = engine::Font::Load({path});
         return font->faceCount() == 0 ? log().lines().back().text : std::string();
       }},
      {"sound",
       [&](const std::string& path) {
         return engine::Audio::LoadClip(path) == nullptr ? log().lines().back().text : std::string();
       }},
      {"string table",
       [](const std::string& path) {
         std::string error;
         return engine::Localization::LoadTableFile(path, error) ? std::string() : error;
       }},
      {"animator",
       [](const std::string& path) {
         std::string error;
         return engine::AnimatorController::Load(path, error) ? std::string() : error;
       }},
  };
  for (const Reader& reader : readers) {
    for (const auto& [path, reason] : files) {
      SCOPED_TRACE(std::string(reader.name) + " from " + path);
      log().Clear();
      const std::string fault = reader.read(path);
      EXPECT_NE(fault.find("'" + path + "' " + reason), std::string::npos) << fault;
      EXPECT_LE(log().lines().size(), 1u);
    }
  }
}

}  // namespace
