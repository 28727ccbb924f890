// savefile: looks into a player's save file for the people who support players.
//
//   savefile dump FILE           the state as its JSON text (the backup text form)
//   savefile check FILE          whether the file is readable, and if not where and why
//   savefile write-default FILE  a save file holding the default state
//
// Exit status: 0 done, 1 the file is unreadable or cannot be written, 2 bad usage.

#include <cstdio>
#include <string>
#include <vector>

#include "data/backup_text.h"
#include "data/save_file/save_file_reader.h"
#include "data/save_file/save_file_schema.h"
#include "data/save_file/save_file_writer.h"
#include "data/save_system.h"
#include "engine/store/atomic_file.h"
#include "engine/store/checked_file.h"
#include "engine/store/settings.h"

namespace {

constexpr const char* kUsage =
    "usage: savefile dump FILE | check FILE | write-default FILE\n"
    "  dump           print the saved state as JSON text (the cooldown times are not part of it)\n"
    "  check          say whether the file is readable, and if not where and why\n"
    "  write-default  write a save file holding the default state\n";

bool ReadStream(const std::string& path, data::save_file::ReadResult& result, std::string& content) {
  std::string error;
  if (!engine::ReadWholeFile(path, content, &error, engine::FileCap::kSaveFile)) {
    std::fprintf(stderr, "savefile: %s\n", error.c_str());
    return false;
  }
  result = data::save_file::ReadSaveFile(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
  return true;
}

int Dump(const std::string& path) {
  data::save_file::ReadResult read;
  std::string content;
  if (!ReadStream(path, read, content)) return 1;
  if (!read.ok) {
    std::fprintf(stderr, "savefile: %s is unreadable: %s\n", path.c_str(), read.error.c_str());
    return 1;
  }
  std::string text =
      data::ToBackupJson(read.state).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  std::printf("%s\n", text.c_str());
  return 0;
}

int Check(const std::string& path) {
  data::save_file::ReadResult read;
  std::string content;
  if (!ReadStream(path, read, content)) return 1;
  if (!read.ok) {
    std::printf("%s: unreadable: %s\n", path.c_str(), read.error.c_str());
    return 1;
  }
  std::printf("%s: readable (%zu bytes, library \"%s\")\n", path.c_str(), read.streamLength, read.libraryName.c_str());
  if (content.size() > read.streamLength)
    std::printf("%s: %zu bytes after the end of the stream are ignored\n", path.c_str(),
                content.size() - read.streamLength);
  return 0;
}

int WriteDefault(const std::string& path) {
  std::string library =
      engine::AppSettings().GetString(data::SaveSystem::kLibraryNameSetting, data::save_file::kDefaultLibraryName);
  data::save_file::SaveFileWriter writer(library);
  const std::vector<uint8_t>& bytes = writer.Write(data::DataKeeper());
  engine::AtomicWriteResult result =
      engine::WriteFileAtomically(path, std::as_bytes(std::span<const uint8_t>(bytes.data(), bytes.size())));
  if (!result.ok) {
    std::fprintf(stderr, "savefile: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (args[0] == "dump") return Dump(args[1]);
  if (args[0] == "check") return Check(args[1]);
  if (args[0] == "write-default") return WriteDefault(args[1]);
  std::fprintf(stderr, "savefile: unknown command '%s'\n%s", args[0].c_str(), kUsage);
  return 2;
}
